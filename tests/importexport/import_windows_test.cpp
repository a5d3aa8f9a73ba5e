// The import and export windows as a user drives them: a source made in the source form, a preview
// with refused lines, the import into the batch; the built-in source; the outside package's journal
// with the account question; the conversion table; the export window; and the batch desk's buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/glbatch.h"
#include "importexport/account_conversion.h"
#include "importexport/batch_export_text.h"
#include "importexport/import_source.h"
#include "importexport/importexport_procedures.h"
#include "pdf/library_document.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/records/write_fault.h"
#include "runtime/values/text.h"
#include "suite/records/jobcost.h"
#include "suite/records/payroll.h"
#include "support/ledger_company.h"
#include "support/other_station.h"
#include "tests/importexport/import_fixture.h"

namespace {

using namespace qrv;
using qrvtest::ImportTest;

TestDriver importInto(uint16_t batch) {
    return TestDriver::start([batch] {
        GLB.BATCHID = batch;
        ImportGLTrans();
    });
}

// The account conversion table, its outside export file the one given.
TestDriver conversionTableOn(const std::filesystem::path& file) {
    return TestDriver::start([file] {
        ensureBuiltInSources();
        JCL = *outsideSource();
        JCL.NameTo = file.string();
        BrowseAccountConversion();
    });
}

std::optional<JCLIMITSRecord> sourceNamed(const std::string& name) {
    LocalRecord<JCLIMITSRecord> row;
    row.file().setRecordOrder();
    while (row.file().tryNext() == 0)
        if (clip(row.rec.ReportTitle.str()) == name) return row.rec;
    return std::nullopt;
}

std::map<std::string, std::string> conversionTable() {
    std::map<std::string, std::string> table;
    LocalRecord<PRTIMXRecord> row;
    row.file().setRecordOrder();
    while (row.file().tryNext() == 0)
        if (row.rec.PRLIMITID == kConversionLimitId)
            table[clip(row.rec.ImportCode.str())] = clip(row.rec.GLAccount.str());
    return table;
}

class ImportWindowsTest : public ImportTest {};

// Waits for another station's lock are counted on every connection the tests open.
[[maybe_unused]] const bool lockWaitsCounted = (qrvtest::countLockWaits(), true);

// The built-in source of this edition reads the file.
void pointBuiltInSourceAt(const std::filesystem::path& file) {
    LocalRecord<JCLIMITSRecord> row;
    row.rec.REPORT = kTextImportKind;
    row.file().setAt("KEYREPORT");
    ASSERT_EQ(row.file().tryNext(), 0);
    row.rec.NameFrom = file.string();
    ASSERT_EQ(row.file().tryUpdate(), 0);
}

TEST_F(ImportWindowsTest, ASourceMadeInTheFormPreviewsRefusesAndImportsIntoTheBatch) {
    const auto file =
        userFile("hours.txt", "Period,Account,Amount\r\n1,6000,25.00\r\n1,7777,5.00\r\n1,1010,-25.00\r\n");
    auto ui = importInto(7);
    EXPECT_EQ(ui.title(), "Import GL Transactions");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 1);
    EXPECT_EQ(ui.cell("?Browse:1", 1, 1), "*Transactions Exported from Quorvel");
    EXPECT_FALSE(ui.enabled("?Import"));

    ui.press("?Insert");
    EXPECT_EQ(ui.title(), "Adding a GL Transaction Import Source  (New)");
    ui.type("?JCL:ReportTitle", "Timesheets");
    ui.choose("?JCL:JOBTO", "MM/DD/YYYY");
    ui.check("?JCL:SKIP", true);
    ui.type("?JCL:NameFrom", file.string());
    for (const char* item : {"Fiscal Period", "GL Account", "Amount"}) {
        ui.press("?ItemInsert");
        EXPECT_EQ(ui.title(), "Changing an Import Item");
        EXPECT_FALSE(ui.visible("?FQLENGTH"));
        ui.choose("?FQFIELD", item);
        ui.press("?OK");
    }
    ui.press("?ItemInsert").press("?Cancel");  // nothing added
    EXPECT_EQ(ui.rowCount("?List"), 3);
    EXPECT_EQ(ui.row("?List", 2), (std::vector<std::string>{"2", "GL Account"}));
    ui.press("?OK");
    const std::optional<JCLIMITSRecord> saved = sourceNamed("Timesheets");
    ASSERT_TRUE(saved);
    EXPECT_EQ(clip(saved->Layout.str()), "F00G00A00");
    EXPECT_EQ(saved->SKIP, 1);
    EXPECT_EQ(clip(saved->REPORT.str()), "GL Transaction Import");

