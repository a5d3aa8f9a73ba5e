#include "pdf/pxc.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pdf/wmf_pdf_writer.h"
#include "pdf/wmf_render.h"

namespace qrv {

struct PXCPage {
    PXCDocument* doc = nullptr;
    double width = 0, height = 0;
    struct Placement {
        int32_t id;
        double x, y, w, h;
    };
    std::vector<Placement> placements;
    bool ended = false;
};

struct PXCDocument {
    PXC_CommonAnnotInfo annotInfo;
    bool linkAnalyzer = false;
    std::vector<WmfImage> images;
    std::vector<std::unique_ptr<PXCPage>> pages;
};

int32_t PXC_NewDocumentEx(PXCDocument** doc, int32_t flags) {
    if (doc == nullptr || flags != 0) return PXC_ERR_INVALID_ARG;
    *doc = new PXCDocument;
    return 0;
}

int32_t PXC_ReleaseDocument(PXCDocument* doc) {
    if (doc == nullptr) return PXC_ERR_INVALID_ARG;
    delete doc;
    return 0;
}

int32_t PXC_SetAnnotsInfo(PXCDocument* doc, const PXC_CommonAnnotInfo* info) {
    if (doc == nullptr || info == nullptr) return PXC_ERR_INVALID_ARG;
    doc->annotInfo = *info;
    return 0;
}

// The writer chooses the stream compression of its PDF output itself; the settings are accepted.
int32_t PXC_SetCompression(PXCDocument* doc, int32_t, int32_t, int32_t, int32_t jpegQuality, int32_t, int32_t) {
    if (doc == nullptr || jpegQuality < 0 || jpegQuality > 100) return PXC_ERR_INVALID_ARG;
    return 0;
}

int32_t PXC_EnableLinkAnalyzer(PXCDocument* doc, int32_t flag) {
    if (doc == nullptr) return PXC_ERR_INVALID_ARG;
    doc->linkAnalyzer = flag != 0;
    return 0;
}

// Fonts are always embedded as subsets, which keeps every page readable anywhere.
int32_t PXC_SetEmbeddingOptions(PXCDocument* doc, int32_t, int32_t, int32_t) {
    return doc == nullptr ? PXC_ERR_INVALID_ARG : 0;
}
int32_t PXC_ClearNoEmbeddList(PXCDocument* doc) { return doc == nullptr ? PXC_ERR_INVALID_ARG : 0; }
int32_t PXC_SetFontEmbeddA(PXCDocument* doc, const char* fontName, int32_t type) {
    if (doc == nullptr || fontName == nullptr || *fontName == '\0' || (type != 1 && type != 2))
        return PXC_ERR_INVALID_ARG;
    return 0;
}

int32_t PXC_AddImageExA(PXCDocument* doc, const char* file, int32_t* ids, int32_t count) {
    if (doc == nullptr || file == nullptr) return PXC_ERR_INVALID_ARG;
    WmfImage img;
    if (!loadWmfImage(file, img)) return PXC_ERR_FILE;
    if (ids == nullptr) return 1;
    if (count < 1) return PXC_ERR_INVALID_ARG;
    doc->images.push_back(std::move(img));
    ids[0] = static_cast<int32_t>(doc->images.size() - 1);
    return 1;
}

void* PXC_Alloc(size_t size) { return std::calloc(size == 0 ? 1 : size, 1); }
void PXC_Free(void* p) { std::free(p); }

int32_t PXC_AddPage(PXCDocument* doc, double width, double height, PXCPage** page) {
    if (doc == nullptr || page == nullptr || !(width > 0) || !(height > 0) || width > 14400 || height > 14400)
        return PXC_ERR_INVALID_ARG;
    auto p = std::make_unique<PXCPage>();
    p->doc = doc;
    p->width = width;
    p->height = height;
    *page = p.get();
    doc->pages.push_back(std::move(p));
    return 0;
}

int32_t PXC_PlaceImage(PXCPage* page, int32_t imageId, double x, double y, double width, double height) {
    if (page == nullptr || page->ended || imageId < 0 || static_cast<size_t>(imageId) >= page->doc->images.size() ||
        !(width > 0) || !(height > 0))
        return PXC_ERR_INVALID_ARG;
    page->placements.push_back({imageId, x, y, width, height});
    return 0;
}

int32_t PXC_EndPage(PXCPage* page) {
    if (page == nullptr || page->ended) return PXC_ERR_INVALID_ARG;
    page->ended = true;
    return 0;
}

int32_t PXC_PageCount(const PXCDocument* doc) {
    return doc == nullptr ? PXC_ERR_INVALID_ARG : static_cast<int32_t>(doc->pages.size());
}

int32_t PXC_WriteDocumentExA(PXCDocument* doc, const char* file, int32_t resultSize, int32_t, char* result) {
    if (doc == nullptr || file == nullptr || *file == '\0') return PXC_ERR_INVALID_ARG;
    if (doc->pages.empty()) return PXC_ERR_INVALID_ARG;
    WmfPdfWriter pdf;
    if (!pdf.open(file, nullptr)) return PXC_ERR_WRITE;
    for (const auto& page : doc->pages) {
        pdf.beginPage(page->width, page->height);
        for (const auto& p : page->placements)
            pdf.place(doc->images[static_cast<size_t>(p.id)], p.x, page->height - p.y, p.w, p.h);
        pdf.endPage();
    }
    if (!pdf.finish(nullptr)) return PXC_ERR_WRITE;
    if (result != nullptr && resultSize > 0) {
        std::strncpy(result, file, static_cast<size_t>(resultSize) - 1);
        result[resultSize - 1] = '\0';
    }
    return 0;
}

}  // namespace qrv
