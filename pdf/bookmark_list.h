#pragma once
// The bookmarks (outline entries) of a PDF file as a flat list in tree order, each with a tree
// level and a destination; written into a document as a tree.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pdf/pxcp.h"

namespace qrv {

class PdfDocumentTools;

struct PdfBookmarkRow {
    std::string TITLE;  // up to 512 characters
    int32_t TREELEVEL = 0;  // its absolute value counts
    int32_t BOPEN = 0, STYLE = 0, COLOR = 0;
    PXCp_Dest DEST;  // PAGENUMBER from 1 here
    int32_t URL = 0, LENGTHOFURL = 0;
};

class PdfBookmarkList {
public:
    struct Info {
        int32_t MASK = 0, FITTYPE = 0;
        float LEFT = 0, RIGHT = 0, TOP = 0, BOTTOM = 0, ZOOM = 0;
    } BOOKMARKINFO;
    std::vector<PdfBookmarkRow> BOOKMARKSQ;

    void Init() { BOOKMARKSQ.clear(); }
    void Kill() { BOOKMARKSQ.clear(); }
    int32_t SetDestination(int32_t fitType, float left, float right, float top, float bottom, float zoom);
    void Add(const std::string& title, int32_t page, int32_t treeLevel);
    // A bookmark marker found on a page: fills in the row, or (when its page is already set)
    // appends a copy with the new page and title.
    void Update(int32_t row, int32_t page, const std::optional<std::string>& title = std::nullopt);
    int32_t Count() const { return static_cast<int32_t>(BOOKMARKSQ.size()); }
    void Free() { BOOKMARKSQ.clear(); }
    int32_t Write(PdfDocumentTools& tools) const;
};

}  // namespace qrv
