#pragma once
// What a finished report page holds: the bands printed on it and everything drawn, in page
// coordinates (thousandths of an inch from the top-left corner of the paper), in drawing order.
// Page files are written from it, the preview shows it, and tests read it.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/reports/report_band.h"

namespace qrv {

struct PrintedBand {
    std::string name;
    BandKind kind;
    ReportRect at;
};

struct TextRun {
    ReportRect box;  // the control's box (one line of a wrapped text box)
    std::string text;
    ReportFont font;
    TextAlign align = TextAlign::Left;
    ReportColor fill = kNoColor;
    std::string band;
    std::string control;
    std::string pageOfPages;  // for "page n of m": the text before the page count was known
};

struct LineRun {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 10;
    ReportColor color = kBlack;
};

struct BoxRun {
    ReportRect box;
    int lineWidth = 10;
    ReportColor lineColor = kBlack;  // kNoColor: no border
    ReportColor fill = kNoColor;
};

struct ImageRun {
    ReportRect box;
    std::string file;
};

enum class DrawKind { Text, Line, Box, Image };
struct DrawItem {
    DrawKind kind;
    size_t index;  // into the page's list of that kind
};

struct Page {
    int number = 0;
    int width = 0;  // of the paper as printed (landscape already turned)
    int height = 0;
    bool landscape = false;
    std::vector<PrintedBand> bands;
    std::vector<TextRun> texts;
    std::vector<LineRun> lines;
    std::vector<BoxRun> boxes;
    std::vector<ImageRun> images;
    std::vector<DrawItem> order;  // every item above in drawing order

    // The texts of the page, top to bottom and left to right, one line per distinct y.
    std::string plainText() const;
    const TextRun* findText(std::string_view text) const;
    bool hasBand(std::string_view name) const;
    int bandCount(std::string_view name) const;
};

// Fills "{page}" and "{pages}" in every page-of-pages text run. Returns the pages changed.
std::vector<int> resolvePageOfPages(std::vector<Page>& pages);

}  // namespace qrv
