#pragma once
// Helpers of the report tests: a measurer with fixed character widths, so that wrapping and
// positions are exact, and a small listing report.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/report.h"

namespace qrv::testing {

// Every character is 100 units wide at 10 points (scaled by the size); a line is 200 high.
class FixedMeasurer : public TextMeasurer {
public:
    double width(std::string_view text, const ReportFont& font) override {
        size_t chars = 0;
        for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
        return static_cast<double>(chars) * 10.0 * font.size;
    }
    double lineHeight(const ReportFont& font) override { return 20.0 * font.size; }
};

// Records the pages it is asked to write, and writes nothing.
class RecordingWriter : public PageWriter {
public:
    void write(const Page& page, const std::string& path) override { written.push_back({page.number, path}); }
    std::vector<std::pair<int, std::string>> written;
};

// A letter-size listing: header at the top, footer with "Page:" and the page number, details of
// 200 units in a detail area 1000 high (five details a page).
inline void buildListing(Report& rpt, std::string* detailText) {
    rpt.setTextMeasurer(std::make_shared<FixedMeasurer>());
    rpt.area = {500, 1000, 7500, 1000};
    auto& header = rpt.addBand(BandKind::PageHeader, "Header", {500, 500, 7500, 400});
    header.add({.name = "?Title", .at = {0, 0, 4000, 200}, .text = "Listing"});
    auto& footer = rpt.addBand(BandKind::PageFooter, "Footer", {500, 2100, 7500, 300});
    footer.add({.name = "?PagePrompt", .at = {6000, 0, 600, 200}, .text = "Page:"});
    footer.add({.name = "?PageNo", .at = {6600, 0, 600, 200}, .special = ControlSpecial::PageNumber});
    auto& detail = rpt.addBand(BandKind::Detail, "Detail", {0, 0, 7500, 200});
    detail.add({.name = "?Line", .at = {100, 0, 5000, 200}, .use = [detailText] { return Value(*detailText); }});
}

}  // namespace qrv::testing