    ASSERT_EQ(ui.rowCount("?Browse:1"), 2);
    ui.pick("?Browse:1", 2);
    ui.press("?Preview");
    EXPECT_EQ(ui.title(), "Errors Were Encountered");
    EXPECT_EQ(ui.row("?List", 1), (std::vector<std::string>{"3", "Account: 7777 Not Found"}));
    ui.press("?Proceed");
    ASSERT_EQ(ui.rowCount("?ImportList"), 2);
    EXPECT_EQ(ui.row("?ImportList", 2), (std::vector<std::string>{"1", "1010", "-25.00"}));
    EXPECT_FALSE(ui.enabled("?Preview"));
    ui.press("?Import");
    EXPECT_EQ(ui.message().title, "Process Complete");
    EXPECT_EQ(ui.message().icon, Icon::None);
    EXPECT_EQ(ui.message().text,
              "The import process has been completed, transactions now|appear in the GL Transaction "
              "Batch processing program,|and are ready for proof listing, editing and posting.");
    ui.answer(1);
    ASSERT_TRUE(ui.finished());
    const auto written = entries(7);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(lineSummary(written[0].GROUPID), (std::vector<std::string>{"6000 D 25.00", "1010 C 25.00"}));
}

TEST_F(ImportWindowsTest, TheBuiltInSourceKeepsItsLayoutAndAMissingFileMayBeChosenAgain) {
    {
        LocalRecord<GLTRANSGROUPRecord> g;  // a batch line to export, as the built-in source reads it back
        g.rec.BATCHID = "9";
        ASSERT_EQ(g.file().tryInsert(), 0);
        for (const char* side : {"C", "D"}) {  // an entry of two lines
            LocalRecord<GLTRANSBRecord> l;
            l.rec.GROUPID = g.rec.GROUPID;
            l.rec.FISCALPERIOD = 2;
            l.rec.AccountNumber = side[0] == 'C' ? "6000" : "1010";
            l.rec.AMOUNT = Decimal::fromString("12.34");
            l.rec.CREDITDEBIT = side;
            l.rec.CheckNo = "CHK-0000012345";  // 14 characters: the import keeps 10
            ASSERT_EQ(l.file().tryInsert(), 0);
        }
    }
    const auto exported = userFile("batch9.txt", batchExportText(9, false));
    auto ui = importInto(7);
    ui.press("?Delete");
    EXPECT_EQ(ui.message().title, "Cannot Delete");
    EXPECT_EQ(ui.message().text, "This Import Type cannot be deleted.");
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer(1);
    ui.press("?Change");
    EXPECT_EQ(ui.title(), "Changing a GL Transaction Import Source  (*Transactions Exported from Quorvel)");
    EXPECT_FALSE(ui.enabled("?JCL:ReportTitle"));
    EXPECT_FALSE(ui.enabled("?ItemInsert"));
    EXPECT_EQ(ui.rowCount("?List"), 14);
    ui.type("?JCL:NameFrom", (outputs.path() / "gone.txt").string());
    ui.press("?OK");

    ui.press("?Preview");
    EXPECT_EQ(ui.message().title, "Select New Filename");
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer("&Yes");
    EXPECT_EQ(ui.dialog().file.title, "Select An Import File");
    ui.answerFile(exported.string());
    ASSERT_EQ(ui.title(), "Import GL Transactions");  // no line refused
    ASSERT_EQ(ui.rowCount("?ImportList"), 2);
    EXPECT_EQ(ui.cell("?ImportList", 1, 2), "FEB24");
    const std::vector<std::string> first = ui.row("?ImportList", 1);
    EXPECT_NE(std::find(first.begin(), first.end(), "CHK-000001"), first.end());
    EXPECT_EQ(clip(sourceNamed("*Transactions Exported from Quorvel")->NameFrom.str()), exported.string());
    ui.press("?Close");
    ASSERT_TRUE(ui.finished());
    EXPECT_TRUE(entries(7).empty());  // nothing is written without Import
}

