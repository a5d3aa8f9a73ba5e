// The report preview as its user sees it through the display: the pages, each page's image, the
// copies, and the buttons that end it.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "tests/frame/listing_pages.h"
#include "pdf/wmf_render.h"
#include "runtime/reports/preview_window.h"
#include "runtime/reports/printer.h"
#include "support/test_driver.h"

namespace qrv {
namespace {

// Runs PRINTPREVIEW on a driver thread over a three-page listing and checks what the user sees and
// what the caller gets back. A preview sink installed in SetUp turns page files into PNG images
// for the display. The outcome comes back by three ways: the return value in result, the copies in
// the report, and a flag for each extra button. The buttons hold pointers to the fixture's flags,
// so the fixture has to outlive the preview.
class PreviewWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setPreviewSink(
            std::make_shared<DisplayPreviewSink>([](const std::string& page, const std::string& png, double dpi) {
                return renderPageFileToPng(page, png, dpi);
            }));
    }
    // The sink is global, so it is taken out again after each test.
    void TearDown() override { setPreviewSink(nullptr); }

    TestDriver preview() {
        return TestDriver::start([this] {
            result = PRINTPREVIEW(listing.files(), 100, listing.report, buttons, "~QRVGL.TXT", {0, 76, 0}, 16);
        });
    }
    static bool isPng(const std::string& path) { return testing::readFile(path).substr(0, 4) == "\x89PNG"; }

    testing::TempFolder folder;
    // Declared after folder because it is built from it; members are initialised in the order they
    // are declared.
    testing::ListingPages listing{folder, 12};  // three pages
    // Atomic because the preview's thread writes it and the test's thread reads it. The -1 is
    // neither outcome, so 0 shows that the preview really returned.
    std::atomic<int> result{-1};
    uint8_t emailMe = 0, makePdf = 0, exportMe = 0;
    std::vector<PreviewExtraButton> buttons{{"Email Report (pdf)", "eml.ico", &emailMe},
                                            {"Generate PDF File", "pdf.ico", &makePdf},
                                            {"Export This Report", "export.ico", &exportMe}};
};

TEST_F(PreviewWindowTest, ShowsEachPageAsAnImageAndPrintsWithTheCopiesChosen) {
    auto ui = preview();
    EXPECT_EQ(ui.title(), "Print Preview - PrintGLTrans");
    ASSERT_EQ(ui.rowCount("?Pages"), 3);
    EXPECT_EQ(ui.cell("?Pages", 3, 1), "Page 3");
    EXPECT_EQ(ui.text("?PageNo"), "Page 1 of 3");
    const std::string first = ui.text("?Page");
    EXPECT_TRUE(isPng(first)) << first;
    ui.pick("?Pages", 2);
    EXPECT_EQ(ui.text("?PageNo"), "Page 2 of 3");
    const std::string second = ui.text("?Page");
    EXPECT_TRUE(isPng(second));
    // Each page has an image file of its own, so showing page 2 does not overwrite page 1's.
    EXPECT_NE(first, second);
    EXPECT_NE(testing::readFile(first), testing::readFile(second));  // the page numbers differ
    EXPECT_EQ(ui.text("?Extra1"), "Email Report (pdf)");
    EXPECT_EQ(ui.control("?Extra3").icon(), "export.ico");
    ui.type("?Copies", "2");
    ui.press("?Print");
    ASSERT_TRUE(ui.finished());
    // 1 means the user chose to print; the other ways out give 0.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(listing.report.copies, 2);
    EXPECT_EQ(emailMe + makePdf + exportMe, 0);
    EXPECT_FALSE(std::filesystem::exists(first));  // the images go with the preview
}

TEST_F(PreviewWindowTest, AnExtraButtonEndsThePreviewUnprintedWithItsFlagSet) {
    auto ui = preview();
    ui.press("?Extra1");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(result, 0);
    EXPECT_EQ(emailMe, 1);
    EXPECT_EQ(makePdf + exportMe, 0);
}

TEST_F(PreviewWindowTest, CancelAndTheCloseBoxEndItUnprinted) {
    // Both ways out must leave the copies at 1 and the flags clear.
    for (bool closeBox : {false, true}) {
        auto ui = preview();
        if (closeBox) ui.closeWindow();
        else ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(result, 0);
        EXPECT_EQ(listing.report.copies, 1);
        EXPECT_EQ(emailMe + makePdf + exportMe, 0);
    }
}

TEST_F(PreviewWindowTest, APageThatCannotBeDrawnShowsNoImage) {
    // Index 1 is page 2, spoiled before the preview starts. The page can still be picked and its
    // number shown; only the image is empty.
    testing::writeFile(listing.files()[1], "damaged");
    auto ui = preview();
    ui.pick("?Pages", 2);
    EXPECT_EQ(ui.text("?Page"), "");
    EXPECT_EQ(ui.text("?PageNo"), "Page 2 of 3");
    ui.press("?Cancel");
}

TEST_F(PreviewWindowTest, APrintThatFailsIsToldInAMessage) {
    // The printer is shared by the whole process, so its settings are kept here and put back at
    // the end.
    PrinterSettings saved = Printer::instance().settings();
    Printer::instance().configure({folder / "no-such-lp", "", ""});
    // Starts as true, so a false at the end can only have come from the call.
    std::atomic<bool> printed{true};
    auto ui = TestDriver::start([&] { printed = sendPagesToPrinter(listing.report, listing.files()); });
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Report Not Printed");
    ui.answer(1);
    ASSERT_TRUE(ui.finished());
    EXPECT_FALSE(printed);
    Printer::instance().configure(saved);
}

}  // namespace
}  // namespace qrv
