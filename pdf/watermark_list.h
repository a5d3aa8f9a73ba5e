#pragma once
// Text and image watermarks: each defined once and applied to every page, to one page, or to the
// pages where a watermark marker was found.

#include <cstdint>
#include <string>
#include <vector>

namespace qrv {

class PdfDocumentTools;

struct PdfWatermarkDef {
    std::string DESCRIPTION;
    int32_t WMKTYPE = 0;  // 0 text, 1 image (PNG)
    int32_t PLACETYPE = 0;  // 5: the one page in PAGENO; other: every page
    int32_t ORDERTYPE = 0;  // 0 over the content, 1 under it
    int32_t OPACITY = 100;  // percent
    int32_t ALIGN = 0;
    double HOFFSET = 0, VOFFSET = 0;
    int32_t PAGENO = 0;  // -1 the last page; 0 placed only through markers
    std::string FONTNAME;  // a number selects a standard font
    int32_t FONTSIZE = 0, TEXTMODE = 0;
    double LINEWIDTH = 0;
    int32_t COLOR = 0, IMAGEPAGE = 1, IMAGEWIDTH = 0, IMAGEHEIGHT = 0, KEEPASPECT = 1, ANGLE = 0;
    std::string NAMETEXT;  // the text, or the image file
};

class PdfWatermarkList {
public:
    std::vector<PdfWatermarkDef> WMQ;
    std::vector<PdfWatermarkDef> OUTPUTQ;

    void Init() {
        WMQ.clear();
        OUTPUTQ.clear();
    }
    void Kill() {
        WMQ.clear();
        OUTPUTQ.clear();
    }
    int32_t Count() const { return static_cast<int32_t>(WMQ.size()); }
    void Place(int32_t definition, int32_t page);
    // Adds every watermark; answers the number that failed (the run needs no more).
    int32_t Apply(PdfDocumentTools& tools) const;
};

}  // namespace qrv
