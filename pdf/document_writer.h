/*
 * Holds the state for building one document: the handle, the current page, its format and the ids
 * of the loaded images. The object owns the handle and the id array, and frees both on release or
 * destruction. Page and image calls depend on state left by earlier ones, so their order matters.
 */
#pragma once
// One new PDF document of the page layer: page files are loaded as images, each placed over a
// page of its own size, and the document is written to a file.

#include <cstdint>
#include <string>

#include "pdf/library_document.h"
#include "pdf/pxc.h"

namespace qrv {

class PdfDocumentWriter : public PdfLibraryDocument {
public:
    // The release has to happen in this class: once the base destructor runs, these members are
    // gone and virtual calls no longer reach here.
    ~PdfDocumentWriter() override { Release(); }

    void Release() { ReleaseDocument(); }
    void ReleaseDocument();
    int32_t NewDocument(const std::string& fileName = "", int32_t flags = 0);
    // Opacity 0 to 255, colour 0x00BBGGRR.
    int32_t SetAnnotationInfo(int32_t opacity, int32_t color, int32_t flags, int32_t borderWidth, int32_t borderType,
                              int32_t dashCount, int32_t dashArray);
    int32_t SetCompression(int32_t on, int32_t text, int32_t ascii, int32_t color, int32_t jpegQuality, int32_t indexed,
                           int32_t mono);
    int32_t EnableLinkAnalyzer(int32_t flag);
    int32_t SetEmbeddingOptions(int32_t allow, int32_t force, int32_t third);
    int32_t ClearNoEmbedList();
    int32_t SetFontEmbedding(const std::string& fontName, int32_t type);
    int32_t AddImageFile(const std::string& fileName);
    // n counts from 1; -1 means no such image.
    int32_t ImageId(int32_t n) const;
    int32_t SetPageFormat(int32_t landscape, int32_t units, double tbMargin, double lrMargin, double height,
                          double width);
    int32_t BeginPage();
    int32_t AddPage(int32_t landscape, int32_t units, double tbMargin, double lrMargin, double height, double width);
    int32_t PlaceImage(int32_t n, double height, double width, double y, double x);
    int32_t EndPage();
    int32_t WriteDocument(bool useOwnName, int32_t flags, int32_t showCommand, const std::string& fileName);

    PXCDocument* handle() const { return PDFDOC; }
    bool pageInit() const { return PAGEINIT; }

protected:
    bool hasDocument() const override { return PDFDOC != nullptr; }

private:
    PXCDocument* PDFDOC = nullptr;
    // Owned; allocated with PXC_Alloc and so freed with PXC_Free. It holds IMAGECOUNT ids, or is
    // null.
    int32_t* PTRIMAGEARRAY = nullptr;
    bool PAGEINIT = false;
    bool PAGEORIENTATION = false;
    // In points, as given before any landscape swap.
    double PAGEWIDTH = 0, PAGEHEIGHT = 0, PAGELRMARGIN = 0, PAGETBMARGIN = 0;
    // Set by BeginPage and reset when the document is released.
    PXCPage* LASTPAGEID = nullptr;
};

}  // namespace qrv
