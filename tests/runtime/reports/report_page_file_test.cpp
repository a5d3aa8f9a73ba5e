#include <gtest/gtest.h>

#include "tests/runtime/reports/report_test_support.h"
#include "runtime/reports/page_wmf_writer.h"
#include "runtime/reports/wmf_writer.h"

#include <algorithm>
#include <cstdio>

namespace qrv {
namespace {

// The functions of a metafile's records, in order (after the placeable and the standard header).
std::vector<uint16_t> recordFunctions(const std::string& bytes) {
    auto u16 = [&](size_t at) {
        return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                 << 8);
    };
    std::vector<uint16_t> out;
    for (size_t at = 22 + 18; at + 6 <= bytes.size();) {
        size_t words = u16(at) | static_cast<size_t>(u16(at + 2)) << 16;
        out.push_back(u16(at + 4));
        if (words < 3) break;
        at += words * 2;
    }
    return out;
}

// The page file holds what the page model holds: the fill under the band, then its texts and rule.
TEST(ReportPageFile, HoldsThePagesTextsLinesAndBoxes) {
    testing::TempFolder folder;
    std::string line = "Cash in Bank";
    Report rpt("PrintGLChartOfAccounts");
    testing::buildListing(rpt, &line);
    auto& d = rpt.band("Detail");
    d.fill = 14155735;
    d.add({.name = "?Rule", .kind = ReportControlKind::Line, .at = {0, 190, 7500, 0}});
    d.add({.name = "?Amount", .at = {5500, 0, 1500, 200}, .text = "1,234.50", .align = TextAlign::Right});
    rpt.open();
    rpt.print("Detail");
    rpt.endPage();
    std::string bytes = testing::readFile(rpt.pageFiles().at(0));
    EXPECT_EQ(bytes, pageToWmf(rpt.pages()[0]));
    std::vector<uint16_t> fns = recordFunctions(bytes);
    ASSERT_FALSE(fns.empty());
    EXPECT_EQ(fns.back(), wmf::kEof);
    EXPECT_EQ(std::count(fns.begin(), fns.end(), wmf::kExtTextOut), 5);  // title, line, amount, "Page:", "1"
    EXPECT_EQ(std::count(fns.begin(), fns.end(), wmf::kRectangle), 1);
    EXPECT_EQ(std::count(fns.begin(), fns.end(), wmf::kLineTo), 1);
    // header title, then the band's fill, then the band's own text on top of it
    auto title = std::find(fns.begin(), fns.end(), wmf::kExtTextOut);
    auto fill = std::find(fns.begin(), fns.end(), wmf::kRectangle);
    auto detailText = std::find(title + 1, fns.end(), wmf::kExtTextOut);
    EXPECT_LT(title, fill);
    EXPECT_LT(fill, detailText);
    for (const char* t : {"Listing", "Cash in Bank", "1,234.50", "Page:"})
        EXPECT_NE(bytes.find(t), std::string::npos) << t;
    rpt.close();
    for (const auto& f : rpt.pageFiles()) std::remove(f.c_str());
}

TEST(ReportPageFile, APageTooLargeForTheFormatIsAPageFileError) {
    Page page;
    page.width = 40000;
    page.height = 11000;
    testing::TempFolder folder;
    EXPECT_THROW(WmfPageWriter().write(page, folder / "big.wmf"), PageFileError);
}

}  // namespace
}  // namespace qrv
