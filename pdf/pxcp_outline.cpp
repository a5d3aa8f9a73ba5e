// Bookmarks (the document outline) of the tools layer.
#include "pdf/pxcp_internal.h"  // first: it configures the qpdf headers

#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>

namespace qrv {
namespace {

// Keeps bookmarks as a flat list in the document handle and turns them into a PDF outline tree on
// request. An item's handle is its list index plus 0x10000, and parents hold their children as
// ordered lists of such handles. Inserting only appends to the list, so handles stay valid until
// all items are deleted. Both editing calls set outlineChanged, and writeOutline then replaces the
// document's outline with a freshly built one.
PXCpOutlineItem* itemOf(PXCpDocument& h, int32_t handle) {
    // Widened to 64 bits so that a very negative handle cannot overflow the subtraction.
    const int64_t i = static_cast<int64_t>(handle) - kFirstItemHandle;
    if (i < 0 || i >= static_cast<int64_t>(h.outline.size())) return nullptr;
    return &h.outline[static_cast<size_t>(i)];
}

// The parent must be 0 or a valid handle, as the lookup is not checked here. For an item, the
// reference points into h.outline and dies when that vector grows.
std::vector<int32_t>& childrenOf(PXCpDocument& h, int32_t parent) {
    return parent == 0 ? h.rootItems : itemOf(h, parent)->children;
}

QPDFObjectHandle destination(const PXCp_Dest& d, const std::vector<QPDFObjectHandle>& pages) {
    // A page outside the document yields null, and build then leaves out /Dest: the bookmark is
    // shown but leads nowhere.
    if (d.pageNumber < 0 || d.pageNumber >= static_cast<int32_t>(pages.size())) return QPDFObjectHandle::newNull();
    QPDFObjectHandle a = QPDFObjectHandle::newArray();
    a.appendItem(pages[static_cast<size_t>(d.pageNumber)]);
    auto num = [](double v) { return QPDFObjectHandle::newReal(v, 2, true); };
    // Zero stands for "not given" and becomes null, which tells the viewer to keep its current
    // position or zoom. /FitR needs four real numbers, so its zeros are written as they are.
    auto orNull = [&](double v) { return v == 0 ? QPDFObjectHandle::newNull() : num(v); };
    switch (d.destType) {
        case DestFit: a.appendItem(QPDFObjectHandle::newName("/Fit")); break;
        case DestFitH:
            a.appendItem(QPDFObjectHandle::newName("/FitH"));
            a.appendItem(orNull(d.top));
            break;
        case DestFitV:
            a.appendItem(QPDFObjectHandle::newName("/FitV"));
            a.appendItem(orNull(d.left));
            break;
        case DestFitR:
            a.appendItem(QPDFObjectHandle::newName("/FitR"));
            for (double v : {d.left, d.bottom, d.right, d.top}) a.appendItem(num(v));
            break;
        default:
            a.appendItem(QPDFObjectHandle::newName("/XYZ"));
            for (double v : {d.left, d.top, d.zoom}) a.appendItem(orNull(v));
            break;
    }
    return a;
}

// Makes the outline items of `ids` under `parent`; answers the number of items a viewer shows.
int build(PXCpDocument& h, QPDFObjectHandle parent, const std::vector<int32_t>& ids,
          const std::vector<QPDFObjectHandle>& pages) {
    std::vector<QPDFObjectHandle> made;
    int visible = 0;
    for (int32_t id : ids) {
        const PXCpOutlineItem& item = *itemOf(h, id);
        // The object must exist before the recursion, because the children refer to it as /Parent.
        QPDFObjectHandle o = h.pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
        o.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(item.info.title));
        o.replaceKey("/Parent", parent);
        QPDFObjectHandle dest = destination(item.info.dest, pages);
        if (!dest.isNull()) o.replaceKey("/Dest", dest);
        // Only the two low bits are used; in a PDF outline they mean italic and bold.
        if (item.info.style & 3) o.replaceKey("/F", QPDFObjectHandle::newInteger(item.info.style & 3));
        if (item.info.color != 0) o.replaceKey("/C", colorArray(item.info.color));
        const int inner = build(h, o, item.children, pages);
        // A negative count marks a closed item. Three leaf children give /Count 3 when open and
        // add 4 to the visible total, but -3 when closed and add only 1.
        if (!item.children.empty())
            o.replaceKey("/Count", QPDFObjectHandle::newInteger(item.info.bOpen ? inner : -inner));
        visible += 1 + (item.info.bOpen ? inner : 0);
        made.push_back(o);
    }
    // Siblings are linked in a second pass, since /Next needs an object that does not exist while
    // its predecessor is being made.
    for (size_t i = 0; i < made.size(); ++i) {
        if (i > 0) made[i].replaceKey("/Prev", made[i - 1]);
        if (i + 1 < made.size()) made[i].replaceKey("/Next", made[i + 1]);
    }
    if (!made.empty()) {
        parent.replaceKey("/First", made.front());
        parent.replaceKey("/Last", made.back());
    }
    return visible;
}

}  // namespace

