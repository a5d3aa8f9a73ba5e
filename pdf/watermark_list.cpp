/*
 * Copies definitions onto pages and hands both the definitions and the placed copies to the
 * document tools. Marker placements must be made before Apply, which skips definitions with page 0
 * and adds only their copies.
 */
#include "pdf/watermark_list.h"

#include "pdf/document_tools.h"

namespace qrv {

void PdfWatermarkList::Place(int32_t definition, int32_t page) {
    // Definitions are numbered from 1; a number out of range is ignored.
    if (definition < 1 || definition > Count()) return;
    PdfWatermarkDef copy = WMQ[static_cast<size_t>(definition - 1)];
    if (copy.PLACETYPE != 5) return;
    copy.PAGENO = page;
    OUTPUTQ.push_back(std::move(copy));
}

int32_t PdfWatermarkList::Apply(PdfDocumentTools& tools) const {
    int32_t failed = 0;
    auto add = [&](const PdfWatermarkDef& d) {
        if (d.PLACETYPE == 5 && d.PAGENO == 0) return;
        // In a document of 7 pages, -1 becomes 7; placements other than 5 pass page 0.
        const int32_t page = d.PLACETYPE == 5 ? (d.PAGENO == -1 ? tools.PageCount() : d.PAGENO) : 0;
        int32_t rc = 0;
        if (d.WMKTYPE == 0)
            rc =
                tools.AddTextWatermark(d.FONTNAME, d.NAMETEXT, d.TEXTMODE, d.COLOR, d.ANGLE, page, d.OPACITY, d.VOFFSET,
                                       d.HOFFSET, d.ALIGN, d.ORDERTYPE, d.PLACETYPE, d.LINEWIDTH, d.FONTSIZE);
        else if (d.WMKTYPE == 1)
            rc =
                tools.AddImageWatermark(d.NAMETEXT, d.IMAGEPAGE, d.IMAGEWIDTH, d.IMAGEHEIGHT, page, d.OPACITY,
                                        d.VOFFSET, d.HOFFSET, d.ALIGN, d.ORDERTYPE, d.PLACETYPE, d.ANGLE, d.KEEPASPECT);
        // A type other than 0 or 1 adds nothing and does not count as failed.
        if (rc != 0) ++failed;
    };
    for (const PdfWatermarkDef& d : WMQ) add(d);
    for (const PdfWatermarkDef& d : OUTPUTQ) add(d);
    return failed;
}

}  // namespace qrv
