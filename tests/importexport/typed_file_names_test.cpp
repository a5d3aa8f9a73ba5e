// File names typed into the import and export windows by a user at the browser: a name outside the
// installation's folder (a full path, one climbing out, one through a link that leads out), a
// company's database, in its control or settings folders or among another session's files is refused with a
// message naming it as typed, and nothing is written or shown; a name inside it works.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "data/glbatch.h"
#include "importexport/batch_export_text.h"
#include "importexport/import_source.h"
#include "importexport/importexport_procedures.h"
#include "runtime/records/local_record.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"
#include "support/browser_user_files.h"
#include "support/ledger_company.h"
#include "tests/importexport/import_fixture.h"

namespace {

using namespace qrv;
using qrvtest::BrowserUserFiles;
using qrvtest::kSecretLine;
using qrvtest::textOf;

class TypedFileNamesTest : public qrvtest::ImportTest {
protected:
    // The refusal the window showed for the name, answered; the secret shown nowhere.
    void expectRefused(TestDriver& ui, const BrowserUserFiles::Forbidden& f, const char* doing) {
        ASSERT_TRUE(ui.showsMessage()) << f.typed << "\n" << ui.describe();
        const std::string said = ui.message().text;
        EXPECT_TRUE(said.starts_with("The file " + f.typed + " ")) << said;
        EXPECT_NE(said.find(std::string("cannot be ") + doing), std::string::npos) << said;
        ui.answer(1);
        EXPECT_EQ(ui.describe().find(kSecretLine), std::string::npos) << f.typed;
        for (const MessageBox& m : ui.messages()) EXPECT_EQ(m.text.find(kSecretLine), std::string::npos) << m.text;
        EXPECT_EQ(textOf(f.reaches), f.content) << f.typed;
    }
};

TEST_F(TypedFileNamesTest, TheExportWritesOnlyInsideTheInstallation) {
    qrvtest::seedEntry({.batch = 7,
                        .period = 1,
                        .date = makeDate(1, 9, 2024),
                        .lines = {{"6000", 'D', "10.00", "Paper"}, {"1010", 'C', "10.00", "Paper"}}});
    BrowserUserFiles browser;
    auto ui = TestDriver::start(
        [] {
            GLB.BATCHID = 7;
            ExportGLTrans();
        },
        browser.options());
    ui.check("?PreviewFile", false);
    for (const BrowserUserFiles::Forbidden& f : browser.forbidden("batch7.txt")) {
        ui.type("?ExportFilename", f.typed).press("?Proceed");
        expectRefused(ui, f, "written");
    }
    std::filesystem::create_directories(browser.home() / "exports");
    ui.type("?ExportFilename", "exports/batch7.txt").press("?Proceed");
    EXPECT_EQ(ui.message().text, "Export Process Complete");
    ui.answer(1);
    EXPECT_EQ(textOf(browser.home() / "exports" / "batch7.txt"), batchExportText(7, false));
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
}

// The export is written into the folder its name was checked in: at the browser, a folder deleted,
// or swapped for a link to a folder outside the installation, once the name has been judged (the
// batch is read after it) takes nothing, nothing lands outside, and the failed copy is told.
TEST_F(TypedFileNamesTest, AnExportsFolderDeletedOrSwappedAtTheCheckTakesNothing) {
    qrvtest::seedEntry({.batch = 7,
                        .period = 1,
                        .date = makeDate(1, 9, 2024),
                        .lines = {{"6000", 'D', "10.00", "Paper"}, {"1010", 'C', "10.00", "Paper"}}});
    BrowserUserFiles browser;
    const std::filesystem::path exports = browser.home() / "exports", away = browser.home() / "exports-away",
                                outside = browser.home().parent_path() / "outside";
    for (const qrvtest::FolderHarm harm : {qrvtest::FolderHarm::Deleted, qrvtest::FolderHarm::Swapped}) {
        SCOPED_TRACE(harm == qrvtest::FolderHarm::Deleted ? "deleted" : "swapped");
        std::filesystem::create_directories(exports);
        qrvtest::HarmOnceJudged harmful(*browser.options().filesLike,
                                        [&] { qrvtest::harmFolder(harm, exports, away, outside); });
        UiDriver::Options o = browser.options();
        o.filesLike = &harmful;
        auto ui = TestDriver::start(
            [] {
                GLB.BATCHID = 7;
                ExportGLTrans();
            },
            o);
        ui.check("?PreviewFile", false).type("?ExportFilename", "exports/batch7.txt").press("?Proceed");
        ASSERT_TRUE(ui.showsMessage()) << ui.describe();
        EXPECT_EQ(ui.message().text, std::string(std::strerror(ENOENT)) + "Copying File");
        ui.answer(1);
        EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
        EXPECT_TRUE(ui.display().offeredFiles().empty());
        EXPECT_TRUE(std::filesystem::is_empty(outside)) << "written outside the installation";
        EXPECT_FALSE(std::filesystem::exists(away / "batch7.txt"));
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
        std::filesystem::remove(exports);
        std::filesystem::remove_all(away);
    }
}

TEST_F(TypedFileNamesTest, AnImportSourcesFileIsPreviewedOnlyFromInsideTheInstallation) {
    BrowserUserFiles browser;
    auto ui = TestDriver::start(
        [] {
            GLB.BATCHID = 7;
            ImportGLTrans();
        },
        browser.options());
    for (const BrowserUserFiles::Forbidden& f : browser.forbidden("entries.txt")) {
        ui.press("?Change");
        ui.type("?JCL:NameFrom", f.typed);
        ui.press("?OK");
        ui.press("?Preview");
        expectRefused(ui, f, "read");
        EXPECT_EQ(ui.title(), "Import GL Transactions");
        EXPECT_EQ(ui.rowCount("?ImportList"), 0);
    }
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

TEST_F(TypedFileNamesTest, TheOutsideJournalsRememberedFileIsReadOnlyFromInsideTheInstallation) {
    ensureBuiltInSources();
    BrowserUserFiles browser;
    auto ui = TestDriver::start(
        [] {
            GLB.BATCHID = 7;
            ImportGLTrans();
        },
        browser.options());
    for (const BrowserUserFiles::Forbidden& f : browser.forbidden("journal.csv")) {
        {
            LocalRecord<JCLIMITSRecord> row;
            row.rec.LIMITID = outsideSource()->LIMITID;
            ASSERT_EQ(row.file().tryFetch("KEYLIMITID"), 0);
            row.rec.NameTo = f.typed;
            ASSERT_EQ(row.file().tryUpdate(), 0);
        }
        ui.press("?ImportOutside");
        expectRefused(ui, f, "read");
        // Another file is asked for; the user gives up.
        EXPECT_EQ(ui.dialog().file.title, "Select a QuickBooks Export Text File");
        ui.cancelDialog();
        EXPECT_EQ(ui.rowCount("?ImportList"), 0);
    }
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

TEST_F(TypedFileNamesTest, TheConversionTableReadsNamesOnlyFromInsideTheInstallation) {
    addConversionRow("Checking", "1010");
    BrowserUserFiles browser;
    auto ui = TestDriver::start(
        [] {
            ensureBuiltInSources();
            JCL = *outsideSource();
            BrowseAccountConversion();
        },
        browser.options());
    for (const BrowserUserFiles::Forbidden& f : browser.forbidden("journal.csv")) {
        ui.type("?JCL:NameTo", f.typed);
        expectRefused(ui, f, "read");
        EXPECT_EQ(ui.rowCount("?Browse:1"), 1);
    }
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

}  // namespace
