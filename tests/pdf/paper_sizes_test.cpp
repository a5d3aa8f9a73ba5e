/*
 * Checks the paper and font lookups behind the report writer: SetPaper turns a paper code or a
 * custom size into points, and standardFontName turns a number into a font name. One writer serves
 * the whole first test, so each SetPaper call starts from the state the last one left.
 */
#include <gtest/gtest.h>

#include "pdf/paper_sizes.h"
#include "pdf/report_writer.h"

namespace qrv {
namespace {

TEST(PaperSizes, SetPaperConvertsUnitsAndLooksUpCodes) {
    PdfReportWriter w;
    // 8500 thousandths of an inch are 8.5 x 72 = 612 points; below, 210 mm are 210 / 25.4 x 72 =
    // 595.28.
    w.SetPaper(256, 31773, std::nullopt, 8500, 11000);
    EXPECT_DOUBLE_EQ(w.PAPERWIDTH, 612);
    EXPECT_DOUBLE_EQ(w.PAPERHEIGHT, 792);
    w.SetPaper(256, 31772, 1, 210, 297);
    EXPECT_NEAR(w.PAPERWIDTH, 595.28, 0.01);
    EXPECT_NEAR(w.PAPERHEIGHT, 841.89, 0.01);
    EXPECT_EQ(w.ORIENTATION, 1u);
    w.SetPaper(256, 0, std::nullopt, 1, 1);  // unknown units: code 0, size kept
    EXPECT_EQ(w.PAPERCODE, 0);
    EXPECT_NEAR(w.PAPERWIDTH, 595.28, 0.01);
    w.SetPaper(9, 0, std::nullopt, 0, 0);
    EXPECT_DOUBLE_EQ(w.PAPERWIDTH, 595.276);
    EXPECT_DOUBLE_EQ(w.PAPERHEIGHT, 841.89);
    // Code 42 has no table entry: the code is stored, but the size stays that of code 9.
    w.SetPaper(42, 0, std::nullopt, 0, 0);
    EXPECT_EQ(w.PAPERCODE, 42);
    EXPECT_DOUBLE_EQ(w.PAPERWIDTH, 595.276);
    w.SetPaper(1, 0, 1, 0, 0);
    // Code 0 clears the orientation even though 1 is passed.
    w.SetPaper(0, 0, 1, 0, 0);
    EXPECT_EQ(w.ORIENTATION, 0u);
    EXPECT_EQ(w.PAPERWIDTH, 0);
}

TEST(PaperSizes, TableKeepsItsOwnValues) {
    EXPECT_DOUBLE_EQ(paperSize(4)->width, 1224);  // ledger stored wider than high
    EXPECT_DOUBLE_EQ(paperSize(25)->height, 720);  // the D sheet
    EXPECT_FALSE(paperSize(0));
    EXPECT_FALSE(paperSize(42));
}

TEST(PaperSizes, StandardFontNames) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"12", "Symbol"}, {"5", "Helvetica Bold"},  {"1", "Courier New Bold"}, {"99", "Arial"},   {"-1", "Arial"},
        {"0", "0"},       {"Garamond", "Garamond"}, {"12abc", "12abc"},        {"12.5", "Arial"}, {" 4 ", "Helvetica"}};
    for (const auto& c : cases) EXPECT_EQ(standardFontName(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace qrv