// Opened beside another station's write (a long posting) the window shows no source yet: Change and
// Delete then wait their turn as a save does, and once the write is over act on the built-in
// source, now listed; a write that outlasts the wait is told with the framing warning, as a save's.
TEST_F(ImportWindowsTest, ChangeAndDeleteBesideAnotherStationsWriteWaitTheirTurn) {
    struct Case {
        const char* button;
        bool freed;  // the other station ends its write while the button waits
        const char* title;  // of the form or the message that follows
    };
    for (const Case& c :
         {Case{"?Change", true, "Changing a GL Transaction Import Source  (*Transactions Exported from Quorvel)"},
          Case{"?Delete", true, "Cannot Delete"}, Case{"?Change", false, "Transaction Framing Error"}}) {
        SCOPED_TRACE(std::string(c.button) + (c.freed ? " freed" : " held"));
        {
            LocalRecord<JCLIMITSRecord> row;  // no source on file yet
            row.file().setRecordOrder();
            while (row.file().tryNext() == 0) ASSERT_EQ(row.file().tryDeleteRecord(), 0);
        }
        qrvtest::OtherStation other(databasePath(Store::Company));
        ASSERT_TRUE(other.holds());
        auto ui = importInto(7);
        EXPECT_EQ(ui.rowCount("?Browse:1"), 0);
        if (c.freed) {
            qrvtest::LetGoWhenWaitedFor posting(other);
            ui.press(c.button);
            EXPECT_EQ(posting.finish(), qrvtest::OtherStation::kLetGoOnWord) << "the button did not wait";
        } else {
            ui.press(c.button);  // waits as long as a save waits, and is refused
        }
        ASSERT_TRUE(ui.showsMessage() || ui.title() != "Import GL Transactions") << "nothing was done";
        if (ui.showsMessage()) {
            EXPECT_EQ(ui.message().title, c.title);
            ui.answer(1);
        } else {
            EXPECT_EQ(ui.title(), c.title);
            ui.press("?Cancel");
        }
        if (c.freed) EXPECT_EQ(ui.rowCount("?Browse:1"), 1);
        else EXPECT_EQ(other.letGo(), qrvtest::OtherStation::kLetGoOnWord);
        ui.press("?Close");
        EXPECT_TRUE(ui.finished());
    }
}

// The form passes over a "###" cell and takes the next cell whatever it holds: here a second "###",
// read as the check number; saved, the layout holds every column the form showed.
TEST_F(ImportWindowsTest, TheFormPassesOverAnEndCellAndTakesTheCellAfterIt) {
    ensureBuiltInSources();
    {
        LocalRecord<JCLIMITSRecord> row;
        row.rec.REPORT = kTextImportKind;
        row.rec.ReportTitle = "Ends early";
        row.rec.PRINTORDER = "F";
        row.rec.Layout = "F03S10######D08";
        ASSERT_EQ(row.file().tryInsert(), 0);
    }
    auto ui = importInto(7);
    ui.pick("?Browse:1", 2);
    EXPECT_EQ(ui.control("?ImportList").listColumns().size(), 2u);  // the import stops at the first "###"
    ui.press("?Change");
    ASSERT_EQ(ui.rowCount("?List"), 4);
    EXPECT_EQ(ui.row("?List", 1), (std::vector<std::string>{"1", "Fiscal Period", "3", "1"}));
    EXPECT_EQ(ui.row("?List", 2), (std::vector<std::string>{"2", "Description", "10", "4"}));
    EXPECT_EQ(ui.row("?List", 3), (std::vector<std::string>{"3", "Check Number", "0", "14"}));
    EXPECT_EQ(ui.row("?List", 4), (std::vector<std::string>{"4", "Date", "8", "14"}));
    ui.press("?OK");
    EXPECT_EQ(clip(sourceNamed("Ends early")->Layout.str()), "F03S10#00D08");
    ui.press("?Close");
    ASSERT_TRUE(ui.finished());
}

