/*
 * Runs finished reports through the preview, page count, copies and printing functions, with a
 * scripted sink in place of a display. The fixture prints real page files into a temporary folder,
 * since the preview and the printer are handed file names while the report keeps the page model.
 * Answers are queued on the sink before preview is called, and the sink then tells what it was
 * shown. Sink and printer are process-wide, so tests that change them put them back. The last
 * tests check copies and paper sizes without a report.
 */
#include <gtest/gtest.h>

#include "tests/runtime/reports/report_test_support.h"
#include "runtime/reports/preview_scripted.h"
#include "runtime/reports/printer.h"
#include "runtime/reports/report_paper.h"

namespace qrv {
namespace {

// Each test prints with makePages, queues an answer on the sink and calls preview. No page writer
// is set, so the page files have real contents that can be read back.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::buildListing(rpt, &line);
        // The file is created exclusively before its name is returned, so a name used twice would
        // throw. The run number keeps names apart when one test prints several times into the same
        // folder.
        rpt.setPageFileNaming([this](int pageNo) {
            std::string name = folder / ("run" + std::to_string(runs) + "-page" + std::to_string(pageNo) + ".wmf");
            createFileExclusive(name);
            return name;
        });
        setPreviewSink(sink);
    }
    // The sink is global; leaving it set would let one test's answers reach the next.
    void TearDown() override { setPreviewSink(nullptr); }
    void makePages(int details) {
        ++runs;
        rpt.open();
        for (int i = 0; i < details; ++i) rpt.print("Detail");
        rpt.endPage();
    }
    int preview() { return PRINTPREVIEW(rpt.pageFiles(), 100, rpt, buttons, "~QRVGL.TXT", {0, 76, 0}, 16); }

    // Declared ahead of the report, so it is destroyed after it.
    testing::TempFolder folder;
    int runs = 0;
    Report rpt{"PrintGLTrans"};
    std::string line = "row";
    std::shared_ptr<ScriptedPreviewSink> sink = std::make_shared<ScriptedPreviewSink>();
    // The buttons below hold the addresses of these flags, and the preview reports a pressed
    // button by setting its flag.
    uint8_t emailMe = 0, makePdf = 0, exportMe = 0;
    std::vector<PreviewExtraButton> buttons{{"Email Report (pdf)", "eml.ico", &emailMe},
                                            {"Generate PDF File", "pdf.ico", &makePdf},
                                            {"Export This Report", "export.ico", &exportMe}};
};

TEST_F(PreviewTest, ShowsThePagesAndAnswersWhetherToPrint) {
    makePages(7);
    sink->answer({.print = true, .pressed = {}, .copies = 3});
    EXPECT_EQ(preview(), 1);
    // The number of copies chosen in the preview is written back to the report.
    EXPECT_EQ(rpt.copies, 3);
    auto shown = sink->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].jobName, "PrintGLTrans");
    EXPECT_EQ(shown[0].pageFiles, rpt.pageFiles());
    ASSERT_EQ(shown[0].pages.size(), 2u);
    EXPECT_NE(shown[0].pages[1].findText("row"), nullptr);
    ASSERT_EQ(shown[0].buttons.size(), 3u);
    EXPECT_EQ(shown[0].buttons[2].icon, "export.ico");
    EXPECT_EQ(shown[0].textFileName, "~QRVGL.TXT");
    EXPECT_EQ(shown[0].options[1], 76);
    EXPECT_EQ(shown[0].zoomFlags, 16);
    EXPECT_EQ(emailMe + makePdf + exportMe, 0);
}

