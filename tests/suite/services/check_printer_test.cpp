// The check printer's "Save as PDF": the check lands in the file the user named, and a folder gone
// before it is put in place is said, naming the file, with no PDF left anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "runtime/records/database.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/preview_scripted.h"
#include "suite/services/check_printer.h"
#include "suite/services/report_globals.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"
#include "tests/runtime/reports/report_test_support.h"

namespace {

using namespace qrv;

// Runs the check printer against a scripted preview that presses the PDF button by itself. Data
// lives in `folder` and the PDFs in `scratch`, so a search of `scratch` sees what saving left
// behind and nothing else.
class CheckPrinterPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(folder.path().string());
        setControlFolder(folder.path().string());
        GLO_PRINTPREVIEW = 1;
        setPreviewSink(previews);
        previews->answerButton(kSaveCheckAsPdf);
    }
    // The sink is set process-wide; clearing it keeps later tests from printing into this
    // fixture's preview.
    void TearDown() override { setPreviewSink(nullptr); }

    // The check's run, waiting at the question whether to replace "check.pdf" of `checks`.
    TestDriver askForAPdfOverAnother(const std::filesystem::path& checks) {
        std::filesystem::create_directories(checks);
        // The file has to exist beforehand, or there would be nothing to ask about replacing.
        std::ofstream(checks / "check.pdf") << "the PDF there before";
        auto ui = TestDriver::start([] {
            CheckToPrint check;
            check.companyName = "Hillside Builders";
            check.payee = {"Acme Supply"};
            check.amount = Decimal::fromString("1250");
            check.checkNumber = "1001";
            printCheck(check);
        });
        // Answering the file dialog brings the run to the replace question. It is left unanswered,
        // so that a test can change the folder first.
        ui.answerFile((checks / "check.pdf").string());
        return ui;
    }

    test::ScratchFolder folder;
    qrv::testing::TempFolder scratch;
    std::shared_ptr<ScriptedPreviewSink> previews = std::make_shared<ScriptedPreviewSink>();
};

TEST_F(CheckPrinterPdfTest, TheCheckReplacesTheFileNamed) {
    const std::filesystem::path checks = std::filesystem::path(scratch.path()) / "checks";
    auto ui = askForAPdfOverAnother(checks);
    ASSERT_TRUE(ui.showsMessage());
    ui.answer("&Yes");
    ASSERT_TRUE(ui.finished()) << ui.describe();
    // The old file starts with "the P", so reading "%PDF-" shows that it was replaced and not
    // merely left in place.
    std::ifstream saved(checks / "check.pdf");
    std::string start(5, '\0');
    saved.read(start.data(), 5);
    EXPECT_EQ(start, "%PDF-");
}

TEST_F(CheckPrinterPdfTest, AFolderGoneWhileTheQuestionWaitsIsSaid) {
    const std::filesystem::path checks = std::filesystem::path(scratch.path()) / "checks",
                                gone = std::filesystem::path(scratch.path()) / "checks-gone";
    auto ui = askForAPdfOverAnother(checks);
    ASSERT_TRUE(ui.showsMessage());
    ASSERT_NE(ui.message().text.find("already exists"), std::string::npos) << ui.message().text;
    // The folder loses its name in one step and is then deleted. Deleting it also removes the old
    // check.pdf, which the search at the end would otherwise find.
    std::filesystem::rename(checks, gone);
    std::filesystem::remove_all(gone);
    ui.answer("&Yes");
    // A second message must follow the "&Yes"; finishing silently would tell the user that the
    // check was saved.
    ASSERT_TRUE(ui.showsMessage()) << "the check that could not be saved passed for saved";
    EXPECT_EQ(ui.message().title, "Save Check as PDF");
    EXPECT_EQ(ui.message().text, "The PDF file could not be written to " + (checks / "check.pdf").string() + ".");
    ui.answer(1);
    ASSERT_TRUE(ui.finished()) << ui.describe();
    EXPECT_TRUE(ui.display().offeredFiles().empty());
    // The search goes through the whole scratch folder, so a PDF written under another name or
    // beside the target would be found too.
    for (const auto& e : std::filesystem::recursive_directory_iterator(scratch.path()))
        EXPECT_NE(e.path().extension(), ".pdf") << e.path();
}

}  // namespace