TEST_F(ImportWindowsTest, CancelInTheErrorWindowLeavesNothingToImport) {
    ensureBuiltInSources();
    const auto file = userFile("bad.txt", "1,\"G/J\", 1/ 5/2024,\"7777\",\"\",\"\",\"\",\"\",\"x\",\"\",0,5,D\r\n");
    pointBuiltInSourceAt(file);
    auto ui = importInto(7);
    ui.press("?Preview");
    ASSERT_EQ(ui.title(), "Errors Were Encountered");
    ui.press("?Cancel");
    EXPECT_EQ(ui.rowCount("?ImportList"), 0);
    EXPECT_TRUE(ui.enabled("?Preview"));
    EXPECT_FALSE(ui.enabled("?Import"));
    ui.press("?Close");
    ASSERT_TRUE(ui.finished());
}

// A preview's lines stay for Import when another source is highlighted, or one is changed in its
// form: only their columns follow the highlighted source's layout.
TEST_F(ImportWindowsTest, HighlightingAnotherSourceKeepsThePreviewedLinesForImport) {
    ensureBuiltInSources();
    const auto file = userFile("hours.txt", "1,6000,25.00\r\n1,1010,-25.00\r\n");
    for (const auto& [title, layout] : {std::pair{"Hours", "F00G00A00"}, std::pair{"Mileage", "F00A00"}}) {
        LocalRecord<JCLIMITSRecord> row;
        row.rec.REPORT = kTextImportKind;
        row.rec.ReportTitle = title;
        row.rec.PRINTORDER = "C";
        row.rec.JOBTO = "MM/DD/YYYY";
        row.rec.Layout = layout;
        row.rec.NameFrom = file.string();
        ASSERT_EQ(row.file().tryInsert(), 0);
    }
    auto ui = importInto(7);
    ui.pick("?Browse:1", 2);
    ui.press("?Preview");
    ASSERT_EQ(ui.rowCount("?ImportList"), 2);

    ui.pick("?Browse:1", 3);
    EXPECT_EQ(ui.control("?ImportList").listColumns().size(), 2u);
    EXPECT_EQ(ui.rowCount("?ImportList"), 2);
    EXPECT_TRUE(ui.enabled("?Import"));
    EXPECT_FALSE(ui.enabled("?Preview"));
    ui.press("?Change").press("?OK");
    EXPECT_EQ(ui.rowCount("?ImportList"), 2);
    EXPECT_TRUE(ui.enabled("?Import"));
    EXPECT_FALSE(ui.enabled("?Preview"));

    ui.press("?Import");
    EXPECT_EQ(ui.message().title, "Process Complete");
    ui.answer(1);
    ASSERT_TRUE(ui.finished());
    const auto written = entries(7);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(lineSummary(written[0].GROUPID), (std::vector<std::string>{"6000 D 25.00", "1010 C 25.00"}));
}

