/*
 * Drives one open PDF held in PDFDOC. Init creates the handle, ReadDocument loads a file into it,
 * the editing methods change it and WriteDocument saves it; each of them refuses to work without a
 * handle. Library results mostly pass through answer(), and callers see 0 for success. Page
 * numbers count from 1 in the public methods and are lowered by one just before they reach the
 * library. Text arguments are clipped before use, and the bookmark writer turns flat rows into a
 * tree by recursion.
 */
#include "pdf/document_tools.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "pdf/annotation_list.h"
#include "pdf/bookmark_list.h"
#include "pdf/paper_sizes.h"
#include "pdf/text_fields.h"
#include "runtime/values/field_types.h"

namespace qrv {
namespace {

std::string clipped(const std::string& s) { return std::string(clipView(s)); }

PXC_CommonAnnotInfo infoOf(const PdfAnnotationRow& r) {
    return makeAnnotInfo(r.PIOPACITY, r.PICOLOR, r.PIFLAGS, r.PBWIDTH, r.PBTYPE, r.PBDASHCOUNT, r.PBDASHARRAY);
}

// A 3D data file whole; none when it is missing, empty, unreadable or too large to hand on.
std::optional<std::string> modelData(const std::string& file) {
    std::ifstream in(clipped(file), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size limit is there because AddAnnotation passes the length on as an int32_t.
    if (in.bad() || bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return bytes;
}

}  // namespace

int32_t PdfDocumentTools::Init(const std::optional<std::string>& fileName, bool unicode) {
    // An object holds one document at a time, so a second Init is refused until the first handle
    // has been released.
    if (PDFDOC != nullptr) return refuse();
    if (answer(PXCp_Init(&PDFDOC)) != 0) return -1;
    UNICODE = unicode;
    FILENAME = fileName ? clipped(*fileName) : std::string();
    return 0;
}

int32_t PdfDocumentTools::ReadDocument(const std::optional<std::string>& fileName,
                                       const std::optional<std::string>& password) {
    if (PDFDOC == nullptr) return refuse();
    // A name given here replaces the one stored by Init and is kept, so WriteDocument can later
    // save under it. Without one, Init's name is used, and an empty name is refused.
    if (fileName) FILENAME = fieldText(*fileName, 520);
    if (FILENAME.empty()) return refuse();
    int32_t rc = PXCp_ReadDocumentW(PDFDOC, FILENAME.c_str(), 0);
    // An encrypted file is read in two stages: the first call stops to ask for the password, and
    // PXCp_FinishReadDocument then does the rest, its result replacing rc. A wrong password skips
    // the second stage, so that its own code is what LASTERRORCODE keeps.
    if (rc == PXCP_NEED_PASSWORD) {
        if (password) {
            const std::string pw = clipped(*password);
            rc = PXCp_CheckPassword(PDFDOC, pw.c_str(), static_cast<int32_t>(pw.size()));
            if (rc == 1 || rc == 2) rc = 0;
        }
        if (rc != PXCP_WRONG_PASSWORD) rc = PXCp_FinishReadDocument(PDFDOC, 0);
    }
    LASTERRORCODE = rc;
    return rc == 0 ? 0 : -1;
}

int32_t PdfDocumentTools::PageCount() {
    if (PDFDOC == nullptr) return refuse();
    const int32_t n = PXCp_GetPagesCount(PDFDOC);
    // The library reports errors as negative counts. The exact code stays in LASTERRORCODE while
    // the caller gets plain -1, so test for a negative result before using the count.
    LASTERRORCODE = n < 0 ? n : 0;
    return n < 0 ? -1 : n;
}

int32_t PdfDocumentTools::InsertPagesFrom(PdfDocumentTools& source, int32_t insertBefore, int32_t firstPage,
                                          int32_t lastPage) {
    if (PDFDOC == nullptr || source.PDFDOC == nullptr || firstPage < 1) return refuse();
    const int32_t sourcePages = source.PageCount();
    if (sourcePages < 0) return refuse();
    // The -1 must be replaced before the range check below, which would otherwise refuse it as
    // smaller than firstPage.
    if (lastPage == -1) lastPage = sourcePages;
    if (lastPage > sourcePages || lastPage < firstPage) return refuse();
    if (insertBefore != -1) {
        const int32_t pages = PageCount();
        // If PageCount fails it returns -1, and this comparison then refuses too, because
        // insertBefore is at least 1 here.
        if (insertBefore < 1 || insertBefore > pages) return refuse();
    }
    // The library counts from 0 with both ends included. Copying pages 2 to 4 before page 3 gives
    // {1, 3, 2, 0}; for appending, -1 is passed on unchanged.
    const PXCp_PageRange range{firstPage - 1, lastPage - 1, insertBefore == -1 ? -1 : insertBefore - 1, 0};
    return answer(PXCp_InsertPagesTo(source.PDFDOC, PDFDOC, &range, 1, 0));
}

int32_t PdfDocumentTools::Optimize(bool fonts, bool namedDests, bool streams) {
    if (PDFDOC == nullptr) return refuse();
    // The passes run in this order and stop at the first failure. Passes that have already
    // succeeded are not undone.
    if (fonts && answer(PXCp_OptimizeFonts(PDFDOC, 0)) != 0) return -1;
    if (namedDests && answer(PXCp_OptimizeRemoveNamedDests(PDFDOC)) != 0) return -1;
    if (streams && answer(PXCp_OptimizeStreamCompression(PDFDOC)) != 0) return -1;
    return 0;
}

int32_t PdfDocumentTools::SetDocumentInfo(InfoKey key, const std::string& text) {
    if (PDFDOC == nullptr) return refuse();
    return answer(PXCp_SetDocumentInfoW(PDFDOC, key, clipped(text).c_str()));
}

int32_t PdfDocumentTools::SetSpecVersion(int32_t v) {
    return PDFDOC == nullptr ? refuse() : answer(PXCp_SetSpecVersion(PDFDOC, v));
}
int32_t PdfDocumentTools::SetPageLayout(int32_t v) {
    return PDFDOC == nullptr ? refuse() : answer(PXCp_SetPageLayout(PDFDOC, v));
}
int32_t PdfDocumentTools::SetPageMode(int32_t v) {
    return PDFDOC == nullptr ? refuse() : answer(PXCp_SetPageMode(PDFDOC, v));
}
int32_t PdfDocumentTools::SetViewerPreferences(int32_t v) {
    return PDFDOC == nullptr ? refuse() : answer(PXCp_SetViewerPreferences(PDFDOC, v));
}

int32_t PdfDocumentTools::EnableSecurity(int32_t level, int32_t keyLength, int32_t permissions,
                                         const std::string& userPassword, const std::string& ownerPassword) {
    if (PDFDOC == nullptr) return refuse();
    const std::string user = clipped(userPassword).substr(0, 255), owner = clipped(ownerPassword).substr(0, 255);
    // Levels 2 and 3 fix the key length, whatever the caller passed: level 2 with 40 still gives
    // 128. Other levels keep the caller's value.
    if (level == 3) keyLength = 256;
    if (level == 2) keyLength = 128;
    const int32_t rc = PXCp_EnableSecurityEx(PDFDOC, level, user.c_str(), owner.c_str());
    LASTERRORCODE = rc;
    if (rc != 0) return -1;
    // Level 0 ends here, so neither the key length nor the permissions are sent to the library.
    if (level == 0) return 0;
    return answer(PXCp_SetPermissions(PDFDOC, keyLength, permissions));
}

int32_t PdfDocumentTools::SignWithCertificate(const PXCp_Certificate* cert, int32_t page, int32_t flags,
                                              const PXCp_Rect& rect, const std::string& reason,
                                              const std::string& location, const std::string& contact,
                                              const std::string& imageFile) {
    if (PDFDOC == nullptr) return refuse();
    // In a document of 5 pages, -1 becomes page 5, and index 4 goes to the library.
    if (page == -1) page = PageCount();
    return answer(PXCp_SignDocumentW(PDFDOC, cert, page - 1, &rect, clipped(reason).c_str(), clipped(location).c_str(),
                                     clipped(contact).c_str(), clipped(imageFile).c_str(), flags));
}

int32_t PdfDocumentTools::SignWithPfx(int32_t page, int32_t flags, const PXCp_Rect& rect, const std::string& pfxFile,
                                      const std::string& pfxPassword, const std::string& reason,
                                      const std::string& location, const std::string& contact,
                                      const std::string& imageFile) {
    if (PDFDOC == nullptr) return refuse();
    if (page == -1) page = PageCount();
    return answer(PXCp_SignDocumentUsingPFXW(PDFDOC, clipped(pfxFile).c_str(), clipped(pfxPassword).c_str(), page - 1,
                                             &rect, clipped(reason).c_str(), clipped(location).c_str(),
                                             clipped(contact).c_str(), clipped(imageFile).c_str(), flags));
}

int32_t PdfDocumentTools::SetAnnotationInfo(const PXC_CommonAnnotInfo& info) {
    return PDFDOC == nullptr ? refuse() : answer(PXCp_SetAnnotsInfo(PDFDOC, &info));
}

int32_t PdfDocumentTools::WriteDocument(bool useOwnName, int32_t showCommand, int32_t flags, int32_t keep,
                                        const std::string& fileName) {
    if (PDFDOC == nullptr) return refuse();
    // The own name is the one stored by Init or ReadDocument. Whichever name is chosen is clipped
    // and cut to 520 characters before the test for empty, so a name that clips to nothing is
    // refused.
    const std::string file = cutToChars(clipView(useOwnName ? FILENAME : fileName), 520);
    if (file.empty()) return refuse();
    if (answer(PXCp_WriteDocumentW(PDFDOC, file.c_str(), flags, keep)) != 0) return -1;
    // With keep 0 the handle is dropped without PXCp_Delete, and the object counts as empty again:
    // further edits are refused and Init may be called. The file is then not opened either,
    // whatever showCommand says; opening needs a non-zero keep.
    if (keep == 0) PDFDOC = nullptr;
    if (showCommand == -1 || PDFDOC == nullptr) return 0;
    return OpenFile(showCommand, false, true, "", file);
}

void PdfDocumentTools::ReleaseDocument() {
    // Clearing the pointer after the delete makes a repeated call harmless, such as the
    // destructor's after an explicit Release.
    if (PDFDOC != nullptr) PXCp_Delete(PDFDOC);
    PDFDOC = nullptr;
    ClearHandle();
}

// --- bookmarks ------------------------------------------------------------------------------

int32_t PdfDocumentTools::WriteBookmarks(const PdfBookmarkList& list) {
    if (PDFDOC == nullptr) return refuse();
    // An empty list returns before the delete below, so the document keeps the outline it already
    // has.
    if (list.BOOKMARKSQ.empty()) return 0;
    if (answer(PXCp_BMDeleteAllItems(PDFDOC)) != 0) return -1;
    // This cursor is shared by reference with all levels of the recursion, so each row is consumed
    // once and the calls carry on where the last one stopped.
    size_t current = 0;
    // A list whose first row is deeper than rows after it would otherwise lose those rows.
    while (current < list.BOOKMARKSQ.size()) insertBookmarkTree(0, list.BOOKMARKSQ, current);
    return 0;
}

// Inserts a run of rows at one level under parent and calls itself for deeper rows. Take levels 1,
// 2, 2, 1 for rows A, B, C, D: A goes in at the root, the nested call puts B in as first child of
// A and C as last child, then returns on seeing level 1, and D follows at the root. On return,
// current stands at the first row not yet inserted.
void PdfDocumentTools::insertBookmarkTree(int32_t parent, const std::vector<PdfBookmarkRow>& rows, size_t& current) {
    // The sign of a level is ignored, so -2 nests like 2. Past the end the level is 0, which lets
    // the last row of a positive level be recognised as the end of its group.
    auto levelAt = [&](size_t i) { return i < rows.size() ? std::abs(rows[i].TREELEVEL) : 0; };
    const int32_t level = levelAt(current);
    int32_t relation = parent == 0 ? PXCP_BM_ROOT : PXCP_BM_FIRST_CHILD;
    while (current < rows.size()) {
        const PdfBookmarkRow& row = rows[current];
        PXCp_BookmarkInfo info;
        info.mask = UNICODE ? 0x7E : 0x7D;
        info.title = clipped(row.TITLE);
        info.bOpen = row.BOPEN;
        info.style = row.STYLE;
        info.color = row.COLOR;
        info.dest = row.DEST;
        info.dest.pageNumber = row.DEST.pageNumber - 1;
        ++current;
        // The cursor has already moved on, so this looks at the next row: if it is shallower, the
        // row being inserted closes its group. A group's only child keeps the first-child
        // relation.
        if (levelAt(current) < level && relation != PXCP_BM_FIRST_CHILD) relation = PXCP_BM_LAST_CHILD;
        int32_t inserted = relation;
        // The library takes the relation and hands back the new item through inserted. That item
        // becomes the relation for the next sibling, and the parent for deeper rows in the loop
        // below.
        if (PXCp_BMInsertItem(PDFDOC, parent, relation, &inserted, &info) == 0) relation = inserted;
        // Repeats because several deeper runs can follow one row. It leaves the function on a
        // shallower row or the end, and leaves the loop when a sibling is next.
        for (;;) {
            if (current >= rows.size() || levelAt(current) < level) return;
            if (levelAt(current) == level) break;
            insertBookmarkTree(relation, rows, current);
        }
    }
}

// --- watermarks and overlay -----------------------------------------------------------------

int32_t PdfDocumentTools::AddTextWatermark(const std::string& fontName, const std::string& text, int32_t mode,
                                           int32_t color, int32_t angle, int32_t page, int32_t opacity, double vOffset,
                                           double hOffset, int32_t align, int32_t order, int32_t placeType,
                                           double lineWidth, int32_t fontSize) {
    if (PDFDOC == nullptr) return refuse();
    PXCp_Watermark wm;
    wm.m_Type = 0;
    wm.m_FontName = standardFontName(std::string(trimBlanks(fontName)));
    wm.m_FontSize = fontSize;
    wm.m_Mode = mode;
    wm.m_LineWidth = lineWidth;
    wm.m_FColor = color;
    wm.m_Angle = angle;
    wm.m_PlaceType = placeType;
    wm.m_PlaceOrder = order;
    wm.m_Align = align;
    wm.m_XOffset = hOffset;
    wm.m_YOffset = vOffset;
    wm.m_Opacity = opacity;
    wm.m_Text = clipped(text);
    // Only placement kind 5 uses page, as a range of one page: page 3 gives {2, 2}. For other
    // kinds the argument has no effect.
    if (placeType == 5) wm.m_Range.push_back({page - 1, page - 1});
    return answer(PXCp_AddWatermark(PDFDOC, &wm));
}

int32_t PdfDocumentTools::AddImageWatermark(const std::string& imageFile, int32_t imagePage, int32_t width,
                                            int32_t height, int32_t page, int32_t opacity, double vOffset,
                                            double hOffset, int32_t align, int32_t order, int32_t placeType,
                                            int32_t angle, int32_t keepAspect) {
    if (PDFDOC == nullptr) return refuse();
    PXCp_Watermark wm;
    wm.m_Type = 1;
    wm.m_FileName = clipped(imageFile);
    // This is the page within the image file, from 1, and is separate from page, which picks the
    // document page that gets the watermark.
    wm.m_ImagePageNumber = imagePage - 1;
    wm.m_Width = width;
    wm.m_Height = height;
    wm.m_bKeepAspect = keepAspect;
    wm.m_Angle = angle;
    wm.m_PlaceType = placeType;
    wm.m_PlaceOrder = order;
    wm.m_Opacity = opacity;
    wm.m_Align = align;
    wm.m_XOffset = hOffset;
    wm.m_YOffset = vOffset;
    if (placeType == 5) wm.m_Range.push_back({page - 1, page - 1});
    return answer(PXCp_AddWatermark(PDFDOC, &wm));
}

int32_t PdfDocumentTools::OverlayFile(const std::string& overlayFile, const std::string& password, int32_t pattern,
                                      int32_t alignment) {
    if (PDFDOC == nullptr) return refuse();
    const int32_t pages = PageCount();
    if (pages < 1) return refuse();
    // The overlay is a second, independent document. Its destructor releases it on every way out,
    // so it is still open when PXCp_PlaceContents reads from it at the end.
    PdfDocumentTools overlay;
    // The overlay's error has to be copied into this object, since the overlay is gone after the
    // return. A code that is not negative is replaced by -1, so the failure cannot look like
    // success.
    if (overlay.Init() != 0 || overlay.ReadDocument(overlayFile, password) != 0)
        return answer(overlay.LastError() < 0 ? overlay.LastError() : -1);
    const int32_t overlayPages = overlay.PageCount();
    if (overlayPages < 1) return refuse();
    // With enough overlay pages nothing has to repeat, so the patterns all come to the same
    // page-by-page pairing.
    if (overlayPages >= pages) pattern = 0;
    const int32_t count = pattern == 0 ? std::min(pages, overlayPages) : (pattern == 1 || pattern == 2) ? pages : -1;
    if (count < 0) return refuse();
    std::vector<PXCp_OverlayEntry> entries;
    int32_t s = 1;
    // d walks the document and s the overlay, both from 1. With 5 pages and an overlay of 2,
    // pattern 0 makes two entries, pattern 1 takes overlay pages 1, 2, 2, 2, 2 and pattern 2 takes
    // 1, 2, 1, 2, 1.
    for (int32_t d = 1; d <= count; ++d) {
        entries.push_back({d - 1, s - 1, alignment});
        if (++s > overlayPages) s = pattern == 1 ? overlayPages : 1;
    }
    return answer(PXCp_PlaceContents(PDFDOC, overlay.PDFDOC, count, entries.data(), 0));
}

// --- annotations ----------------------------------------------------------------------------

int32_t PdfDocumentTools::AddAnnotation(const PdfAnnotationRow& row, int32_t page, const PXCp_Rect& rect) {
    if (PDFDOC == nullptr) return refuse();
    const PXC_CommonAnnotInfo info = infoOf(row);
    switch (row.ANNOTYPE) {
        case Annot3D: {
            // The model is loaded before the view is filled, so a file that can't be used ends the
            // call early. The bytes stay in this local until the library call has returned, as it
            // gets a pointer into them.
            const std::optional<std::string> model = modelData(row.V3DFILENAME);
            if (!model) return refuse();
            PXCp_3DView view;
            view.m_ExtName = clipped(row.V3DEXTNAME);
            for (size_t i = 0; i < row.V3DC2W.size(); ++i) view.m_C2W[i] = row.V3DC2W[i];
            view.m_CO = row.V3DCO;
            view.m_FOV = row.V3DFOV;
            view.m_BackColor = row.V3DBACKCOLOR;
            return answer(PXCp_Add3DAnnotationW(PDFDOC, page - 1, &rect, row.PSZTITLE.c_str(), row.DWANNOTOPTION,
                                                clipped(row.ALTIMAGE).c_str(), 1, &view, model->data(),
                                                static_cast<int32_t>(model->size()), &info));
        }
        case AnnotGoto:
            // Two pages are involved: page carries the clickable rectangle and row.PAGE is the
            // target. Both count from 1 and are lowered here.
            return answer(PXCp_AddGotoAction(PDFDOC, page - 1, &rect, row.PAGE - 1, row.MODE, row.V1, row.V2, row.V3,
                                             row.V4, &info));
        case AnnotLaunch:
            return answer(PXCp_AddLaunchActionW(PDFDOC, page - 1, &rect, row.LPSZFILENAME.c_str(),
                                                row.LPSZPARAMS.c_str(), row.OPER, &info));
        case AnnotLine: {
            const PXCp_Point start{static_cast<double>(row.PSTARTX), static_cast<double>(row.PSTARTY)};
            const PXCp_Point end{static_cast<double>(row.PENDX), static_cast<double>(row.PENDY)};
            return answer(PXCp_AddLineAnnotationW(PDFDOC, page - 1, &rect, row.PSZTITLE.c_str(), row.PSZANNOT.c_str(),
                                                  &start, &end, row.SENDSTYLE, row.EENDSTYLE, row.CINTERIOR, &info));
        }
        case AnnotLink: return answer(PXCp_AddLink(PDFDOC, page - 1, &rect, row.LPSZURL.c_str(), &info));
        case AnnotText:
            return answer(PXCp_AddTextAnnotationW(PDFDOC, page - 1, &rect, row.PSZTITLE.c_str(), row.PSZANNOT.c_str(),
                                                  row.TYPE, &info));
        default: return refuse();
    }
}

}  // namespace qrv
