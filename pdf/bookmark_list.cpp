/*
 * Collects bookmarks as flat rows and hands them to the document tools for writing. SetDestination
 * comes first: it empties the list and stores the view that Add then copies into each new row, so
 * calling it between adds loses the earlier rows.
 */
#include "pdf/bookmark_list.h"

#include "pdf/document_tools.h"
#include "runtime/values/field_types.h"

namespace qrv {

int32_t PdfBookmarkList::SetDestination(int32_t fitType, float left, float right, float top, float bottom, float zoom) {
    BOOKMARKSQ.clear();
    BOOKMARKINFO.FITTYPE = fitType;
    BOOKMARKINFO.LEFT = left;
    BOOKMARKINFO.RIGHT = right;
    BOOKMARKINFO.TOP = top;
    BOOKMARKINFO.BOTTOM = bottom;
    BOOKMARKINFO.ZOOM = zoom;
    return 0;
}

void PdfBookmarkList::Add(const std::string& title, int32_t page, int32_t treeLevel) {
    PdfBookmarkRow row;
    row.TITLE = std::string(clipView(cutToChars(title, 512)));
    row.TREELEVEL = treeLevel;
    row.DEST.pageNumber = page;
    row.DEST.destType = BOOKMARKINFO.FITTYPE;
    row.DEST.mask = 62;
    row.DEST.left = BOOKMARKINFO.LEFT;
    row.DEST.right = BOOKMARKINFO.RIGHT;
    row.DEST.top = BOOKMARKINFO.TOP;
    row.DEST.bottom = BOOKMARKINFO.BOTTOM;
    row.DEST.zoom = BOOKMARKINFO.ZOOM;
    BOOKMARKSQ.push_back(std::move(row));
}

// Rows are numbered from 1 and a number out of range is ignored. If row 3 has page 0, it gets the
// page in place. If it already has page 4, it stays, and a copy with the new page goes to the end.
void PdfBookmarkList::Update(int32_t row, int32_t page, const std::optional<std::string>& title) {
    if (row < 1 || row > Count()) return;
    PdfBookmarkRow r = BOOKMARKSQ[static_cast<size_t>(row - 1)];
    if (title) r.TITLE = std::string(clipView(cutToChars(*title, 512)));
    if (r.DEST.pageNumber != 0) {
        r.DEST.pageNumber = page;
        BOOKMARKSQ.push_back(std::move(r));
    } else {
        r.DEST.pageNumber = page;
        BOOKMARKSQ[static_cast<size_t>(row - 1)] = std::move(r);
    }
}

int32_t PdfBookmarkList::Write(PdfDocumentTools& tools) const {
    if (BOOKMARKSQ.empty()) return -1;
    return tools.WriteBookmarks(*this);
}

}  // namespace qrv