// The error list keeps a reason in 50 characters.
TEST_F(ImportWindowsTest, TheErrorWindowListsEachReasonInFiftyCharacters) {
    ensureBuiltInSources();
    const auto file = userFile("fuel.txt",
                               "1,\"JAN24\",\"G/J\",01/10/2024,\"6000\",\"\",\"\",\"EQ1\",\"FUEL\",\"Diesel\","
                               "\"\",0,5,D\r\n");
    pointBuiltInSourceAt(file);
    auto ui = importInto(7);
    ui.press("?Preview");
    ASSERT_EQ(ui.title(), "Errors Were Encountered");
    // "Incorrect control account for Category FUEL on Equipment EQ1", cut
    EXPECT_EQ(ui.row("?List", 1),
              (std::vector<std::string>{"1", "Incorrect control account for Category FUEL on Equ"}));
    ui.press("?Cancel").press("?Close");
    ASSERT_TRUE(ui.finished());
}

TEST_F(ImportWindowsTest, TheOutsideJournalAsksForAnUnknownNameAndRemembersTheAnswer) {
    addConversionRow("Checking", "1010");
    const auto file = userFile("journal.csv",
                               "Trans #,Type,Date,Num,Name,Memo,Account,Debit,Credit\n"
                               "4,Check,01/09/2024,1001,Acme,Paper,Office Costs,80.00,\n"
                               ",,,,,,Checking,,80.00\n");
    auto ui = importInto(7);
    ui.press("?ImportOutside");
    EXPECT_EQ(ui.dialog().file.title, "Select a QuickBooks Export Text File");
    ui.answerFile(file.string());
    EXPECT_EQ(ui.title(), "Specify a valid GL Account");
    EXPECT_EQ(ui.text("?TransferAccount"), "Office Costs");
    EXPECT_TRUE(ui.checked("?AddToTable"));
    ui.type("?ReturnAccount", "6000");
    EXPECT_EQ(ui.text("?AccountDescription"), "Account 6000");
    ui.press("?OKButton");
    EXPECT_EQ(ui.title(), "Import GL Transactions");
    EXPECT_FALSE(ui.enabled("?Browse:1"));
    ASSERT_EQ(ui.rowCount("?ImportList"), 2);
    EXPECT_EQ(ui.row("?ImportList", 2), (std::vector<std::string>{"1", "JAN24", "1/ 9/24", "1010", "", "", "-80.00"}));
    ui.press("?Import").answer(1);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(conversionTable()["Office Costs"], "6000");
    const auto written = entries(7);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(lineSummary(written[0].GROUPID), (std::vector<std::string>{"6000 D 80.00", "1010 C 80.00"}));
}

// A file without lines, or one that cannot be read (here a folder), gives an empty preview and no
// message: Preview stays at hand and Import is not offered. So with the outside package's journal.
TEST_F(ImportWindowsTest, AnEmptyOrUnreadableFileLeavesThePreviewEmptyWithoutAWord) {
    ensureBuiltInSources();
    const auto empty = userFile("empty.txt", "");
    const auto unreadable = outputs.path() / "a folder";
    std::filesystem::create_directory(unreadable);
    for (const std::filesystem::path& file : {empty, unreadable}) {
        SCOPED_TRACE(file.filename().string());
        pointBuiltInSourceAt(file);
        auto ui = importInto(7);
        ui.press("?Preview");
        EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
        EXPECT_EQ(ui.title(), "Import GL Transactions");
        EXPECT_EQ(ui.rowCount("?ImportList"), 0);
        EXPECT_TRUE(ui.enabled("?Preview"));
        EXPECT_FALSE(ui.enabled("?Import"));

        ui.press("?ImportOutside");
        if (ui.showsMessage()) ui.answer("&New File");  // the file of the run before
        ui.answerFile(file.string());
        EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
        EXPECT_EQ(ui.rowCount("?ImportList"), 0);
        EXPECT_FALSE(ui.enabled("?Import"));
        ui.press("?Close");
        ASSERT_TRUE(ui.finished());
    }
}