TEST_F(PreviewTest, ExtraButtonsSetTheirFlags) {
    makePages(1);
    sink->answerButton("Email Report (pdf)");
    // Pressing an extra button is not a request to print: the flag is set and the answer is still
    // 0.
    EXPECT_EQ(preview(), 0);
    EXPECT_EQ(emailMe, 1);
    EXPECT_EQ(makePdf, 0);
    // Pressed buttons are given by place from 0, so 1 and 2 are the PDF and export buttons. An
    // answer of 0 copies leaves the report at 1.
    sink->answer({.print = true, .pressed = {1, 2}, .copies = 0});
    EXPECT_EQ(preview(), 1);
    EXPECT_EQ(makePdf, 1);
    EXPECT_EQ(exportMe, 1);
    EXPECT_EQ(rpt.copies, 1);
}

TEST_F(PreviewTest, NothingIsShownWithoutPagesOrWithoutADisplay) {
    makePages(0);
    EXPECT_EQ(preview(), 0);
    EXPECT_TRUE(sink->shown().empty());
    makePages(1);
    // With no sink set, preview answers 0 even though an answer to print is queued on the old one.
    setPreviewSink(nullptr);
    sink->answer({.print = true, .pressed = {}, .copies = 0});
    EXPECT_EQ(preview(), 0);
}

TEST_F(PreviewTest, PageOfPagesIsFilledInAfterTheLastPageAndThePageFilesRewritten) {
    auto& c = rpt.control("?PageNo");
    c.special = ControlSpecial::PageOfPages;
    c.at.w = 1500;
    makePages(12);
    // The total is unknown while pages are being finished, so each page carries a question mark
    // until ASSGNPGOFPG runs after the last one.
    EXPECT_EQ(rpt.pages()[0].findText("Page 1 of ?")->control, "?PageNo");
    EXPECT_EQ(ASSGNPGOFPG(rpt), 3);
    for (const Page& p : rpt.pages()) {
        std::string expected = "Page " + std::to_string(p.number) + " of 3";
        EXPECT_NE(p.findText(expected), nullptr) << expected;
        // Page numbers start at 1 and the file list at 0. Reading the file shows that it was
        // rewritten along with the page in memory.
        EXPECT_NE(testing::readFile(rpt.pageFiles()[static_cast<size_t>(p.number - 1)]).find(expected),
                  std::string::npos);
    }
    // A text with {page} and {pages} replaces the default wording, so a single page reads "1/1".
    c.text = "{page}/{pages}";
    makePages(1);
    ASSGNPGOFPG(rpt);
    EXPECT_NE(rpt.pages()[0].findText("1/1"), nullptr);
}

// A report that keeps only its page files lets each page's frame go once the file is written:
// the files are the same, and a page with "page n of m" keeps its frame until that is filled in.
TEST_F(PreviewTest, PagesWithoutFramesHaveTheSameFilesAndStillGetTheirPageCount) {
    makePages(7);
    std::vector<std::string> withFrames;
    // Contents are kept rather than names, because the second run writes to files with other
    // names.
    for (const std::string& f : rpt.pageFiles()) withFrames.push_back(testing::readFile(f));
    rpt.keepPageFrames(false);
    makePages(7);
    ASSERT_EQ(rpt.pages().size(), withFrames.size());
    for (size_t i = 0; i < withFrames.size(); ++i) {
        EXPECT_EQ(testing::readFile(rpt.pageFiles()[i]), withFrames[i]) << i;
        const Page& p = rpt.pages()[i];
        EXPECT_EQ(p.number, static_cast<int>(i + 1));
        EXPECT_EQ(p.width, rpt.pageWidth());
        // Number and size outlive the frame; texts, drawing order and bands are gone.
        EXPECT_TRUE(p.texts.empty() && p.order.empty() && p.bands.empty());
    }

    auto& c = rpt.control("?PageNo");
    c.special = ControlSpecial::PageOfPages;
    c.at.w = 1500;
    makePages(12);
    EXPECT_EQ(ASSGNPGOFPG(rpt), 3);
    for (const Page& p : rpt.pages()) {
        const std::string expected = "Page " + std::to_string(p.number) + " of 3";
        // Finding the text in memory shows that frames were kept for these pages, although keeping
        // them is still switched off.
        EXPECT_NE(p.findText(expected), nullptr) << expected;
        EXPECT_NE(testing::readFile(rpt.pageFiles()[static_cast<size_t>(p.number - 1)]).find(expected),
                  std::string::npos);
    }
}

