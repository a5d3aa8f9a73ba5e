// Where typed file names lead, and the batch export's file handed to the user: a bare name or a path
// as the file dialog shows it lies in the installation's folder for the user's files; the export's
// file is offered to the user (shown when the preview is ticked); the ledger's own export handed
// to the outside package's journal import is read as any other file.
#include <gtest/gtest.h>

#include <sstream>

#include "importexport/batch_export_text.h"
#include "importexport/import_source.h"
#include "data/glbatch.h"
#include "importexport/importexport_procedures.h"
#include "importexport/outside_journal.h"
#include "pdf/library_document.h"
#include "runtime/records/local_record.h"
#include "runtime/values/date.h"
#include "runtime/files/user_file_name.h"
#include "support/ledger_company.h"
#include "tests/importexport/import_fixture.h"

namespace {

using namespace qrv;
using qrvtest::ImportTest;

class ExportFileNamesTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        setUserFilesFolder(outputs.path());
        qrvtest::seedEntry({.batch = 7,
                            .period = 1,
                            .date = makeDate(1, 9, 2024),
                            .lines = {{"6000", 'D', "10.00", "Paper"}, {"1010", 'C', "10.00", "Paper"}}});
        setProgramStarter([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return 0;
        });
    }
    void TearDown() override {
        setProgramStarter({});
        setUserFilesFolder({});
        ImportTest::TearDown();
    }
    std::vector<std::vector<std::string>> started;
};

TEST_F(ExportFileNamesTest, ATypedNameWithoutAFolderLiesInTheUserFilesFolder) {
    struct Case {
        const char* typed;
        std::string means;
    };
    const Case cases[] = {
        {"", ""},
        {"batch.txt", (outputs.path() / "batch.txt").string()},
        {"bank/checking-dec.ofx", (outputs.path() / "bank" / "checking-dec.ofx").string()},
        {"./a/../b.txt", (outputs.path() / "b.txt").string()},
        {"/tmp/elsewhere.txt", "/tmp/elsewhere.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(userFilePath(c.typed), c.means) << c.typed;
    setUserFilesFolder({});
    EXPECT_EQ(userFilePath("batch.txt"), "batch.txt");  // no installation: as typed
}

TEST_F(ExportFileNamesTest, TheExportEndsWithItsMessageOrItsPreviewAndOffersTheFile) {
    const auto target = outputs.path() / "batch7.txt";
    auto ui = TestDriver::start([] {
        GLB.BATCHID = 7;
        ExportGLTrans();
    });
    ui.check("?PreviewFile", false).type("?ExportFilename", "batch7.txt").press("?Proceed");
    EXPECT_EQ(ui.message().text, "Export Process Complete");
    ui.answer(1);
    EXPECT_EQ(fileText(target), batchExportText(7, false));
    ASSERT_EQ(ui.display().offeredFiles().size(), 1u);
    EXPECT_EQ(ui.display().offeredFiles()[0].path, target.string());
    EXPECT_FALSE(ui.display().offeredFiles()[0].open);
    EXPECT_TRUE(started.empty());

    ui.check("?PreviewFile", true).press("?Proceed");  // the text file is shown; no message
    EXPECT_FALSE(ui.showsMessage());
    ASSERT_EQ(ui.display().offeredFiles().size(), 2u);
    EXPECT_TRUE(ui.display().offeredFiles()[1].open);
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", target.string()}}));
    EXPECT_EQ(ui.title(), "General Ledger Batch Export");  // the window stays open for another export
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

// The batch's entries are found by their batch number read as a number: an entry stored as batch
// "07" is exported with batch 7, after the entries stored before it. A double quote inside a
// description is written as it stands.
TEST_F(ExportFileNamesTest, AnEntryOfTheBatchStoredWithLeadingZerosIsExportedToo) {
    qrvtest::seedEntry({.batch = 8,
                        .period = 1,
                        .date = makeDate(1, 10, 2024),
                        .lines = {{"6000", 'D', "3.00", "Other batch"}, {"1010", 'C', "3.00", "Other batch"}}});
    LocalRecord<GLTRANSGROUPRecord> entry;
    entry.rec.BATCHID = "07";
    ASSERT_EQ(entry.file().tryInsert(), 0);
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = entry.rec.GROUPID;
    line.rec.FISCALPERIOD = 1;
    line.rec.AccountNumber = "6000";
    line.rec.Description = R"(Stamps "A4")";
    line.rec.AMOUNT = Decimal::fromString("2.50");
    line.rec.CREDITDEBIT = "D";
    ASSERT_EQ(line.file().tryInsert(), 0);
    auto ui = TestDriver::start([] {
        GLB.BATCHID = 7;
        ExportGLTrans();
    });
    ui.check("?PreviewFile", false).type("?ExportFilename", "batch7.txt").press("?Proceed").answer(1);
    std::vector<std::string> lines;
    std::istringstream text(fileText(outputs.path() / "batch7.txt"));
    for (std::string l; std::getline(text, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"Paper\""), std::string::npos);
    EXPECT_NE(lines[2].find(R"(,"Stamps "A4"",)"), std::string::npos) << lines[2];
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

// A file that cannot be written says why, as the runtime's error text followed by "Copying File",
// and the export ends there: nothing is offered and nothing says it is complete.
TEST_F(ExportFileNamesTest, AnExportThatCannotBeWrittenSaysWhyAndEndsThere) {
    auto ui = TestDriver::start([] {
        GLB.BATCHID = 7;
        ExportGLTrans();
    });
    for (const bool preview : {false, true}) {
        ui.check("?PreviewFile", preview).type("?ExportFilename", "no such folder/batch7.txt").press("?Proceed");
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().text, "No such file or directoryCopying File");
        EXPECT_EQ(ui.message().icon, Icon::None);
        ui.answer(1);
        EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    }
    EXPECT_TRUE(ui.display().offeredFiles().empty());
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(std::filesystem::exists(outputs.path() / "no such folder"));
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

// The ledger's own export handed to "Import Transactions" is read by the outside package's columns
// like any other file, its lines unchecked: none is refused, and the names in its account column are
// asked for.
TEST_F(ExportFileNamesTest, TheOutsideJournalImportReadsTheLedgersOwnExportLikeAnyOtherFile) {
    for (const bool generic : {false, true}) {
        const auto file = userFile(generic ? "generic.txt" : "full.txt", "\r\n" + batchExportText(7, generic));
        auto ui = TestDriver::start([] {
            GLB.BATCHID = 7;
            ImportGLTrans();
        });
        ui.press("?ImportOutside");
        if (ui.showsMessage()) ui.answer("&New File");  // the file of the run before
        ui.answerFile(file.string());
        ASSERT_EQ(ui.title(), "Specify a valid GL Account") << generic;
        ui.press("?CancelButton");
        EXPECT_EQ(ui.title(), "Import GL Transactions");
        EXPECT_EQ(ui.rowCount("?ImportList"), 0);
        for (const auto& shown : ui.shownOverTime()) EXPECT_NE(shown.title, "Errors Were Encountered");
        ui.press("?Close");
        ASSERT_TRUE(ui.finished());
    }
}

}  // namespace