// The outside package's lines are not checked against the files: a name the table converts to an
// account that is not on file is listed and imported as it stands, with no error window.
TEST_F(ImportWindowsTest, TheOutsideJournalsLinesAreNotChecked) {
    addConversionRow("Checking", "1010");
    addConversionRow("Old Costs", "7777");
    const auto file = userFile("journal.csv",
                               "Trans #,Type,Date,Num,Name,Memo,Account,Debit,Credit\n"
                               "4,Check,01/09/2024,1001,Acme,Paper,Old Costs,80.00,\n"
                               ",,,,,,Checking,,80.00\n");
    auto ui = importInto(7);
    ui.press("?ImportOutside");
    ui.answerFile(file.string());
    EXPECT_EQ(ui.title(), "Import GL Transactions");
    ASSERT_EQ(ui.rowCount("?ImportList"), 2);
    EXPECT_EQ(ui.cell("?ImportList", 1, 4), "7777");
    ui.press("?Import").answer(1);
    ASSERT_TRUE(ui.finished());
    const auto written = entries(7);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(lineSummary(written[0].GROUPID), (std::vector<std::string>{"7777 D 80.00", "1010 C 80.00"}));
}

// A conversion file that cannot be read gives no names and no message; the rows left without an
// account are removed all the same.
TEST_F(ImportWindowsTest, AConversionFileThatCannotBeReadStillRemovesTheRowsLeftBlank) {
    addConversionRow("Checking", "1010");
    addConversionRow("Old Name", "");
    const auto unreadable = outputs.path() / "a folder";
    std::filesystem::create_directory(unreadable);
    auto ui = conversionTableOn(unreadable);
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(ui.title(), "Account Conversion Table");
    EXPECT_EQ(ui.rowCount("?Browse:1"), 1);
    EXPECT_EQ(conversionTable(), (std::map<std::string, std::string>{{"Checking", "1010"}}));
    ui.press("?Close");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;  // no row is left without an account
    ASSERT_TRUE(ui.finished());
}

// Close keeps the file name in the outside package's row; a row that cannot be written is not
// reported, and the window closes all the same.
// A file chosen in place of a missing one whose name cannot be kept in the source says so in a
// plain box (the file error's text and step, no caption, no icon); the preview goes on with it.
TEST_F(ImportWindowsTest, AChosenFileNameThatCannotBeKeptIsSaidInAPlainBox) {
    const auto exported = userFile("batch9.txt", batchExportText(9, false));
    auto ui = importInto(7);
    ui.press("?Change");
    ui.type("?JCL:NameFrom", (outputs.path() / "gone.txt").string());
    ui.press("?OK");
    ui.press("?Preview");
    ASSERT_EQ(ui.message().title, "Select New Filename");
    ui.answer("&Yes");
    failWriteAfter(0);
    ui.answerFile(exported.string());
    failWriteAfter(-1);
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_NE(ui.message().text.find(" Saving JCLimits"), std::string::npos) << ui.message().text;
    EXPECT_EQ(ui.message().title, "");
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer(1);
    while (ui.showsMessage()) ui.answer(1);
    ui.press("?Close");
    ASSERT_TRUE(ui.finished());
}

TEST_F(ImportWindowsTest, TheConversionTableClosesWithoutAWordWhenItsFileNameCannotBeKept) {
    addConversionRow("Checking", "1010");
    auto ui = conversionTableOn(outputs.path() / "journal.csv");
    ui.type("?JCL:NameTo", (outputs.path() / "other.csv").string());
    failWriteAfter(0);
    ui.press("?Close");
    failWriteAfter(-1);
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(clip(outsideSource()->NameTo.str()), "");  // the name it had
}