QPDFObjectHandle colorArray(int32_t colorRef) {
    QPDFObjectHandle a = QPDFObjectHandle::newArray();
    // The lowest byte is red, so 0x0080FF becomes 1, 0.502, 0.
    for (int shift : {0, 8, 16}) a.appendItem(QPDFObjectHandle::newReal(((colorRef >> shift) & 0xFF) / 255.0, 3, true));
    return a;
}

void writeOutline(PXCpDocument& h) {
    // Without an edit, the outline the file came with stays as it is.
    if (!h.outlineChanged) return;
    QPDFObjectHandle root = h.pdf->getRoot();
    // Removed before the empty check, so that deleting all bookmarks really leaves a document
    // without an outline.
    root.removeKey("/Outlines");
    if (h.rootItems.empty()) return;
    QPDFObjectHandle outlines = h.pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
    outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    const int visible = build(h, outlines, h.rootItems, h.pdf->getAllPages());
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(visible));
    root.replaceKey("/Outlines", outlines);
}

int32_t PXCp_BMDeleteAllItems(PXCpDocument* h) {
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    h->outline.clear();
    h->rootItems.clear();
    // Set even if the list was already empty, so that an outline already in the document is
    // dropped too.
    h->outlineChanged = true;
    return 0;
}

// relation is either one of the PXCP_BM_ constants or the handle of a sibling after which the new
// item goes. That sibling must belong to the given parent, and PXCP_BM_ROOT requires parent 0.
int32_t PXCp_BMInsertItem(PXCpDocument* h, int32_t parent, int32_t relation, int32_t* newItem,
                          const PXCp_BookmarkInfo* info) {
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    if (info == nullptr || (parent != 0 && itemOf(*h, parent) == nullptr) || (relation == PXCP_BM_ROOT && parent != 0))
        return PXCP_ERR_INVALID_ARG;
    std::vector<int32_t>& siblings = childrenOf(*h, parent);
    std::vector<int32_t>::iterator at;
    if (relation == PXCP_BM_FIRST_CHILD) {
        at = siblings.begin();
    } else if (relation == PXCP_BM_LAST_CHILD || relation == PXCP_BM_ROOT) {
        at = siblings.end();
    } else {
        at = std::find(siblings.begin(), siblings.end(), relation);
        if (at == siblings.end()) return PXCP_ERR_INVALID_ARG;
        ++at;
    }
    PXCpOutlineItem item;
    // The index the item will get at push_back below, so the first handle is 0x10000 and the third
    // 0x10002. Nothing may be added to the list in between.
    item.handle = kFirstItemHandle + static_cast<int32_t>(h->outline.size());
    item.parent = parent;
    item.info = *info;
    siblings.insert(at, item.handle);  // `siblings` may live in h->outline: insert before growing it
    const int32_t handle = item.handle;
    h->outline.push_back(std::move(item));
    h->outlineChanged = true;
    if (newItem != nullptr) *newItem = handle;
    return 0;
}

}  // namespace qrv