TEST_F(PreviewTest, PrintingFromThePreviewSendsTheArrangedPagesUnderTheJobName) {
    makePages(7);
    testing::TempFolder spool;
    // The printer is shared by the whole process, so its settings are saved here and restored at
    // the end.
    PrinterSettings saved = Printer::instance().settings();
    Printer::instance().configure({"lp", "", spool.path()});
    std::vector<std::string> pages = rpt.pageFiles();
    HANDLECOPIES(pages, 2);
    EXPECT_TRUE(sendPagesToPrinter(rpt, pages));
    // Seven details make two pages, and two copies of them put four files in the spool folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(spool.path()), {}), 4);

    // The command does not exist, so sending must fail. The renderer below reports success, which
    // leaves the missing command as the cause, and the user gets a notice.
    Printer::instance().configure({folder / "no-such-lp", "", ""});
    Printer::instance().setPageRenderer([](const std::vector<std::string>&, const std::string& pdf, std::string&) {
        testing::writeFile(pdf, "%PDF");
        return true;
    });
    EXPECT_FALSE(sendPagesToPrinter(rpt, pages));
    ASSERT_EQ(sink->notices().size(), 1u);
    EXPECT_EQ(sink->notices()[0].first, "Report Not Printed");
    Printer::instance().setPageRenderer(nullptr);
    Printer::instance().configure(saved);
}

TEST(PreviewCopies, HandleCopiesRepeatsTheWholeListPerCopy) {
    struct Case {
        int copies;
        std::vector<std::string> pages;
    };
    // Zero and negative counts act like one copy. For 3 the whole list is repeated, so copies come
    // out collated: p1, p2, p1, p2, p1, p2.
    const Case cases[] = {
        {-1, {"p1", "p2"}},
        {0, {"p1", "p2"}},
        {1, {"p1", "p2"}},
        {3, {"p1", "p2", "p1", "p2", "p1", "p2"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> pages{"p1", "p2"};
        HANDLECOPIES(pages, c.copies);
        EXPECT_EQ(pages, c.pages) << c.copies;
    }
    std::vector<std::string> none;
    HANDLECOPIES(none, 5);
    EXPECT_TRUE(none.empty());
}

TEST(PreviewPaper, SupportedPaperCodes) {
    for (int code : {1, 5, 9}) EXPECT_TRUE(SUPPORTED(code)) << code;
    for (int code : {0, 256, -3}) EXPECT_FALSE(SUPPORTED(code)) << code;
}

// The report sizes come from the paper table in points; they must stay the sizes pages were
// always laid out on.
TEST(PreviewPaper, ReportSizesInThousandthsOfAnInch) {
    struct Row {
        int code, width, height;
    };
    // A point is 1/72 inch, so a width of 612 points gives 612 / 72 * 1000 = 8500.
    const Row rows[] = {{1, 8500, 11000}, {2, 8500, 11000},  {3, 11000, 17000}, {4, 17000, 11000}, {5, 8500, 14000},
                        {6, 5500, 8500},  {7, 7250, 10500},  {8, 11693, 16535}, {9, 8268, 11693},  {10, 8268, 11693},
                        {11, 5827, 8268}, {13, 7165, 10118}, {14, 8500, 13000}, {18, 8500, 11000}, {20, 4125, 9500}};
    for (const Row& r : rows) {
        ReportPaperSize size;
        ASSERT_TRUE(reportPaperSize(r.code, size)) << r.code;
        EXPECT_EQ(size.width, r.width) << r.code;
        EXPECT_EQ(size.height, r.height) << r.code;
    }
    for (int code : {12, 15, 19, 41, 42}) EXPECT_FALSE(SUPPORTED(code)) << code;
}

}  // namespace
}  // namespace qrv