TEST_F(ImportWindowsTest, TheConversionTableCollectsTheFilesNamesAndSettlesThoseLeftBlank) {
    addConversionRow("Checking", "1010");
    addConversionRow("Old Name", "");
    const auto file = userFile("journal.csv",
                               "Trans #,Type,Date,Num,Name,Memo,Account,Debit,Credit\n"
                               "4,Check,01/09/2024,1001,Acme,\"Paper, \"\"A4\"\"\",Office Costs,80.00,\n"
                               ",,,,,,Checking,,80.00\n"
                               "5,Check,01/09/2024,1002,Acme,,Fuel,10.00,\n");
    auto ui = conversionTableOn(file);
    EXPECT_EQ(ui.title(), "Account Conversion Table");
    EXPECT_EQ(conversionTable(),
              (std::map<std::string, std::string>{{"Checking", "1010"}, {"Fuel", ""}, {"Office Costs", ""}}));
    ASSERT_EQ(ui.rowCount("?Browse:1"), 3);
    EXPECT_EQ(ui.row("?Browse:1", 1), (std::vector<std::string>{"Checking", "1010", "Account 1010"}));
    ui.pick("?Browse:1", 3);
    ui.press("?Change:3");
    EXPECT_EQ(ui.text("?PRTX:ImportCode"), "Office Costs");
    // "Translates to:" stands as a prompt before the account, in no group.
    EXPECT_EQ(ui.control("?PROMPT3").kind(), ControlKind::Prompt);
    EXPECT_EQ(ui.text("?PROMPT3"), "Translates to:");
    for (const auto& c : ui.window().controls()) EXPECT_NE(c->kind(), ControlKind::Group) << c->equate();
    ui.type("?PRTX:GLAccount", "6000");
    ui.press("?OK");
    ui.press("?Close");
    EXPECT_EQ(ui.message().title, "Use Missing Accounts?");
    ui.answer("&Yes");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(conversionTable(),
              (std::map<std::string, std::string>{{"Checking", "1010"}, {"Fuel", "9999"}, {"Office Costs", "6000"}}));
    EXPECT_EQ(clip(outsideSource()->NameTo.str()), file.string());
}

TEST_F(ImportWindowsTest, TheExportWindowWritesTheBatchWhereTheUserSaysAndNowhereElse) {
    qrvtest::seedEntry({.batch = 7,
                        .period = 1,
                        .date = makeDate(1, 9, 2024),
                        .lines = {{"6000", 'D', "10.00", "Paper"}, {"1010", 'C', "10.00", "Paper"}}});
    std::vector<std::vector<std::string>> started;
    setProgramStarter([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return 0;
    });
    const auto target = outputs.path() / "batch7.txt";
    auto ui = TestDriver::start([] {
        GLB.BATCHID = 7;
        ExportGLTrans();
    });
    EXPECT_EQ(ui.title(), "General Ledger Batch Export");
    EXPECT_TRUE(ui.checked("?PreviewFile"));
    ui.press("?Proceed");  // no name: the entry takes the focus
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(ui.focusedEquate(), "?ExportFilename");
    ui.type("?ExportFilename", (folder.path() / "company.sqlite").string()).press("?Proceed");
    EXPECT_NE(ui.message().text.find("cannot be written"), std::string::npos);
    ui.answer(1);
    ui.check("?PreviewFile", false).type("?ExportFilename", target.string()).press("?Proceed");
    EXPECT_EQ(ui.message().text, "Export Process Complete");
    EXPECT_EQ(ui.message().title, "");
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer(1);
    EXPECT_EQ(fileText(target), batchExportText(7, false));
    EXPECT_EQ(fileText(target).substr(0, 24), "1,\"JAN24\",\"G/J\", 1/ 9/20");
    ui.check("?PreviewFile", true).press("?Proceed");
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", target.string()}}));
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    setProgramStarter({});
}

TEST_F(ImportWindowsTest, TheBatchDesksButtonsOpenTheImportAndTheExport) {
    qrvtest::seedEntry({.batch = 7,
                        .period = 1,
                        .date = makeDate(1, 9, 2024),
                        .lines = {{"6000", 'D', "10.00"}, {"1010", 'C', "10.00"}}});
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.pick("?BROWSE:1", 1);
    ui.press("?EXPORT");
    EXPECT_EQ(ui.title(), "General Ledger Batch Export");
    ui.press("?Cancel");
    ui.press("?IMPORT");
    EXPECT_EQ(ui.title(), "Import GL Transactions");
    ui.press("?Close");
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
    ui.press("?CLOSE");
    ASSERT_TRUE(ui.finished());
}

}  // namespace
