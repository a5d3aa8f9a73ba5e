#pragma once
// The page layer of the PDF library: new documents whose pages show page files, written straight
// into PDF (pdf/wmf_pdf_writer.h). Every operation answers 0 (or a count) on success and a negative value on
// failure. Texts are UTF-8.

#include <cstddef>
#include <cstdint>

namespace qrv {

struct PXCDocument;
struct PXCPage;

// Default appearance of annotations (opacity 0 to 1, colour as 0x00BBGGRR).
struct PXC_CommonAnnotInfo {
    double m_Opacity = 1;
    int32_t m_Color = 0;
    int32_t m_Flags = 0;
    struct {
        double m_Width = 0;
        int32_t m_Type = 0;
        int32_t m_DashCount = 0;
        int32_t m_DashArray = 0;
    } m_Border;
};

// The record from the values callers give: opacity 0 to 255, border width in points.
inline PXC_CommonAnnotInfo makeAnnotInfo(int32_t opacity, int32_t color, int32_t flags, int32_t borderWidth,
                                         int32_t borderType, int32_t dashCount, int32_t dashArray) {
    PXC_CommonAnnotInfo info;
    info.m_Opacity = opacity / 255.0;
    info.m_Color = color;
    info.m_Flags = flags;
    info.m_Border.m_Width = borderWidth;
    info.m_Border.m_Type = borderType;
    info.m_Border.m_DashCount = dashCount;
    info.m_Border.m_DashArray = dashArray;
    return info;
}

constexpr int32_t PXC_ERR_INVALID_ARG = -2;
constexpr int32_t PXC_ERR_FILE = -3;
constexpr int32_t PXC_ERR_NO_MEMORY = -4;
constexpr int32_t PXC_ERR_WRITE = -5;

int32_t PXC_NewDocumentEx(PXCDocument** doc, int32_t flags);
int32_t PXC_ReleaseDocument(PXCDocument* doc);
int32_t PXC_SetAnnotsInfo(PXCDocument* doc, const PXC_CommonAnnotInfo* info);
int32_t PXC_SetCompression(PXCDocument* doc, int32_t text, int32_t ascii, int32_t color, int32_t jpegQuality,
                           int32_t indexed, int32_t mono);
int32_t PXC_EnableLinkAnalyzer(PXCDocument* doc, int32_t flag);
int32_t PXC_SetEmbeddingOptions(PXCDocument* doc, int32_t allow, int32_t force, int32_t third);
int32_t PXC_ClearNoEmbeddList(PXCDocument* doc);
int32_t PXC_SetFontEmbeddA(PXCDocument* doc, const char* fontName, int32_t type);
// With no id array: the number of images in the file (a page file holds one). With an array of
// `count` ids: loads them and fills their ids.
int32_t PXC_AddImageExA(PXCDocument* doc, const char* file, int32_t* ids, int32_t count);
void* PXC_Alloc(size_t size);
void PXC_Free(void* p);
// A new page of width x height points.
int32_t PXC_AddPage(PXCDocument* doc, double width, double height, PXCPage** page);
// Draws the image with its top left corner at (x, y), y measured from the bottom of the page.
int32_t PXC_PlaceImage(PXCPage* page, int32_t imageId, double x, double y, double width, double height);
int32_t PXC_EndPage(PXCPage* page);
// Writes the document; `result` (of `resultSize` bytes) receives the name written. Text is kept
// as text, fonts embedded as subsets.
int32_t PXC_WriteDocumentExA(PXCDocument* doc, const char* file, int32_t resultSize, int32_t flags, char* result);

// Number of pages added so far (for tests and the preview).
int32_t PXC_PageCount(const PXCDocument* doc);

}  // namespace qrv
