#include "pdf/pxc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "runtime/files/file_replace.h"
#include "runtime/files/private_temp.h"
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

// A page file added to a document. Its bytes are let go once the pages showing it are drawn, and
// read again only if a later page shows it too.
struct PXCImage {
    std::string file;
    std::unique_ptr<WmfImage> image;  // none once let go
};

// Pages are drawn into the PDF as they end, in a private file that a write copies: a document of
// many pages holds one page's drawing at a time, not every page file's. Pages and images are kept
// in deques: their handles stay valid, and a long document's lists grow by what each entry holds.
struct PXCDocument {
    PXC_CommonAnnotInfo annotInfo;
    bool linkAnalyzer = false;
    std::deque<PXCImage> images;
    std::deque<PXCPage> pages;
    std::string counted;  // the file last counted, loaded already ...
    WmfImage countedImage;  // ... as this
    std::unique_ptr<WmfPdfWriter> pdf;
    std::string pdfFile;  // where pdf writes
    size_t drawn = 0;  // the pages drawn so far, in order
    bool finished = false;  // pdfFile is whole: no page can be added
    bool failed = false;

    ~PXCDocument() {
        pdf.reset();
        if (!pdfFile.empty()) std::remove(pdfFile.c_str());
    }
    bool drawPage(PXCPage& page);
    bool drawEndedPages();
    bool finish();
};

namespace {

const WmfImage* imageToDraw(PXCImage& i) {
    if (!i.image) {
        auto loaded = std::make_unique<WmfImage>();
        if (!loadWmfImage(i.file, *loaded)) return nullptr;
        i.image = std::move(loaded);
    }
    return i.image.get();
}

}  // namespace

bool PXCDocument::drawPage(PXCPage& page) {
    if (!pdf) {
        pdfFile = createPrivateTempFile("pxc", ".pdf");
        pdf = std::make_unique<WmfPdfWriter>();
        if (pdfFile.empty() || !pdf->open(pdfFile, nullptr)) failed = true;
    }
    if (failed) return false;
    pdf->beginPage(page.width, page.height);
    for (const auto& p : page.placements) {
        const WmfImage* image = imageToDraw(images[static_cast<size_t>(p.id)]);
        if (image == nullptr) return !(failed = true);
        pdf->place(*image, p.x, page.height - p.y, p.w, p.h);
    }
    pdf->endPage();
    for (const auto& p : page.placements) { images[static_cast<size_t>(p.id)].image.reset(); }
    std::vector<PXCPage::Placement>().swap(page.placements);  // `= {}` would keep the room
    return true;
}

bool PXCDocument::drawEndedPages() {
    while (drawn < pages.size() && pages[drawn].ended)
        if (!drawPage(pages[drawn++])) return false;
    return !failed;
}

bool PXCDocument::finish() {
    if (finished) return !failed;
    finished = true;
    while (!failed && drawn < pages.size()) drawPage(pages[drawn++]);
    if (!failed && (!pdf || !pdf->finish(nullptr))) failed = true;
    pdf.reset();
    return !failed;
}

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
    // Counting reads the file; the load that follows takes what the count read.
    WmfImage img;
    if (doc->counted == file) img = std::move(doc->countedImage);
    else if (!loadWmfImage(file, img)) return PXC_ERR_FILE;
    doc->counted.clear();
    if (ids == nullptr) {
        doc->counted = file;
        doc->countedImage = std::move(img);
        return 1;
    }
    if (count < 1) return PXC_ERR_INVALID_ARG;
    doc->images.push_back({file, std::make_unique<WmfImage>(std::move(img))});
    ids[0] = static_cast<int32_t>(doc->images.size() - 1);
    return 1;
}

void* PXC_Alloc(size_t size) { return std::calloc(size == 0 ? 1 : size, 1); }
void PXC_Free(void* p) { std::free(p); }

int32_t PXC_AddPage(PXCDocument* doc, double width, double height, PXCPage** page) {
    if (doc == nullptr || page == nullptr || !(width > 0) || !(height > 0) || width > 14400 || height > 14400 ||
        doc->finished)
        return PXC_ERR_INVALID_ARG;
    PXCPage& p = doc->pages.emplace_back();
    p.doc = doc;
    p.width = width;
    p.height = height;
    *page = &p;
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
    return page->doc->drawEndedPages() ? 0 : PXC_ERR_WRITE;
}

int32_t PXC_PageCount(const PXCDocument* doc) {
    return doc == nullptr ? PXC_ERR_INVALID_ARG : static_cast<int32_t>(doc->pages.size());
}

int32_t PXC_WriteDocumentExA(PXCDocument* doc, const char* file, int32_t resultSize, int32_t, char* result) {
    if (doc == nullptr || file == nullptr || *file == '\0') return PXC_ERR_INVALID_ARG;
    if (doc->pages.empty()) return PXC_ERR_INVALID_ARG;
    if (!doc->finish() || !copyFileReplacing(doc->pdfFile, file, durabilityOf(file))) return PXC_ERR_WRITE;
    if (result != nullptr && resultSize > 0) {
        std::strncpy(result, file, static_cast<size_t>(resultSize) - 1);
        result[resultSize - 1] = '\0';
    }
    return 0;
}

}  // namespace qrv
