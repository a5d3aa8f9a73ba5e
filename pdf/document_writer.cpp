/*
 * Builds a new PDF in a fixed order: NewDocument, AddImageFile, AddPage or SetPageFormat with
 * BeginPage, PlaceImage, EndPage and finally WriteDocument. The methods share the document handle,
 * the array of image ids from the last loaded file, and the last page begun. Loading another file
 * replaces the ids, so its images must be placed before the next load. Writing does not close the
 * document; ReleaseDocument does that.
 */
#include "pdf/document_writer.h"

#include "pdf/paper_sizes.h"
#include "pdf/text_fields.h"
#include "runtime/values/field_types.h"

namespace qrv {

void PdfDocumentWriter::ReleaseDocument() {
    // The id array is separate from the document and needs its own free. Pointers and count are
    // reset together so that a second release finds nothing to do.
    PXC_Free(PTRIMAGEARRAY);
    PTRIMAGEARRAY = nullptr;
    IMAGECOUNT = 0;
    if (PDFDOC != nullptr) PXC_ReleaseDocument(PDFDOC);
    PDFDOC = nullptr;
    LASTPAGEID = nullptr;
    ClearHandle();
}

int32_t PdfDocumentWriter::NewDocument(const std::string& fileName, int32_t flags) {
    if (PDFDOC != nullptr) return refuse();
    if (answer(PXC_NewDocumentEx(&PDFDOC, flags)) != 0) return -1;
    // This must follow the creation of the document, because SetAnnotationInfo refuses without a
    // handle.
    SetAnnotationInfo(255, 0xFF0000, 0, 1, 4, 0, 0);
    FILENAME = fieldText(fileName, 519);
    PXC_Free(PTRIMAGEARRAY);
    PTRIMAGEARRAY = nullptr;
    IMAGECOUNT = 0;
    // The page format does not carry over from an earlier document: BeginPage refuses until
    // SetPageFormat has been called again.
    PAGEINIT = false;
    return 0;
}

int32_t PdfDocumentWriter::SetAnnotationInfo(int32_t opacity, int32_t color, int32_t flags, int32_t borderWidth,
                                             int32_t borderType, int32_t dashCount, int32_t dashArray) {
    if (PDFDOC == nullptr) return refuse();
    const PXC_CommonAnnotInfo info =
        makeAnnotInfo(opacity, color, flags, borderWidth, borderType, dashCount, dashArray);
    return answer(PXC_SetAnnotsInfo(PDFDOC, &info));
}

int32_t PdfDocumentWriter::SetCompression(int32_t on, int32_t text, int32_t ascii, int32_t color, int32_t jpegQuality,
                                          int32_t indexed, int32_t mono) {
    if (PDFDOC == nullptr) return refuse();
    // Switching off sends nothing to the library and counts as success, so settings made earlier
    // stay in force.
    if (on == 0) return 0;
    return answer(PXC_SetCompression(PDFDOC, text, ascii, color, jpegQuality, indexed, mono));
}

int32_t PdfDocumentWriter::EnableLinkAnalyzer(int32_t flag) { return answer(PXC_EnableLinkAnalyzer(PDFDOC, flag)); }

int32_t PdfDocumentWriter::SetEmbeddingOptions(int32_t allow, int32_t force, int32_t third) {
    if (PDFDOC == nullptr) return refuse();
    for (int32_t f : {allow, force, third})
        if (f != 0 && f != 1) return refuse();
    return answer(PXC_SetEmbeddingOptions(PDFDOC, allow, force, third));
}

int32_t PdfDocumentWriter::ClearNoEmbedList() {
    if (PDFDOC == nullptr) return refuse();
    return answer(PXC_ClearNoEmbeddList(PDFDOC));
}

int32_t PdfDocumentWriter::SetFontEmbedding(const std::string& fontName, int32_t type) {
    if (PDFDOC == nullptr) return refuse();
    const std::string name = fieldText(fontName, 127);
    if ((type != 1 && type != 2) || name.empty()) return refuse();
    return answer(PXC_SetFontEmbeddA(PDFDOC, name.c_str(), type));
}

int32_t PdfDocumentWriter::AddImageFile(const std::string& fileName) {
    if (PDFDOC == nullptr) return refuse();
    // The old ids go before the new file is tried. After a failed load, ImageId therefore gives -1
    // rather than an id from the previous file.
    IMAGECOUNT = 0;
    PXC_Free(PTRIMAGEARRAY);
    PTRIMAGEARRAY = nullptr;
    const std::string name = cutToChars(clipView(fileName), 260);
    // With a null buffer the call asks only for the number of images; the later call with ids
    // fills an array of that size. A file of 3 pages thus needs room for 3 ids.
    int32_t count = PXC_AddImageExA(PDFDOC, name.c_str(), nullptr, 0);
    if (count <= 0) count = PXC_AddImageExA(PDFDOC, name.c_str(), nullptr, 0);
    if (count < 0) return answer(count);
    auto* ids = static_cast<int32_t*>(PXC_Alloc(static_cast<size_t>(count) * sizeof(int32_t)));
    if (ids == nullptr) return answer(PXC_ERR_NO_MEMORY);
    const int32_t loaded = PXC_AddImageExA(PDFDOC, name.c_str(), ids, count);
    if (loaded < 0) {
        // The array is not yet stored in the object at this point, so it has to be freed here.
        PXC_Free(ids);
        return answer(loaded);
    }
    PTRIMAGEARRAY = ids;
    IMAGECOUNT = count;
    return answer(0);
}

int32_t PdfDocumentWriter::ImageId(int32_t n) const {
    if (PTRIMAGEARRAY == nullptr || n < 1 || n > IMAGECOUNT) return -1;
    return PTRIMAGEARRAY[n - 1];
}

int32_t PdfDocumentWriter::SetPageFormat(int32_t landscape, int32_t units, double tbMargin, double lrMargin,
                                         double height, double width) {
    // Written as !(width > 0) so that NaN is refused along with zero and negative sizes.
    if ((landscape != 0 && landscape != 1) || !(width > 0) || !(height > 0) || tbMargin < 0 || lrMargin < 0)
        return refuse();
    PAGEORIENTATION = landscape == 1;
    // Converting 1 tests whether the unit is known, since toPoints gives no value otherwise and
    // the lines below use its result unchecked.
    if (toPoints(1, units)) {
        PAGEWIDTH = *toPoints(width, units);
        PAGEHEIGHT = *toPoints(height, units);
        PAGELRMARGIN = *toPoints(lrMargin, units);
        PAGETBMARGIN = *toPoints(tbMargin, units);
    }
    PAGEINIT = true;
    return 0;
}

int32_t PdfDocumentWriter::BeginPage() {
    if (PDFDOC == nullptr || !PAGEINIT) return refuse();
    // The stored size stays as given and is swapped only here: 595 by 842 in landscape makes a
    // page of 842 by 595.
    const double w = PAGEORIENTATION ? PAGEHEIGHT : PAGEWIDTH;
    const double h = PAGEORIENTATION ? PAGEWIDTH : PAGEHEIGHT;
    return answer(PXC_AddPage(PDFDOC, w, h, &LASTPAGEID));
}

int32_t PdfDocumentWriter::AddPage(int32_t landscape, int32_t units, double tbMargin, double lrMargin, double height,
                                   double width) {
    if (SetPageFormat(landscape, units, tbMargin, lrMargin, height, width) != 0) return -1;
    return BeginPage();
}

int32_t PdfDocumentWriter::PlaceImage(int32_t n, double height, double width, double y, double x) {
    // A page must have been begun and n must lie within the loaded images, counted from 1; with
    // none loaded, IMAGECOUNT is 0 and every n is refused.
    if (PDFDOC == nullptr || LASTPAGEID == nullptr || x < 0 || y < 0 || n < 1 || n > IMAGECOUNT) return refuse();
    const int32_t id = ImageId(n);
    if (WINCOMPATY) y = height - y;
    return answer(PXC_PlaceImage(LASTPAGEID, id, x, y, width, height));
}

int32_t PdfDocumentWriter::EndPage() {
    if (PDFDOC == nullptr || !PAGEINIT || LASTPAGEID == nullptr) return refuse();
    return answer(PXC_EndPage(LASTPAGEID));
}

int32_t PdfDocumentWriter::WriteDocument(bool useOwnName, int32_t flags, int32_t showCommand,
                                         const std::string& fileName) {
    if (PDFDOC == nullptr) return refuse();
    const std::string file = cutToChars(clipView(useOwnName ? FILENAME : fileName), 259);
    if (file.empty()) return refuse();
    char result[260] = {};
    // The value of showCommand is not passed on; anything but -1 just adds 8, so flags 1 becomes
    // 9. The 260 is the size of result.
    return answer(PXC_WriteDocumentExA(PDFDOC, file.c_str(), 260, flags + (showCommand != -1 ? 8 : 0), result));
}

}  // namespace qrv
