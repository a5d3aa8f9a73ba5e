/*
 * Checks text wrapping and the placing of text boxes on report pages. The wrapping cases call
 * wrapText directly with the fixed-width measurer, so each expected line follows from counting
 * characters. The fixture then prints a text band and a detail band through a whole Report, and
 * the tests read positions back from the finished pages. The last test turns to the Cairo
 * measurer, whose results depend on real fonts, and so checks a tolerance or compares two widths.
 */
#include <gtest/gtest.h>

#include "tests/runtime/reports/report_test_support.h"
#include "runtime/reports/report.h"
#include "runtime/reports/report_text_wrap.h"

namespace qrv {
namespace {

using Lines = std::vector<std::string>;

TEST(ReportTextWrap, BreaksAtBlanksLineBreaksAndInsideLongWords) {
    testing::FixedMeasurer m;
    ReportFont f;  // 100 units a character
    struct Case {
        const char* text;
        double width;
        Lines lines;
    };
    // The width is inclusive: "three four" is 10 characters, 1000 units, so it stays on one line
    // at 1000 and splits at 900. Blanks at a break are dropped, while an empty line between two
    // line breaks is kept.
    const Case cases[] = {
        {"", 1000, {}},
        {"   ", 1000, {}},
        {"short", 1000, {"short"}},
        {"one two three four", 900, {"one two", "three", "four"}},
        {"one two three four", 1000, {"one two", "three four"}},
        {"abcdefghijkl", 500, {"abcde", "fghij", "kl"}},
        {"ab abcdefghijkl", 500, {"ab", "abcde", "fghij", "kl"}},
        {"first\nsecond\r\n\nfourth", 1000, {"first", "second", "", "fourth"}},
        {"äöü äöü", 300, {"äöü", "äöü"}},  // characters, not bytes
        {"x", 10, {"x"}},  // a box narrower than one character still shows it
        {"trailing   ", 1000, {"trailing"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapText(c.text, c.width, f, m), c.lines) << c.text;
}

class TextBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The detail control holds this pointer and reads the string each time its value is
        // wanted, so a change to line shows in bands printed later.
        testing::buildListing(rpt, &line);
        rpt.area.h = 2000;
        auto& notes = rpt.addBand(BandKind::Detail, "Notes", {0, 0, 7500, 200});
        notes.add(
            {.name = "?Note", .kind = ReportControlKind::Text, .at = {500, 0, 1000, 200}, .text = "", .resize = true});
        rpt.open();
    }
    Report rpt{"TextBoxes"};
    std::string line = "after";
};

TEST_F(TextBoxTest, AGrowingTextBoxWrapsAndPushesTheNextBandDown) {
    rpt.control("?Note").text = "alpha beta gamma delta";  // 10 characters a line
    rpt.print("Notes");
    rpt.print("Detail");
    rpt.endPage();
    const Page& p = rpt.pages()[0];
    EXPECT_EQ(p.plainText(), "Listing\nalpha beta\ngamma\ndelta\nafter\nPage: 1\n");
    // x is the area's 500 plus the control's 500; y is the area's top at 1000 plus one line of
    // 200.
    EXPECT_EQ(p.findText("gamma")->box, (ReportRect{1000, 1200, 1000, 200}));
    // bands[0] is the page header, so the grown band is the second: three lines of 200.
    EXPECT_EQ(p.bands[1].at.h, 600);
    EXPECT_EQ(p.findText("after")->box.y, 1600);
}

TEST_F(TextBoxTest, AFixedTextBoxShowsWhatFitsItsHeight) {
    auto& note = rpt.control("?Note");
    note.resize = false;
    // Room for two lines of 200, so the third, "delta", is cut.
    note.at.h = 400;
    note.text = "alpha beta gamma delta";
    rpt.print("Notes");
    rpt.print("Detail");
    rpt.endPage();
    const Page& p = rpt.pages()[0];
    EXPECT_NE(p.findText("gamma"), nullptr);
    EXPECT_EQ(p.findText("delta"), nullptr);
    EXPECT_EQ(p.findText("after")->box.y, 1200);  // the band keeps its own height
}

TEST_F(TextBoxTest, AGrownBandThatNoLongerFitsMovesWhole) {
    rpt.area.h = 600;
    rpt.print("Detail");
    rpt.print("Detail");
    rpt.control("?Note").text = "alpha beta gamma";  // grows to 400: does not fit after 400
    rpt.print("Notes");
    rpt.endPage();
    ASSERT_EQ(rpt.pages().size(), 2u);
    // Two details use 400 of the 600, leaving room for one line only. The first line of the note
    // is at the top of page two, so the band was not split to fill that room.
    EXPECT_EQ(rpt.pages()[1].findText("alpha beta")->box.y, 1000);
}

TEST(CairoTextMeasurer, MeasuresTheReportFontsWithTheirWindowsMetrics) {
    auto m = makeCairoTextMeasurer();
    ReportFont courier{.face = "Courier New", .size = 10};
    // Courier New advances 0.6 em: 6 points a character at 10 points, 83.3 units.
    EXPECT_NEAR(m->width("MMMMMMMMMM", courier), 833.3, 5);
    // Narrow and wide letters must measure the same in a fixed-pitch face.
    EXPECT_NEAR(m->width("iiiiiiiiii", courier), 833.3, 5);
    ReportFont arial{.face = "Arial", .size = 10};
    EXPECT_LT(m->width("iiii", arial), m->width("MMMM", arial));
    ReportFont bold = arial;
    bold.bold = true;
    EXPECT_GT(m->width("Ledger", bold), m->width("Ledger", arial));
    EXPECT_GT(m->lineHeight(arial), 138);  // at least the font's size
    // The face is matched whatever its case, and a face with no substitute comes back under its
    // own name.
    EXPECT_EQ(reportFontFamily("ARIAL"), "Liberation Sans");
    EXPECT_EQ(reportFontFamily("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(reportFontFamily("Courier New"), "Liberation Mono");
    EXPECT_EQ(reportFontFamily("Wingdings"), "Wingdings");
}

}  // namespace
}  // namespace qrv
