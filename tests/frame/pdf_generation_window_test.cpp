// The progress window of a PDF run, driven as a user sees it: one page per tick of its timer, and
// Cancel answered between pages.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "tests/frame/listing_pages.h"
#include "frame/pdf_generation_window.h"
#include "support/test_driver.h"

namespace qrv {
namespace {

// Each test gets a writer set up for GL.pdf and a finished three-page listing to feed it. The run
// goes on a thread of its own while the test plays the user.
class PdfGeneration : public ::testing::Test {
protected:
    void SetUp() override {
        writer.Construct();
        writer.SetReport(0, "GL", output.path(), 0);
        writer.SetPaper(0, 0, std::nullopt, 0, 0);
        writer.SetRunAfter(false);
    }
    // Starts the run on a procedure thread of its own, with the timer fired by the test.
    TestDriver start(bool showStatus = true) {
        TestDriver::Options options;
        // With the timers off a page is drawn only when the test calls tick(), so the state
        // between two pages can be examined.
        options.runTimers = false;
        return TestDriver::start(
            [this, showStatus] { result = runPdfGeneration(writer, listing.files(), showStatus, 0, 0); }, options);
    }
    std::string pdf() const { return output / "GL.pdf"; }

    // The page files go to one folder and the PDF to the other. folder must stay declared before
    // listing, whose page naming keeps a reference to it.
    testing::TempFolder folder, output;
    // At five details a page, 12 details fill two pages and put two on a third.
    testing::ListingPages listing{folder, 12};  // three pages
    PdfReportWriter writer;
    // Written by the procedure thread and read by the test, hence atomic. -1 is neither 1, a
    // finished run, nor 0, a cancelled one.
    std::atomic<int> result{-1};
};

TEST_F(PdfGeneration, DrawsOnePagePerTickAndShowsHowFarItIs) {
    auto ui = start();
    EXPECT_EQ(ui.title(), "Please Wait...");
    EXPECT_EQ(ui.text("?STATUSMESSAGE"), "Generating PDF: GL");
    EXPECT_EQ(ui.text("?LOC:PCTDONE"), "");
    ui.tick();
    EXPECT_EQ(ui.text("?LOC:PCTDONE"), "Page 1 of 3");
    // Whole percentages, rounded down: 1 of 3 gives 33, and 2 of 3 gives 66.
    EXPECT_EQ(ui.control("?PROGRESS1").progress(), 33);
    ui.tick();
    EXPECT_EQ(ui.text("?LOC:PCTDONE"), "Page 2 of 3");
    EXPECT_EQ(ui.control("?PROGRESS1").progress(), 66);
    // No PDF exists under its final name until the last page has been drawn.
    EXPECT_FALSE(std::filesystem::exists(pdf()));
    ui.tick();
    ASSERT_TRUE(ui.finished());
    EXPECT_TRUE(ui.windowTitles().empty());
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(testing::qpdfFindsSound(pdf()));
    EXPECT_EQ(testing::qpdfPageCount(folder, pdf()), 3);
}

TEST_F(PdfGeneration, CancelAsksFirstAndNoGoesOn) {
    auto ui = start();
    ui.tick();
    ui.press("?CANCEL");
    ASSERT_TRUE(ui.showsMessage());
    const MessageBox& box = ui.message();
    EXPECT_EQ(box.text, "Do you wish to Cancel the PDF Generation?");
    EXPECT_EQ(box.title, "Cancel PDF?");
    EXPECT_EQ(box.icon, Icon::Exclamation);
    ASSERT_EQ(box.buttons.size(), 2u);
    EXPECT_EQ(box.defaultButton, 2);  // No
    ui.answer("No");
    EXPECT_FALSE(ui.finished());
    // The question has neither drawn nor lost a page, so the two remaining ticks finish the run.
    EXPECT_EQ(ui.text("?LOC:PCTDONE"), "Page 1 of 3");
    ui.tick(2);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(testing::qpdfFindsSound(pdf()));
}

TEST_F(PdfGeneration, CancelConfirmedStopsBetweenPagesAndWritesNoFile) {
    auto ui = start();
    ui.tick();
    ui.press("?CANCEL");
    ui.answer("Yes");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(std::filesystem::exists(pdf()));
}

TEST_F(PdfGeneration, TheCloseBoxAsksAsCancelDoes) {
    auto ui = start();
    ui.closeWindow();
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Cancel PDF?");
    ui.answer("No");
    EXPECT_EQ(ui.title(), "Please Wait...");
    // No page was drawn before the close box was used, so all three are still to come.
    ui.tick(3);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(result, 1);
}

TEST_F(PdfGeneration, WithoutStatusNothingShows) {
    auto ui = start(false);
    // No tick is given although the timers are off: without the window the run does not wait for
    // one.
    ASSERT_TRUE(ui.finished());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(testing::qpdfFindsSound(pdf()));
}

}  // namespace
}  // namespace qrv
