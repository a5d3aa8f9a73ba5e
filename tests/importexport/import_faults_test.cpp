// What an import must not write as it stands: a negative amount on a debit line, a line without an
// amount, an entry whose debits and credits differ; files whose lines end in CR, LF or CR LF; the
// built-in sources added whole or not at all.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "importexport/import_batch_writer.h"
#include "importexport/import_file_reading.h"
#include "importexport/import_line_conversion.h"
#include "importexport/import_source.h"
#include "data/glbatch.h"
#include "importexport/importexport_procedures.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/records/write_fault.h"
#include "support/write_faults.h"
#include "tests/importexport/import_fixture.h"

namespace {

using namespace qrv;
using qrvtest::ImportTest;

// Period, account, amount and side.
ImportSource sideSource() {
    ImportSource s;
    s.cells = readLayoutCells("F00G00A00C00");
    s.dateFormat = "MM/DD/YYYY";
    return s;
}

std::vector<std::string> errorTexts(const ImportReading& r) {
    std::vector<std::string> out;
    for (const ImportError& e : r.errors) out.push_back(std::to_string(e.fileLine) + ": " + e.description);
    return out;
}

int sourceRows() {
    LocalRecord<JCLIMITSRecord> row;
    row.file().setRecordOrder();
    int n = 0;
    while (row.file().tryNext() == 0) ++n;
    return n;
}

class ImportFaultsTest : public ImportTest {};

TEST_F(ImportFaultsTest, LinesEndAtCrLfOrBothAndEachCounts) {
    // line 1 LF, line 2 CR, line 3 CR LF, line 4 blank (CR), line 5 a bad account (LF), line 6 CR at the end
    const std::string text = "1,6000,5.00,D\n1,1010,5.00,C\r1,6000,2.00,D\r\n\r1,7777,1.00,C\n1,1010,2.00,C\r";
    ImportReading reading;
    ASSERT_TRUE(readImportFile(userFile("ends.csv", text), sideSource(), reading).ok());
    EXPECT_EQ(errorTexts(reading), std::vector<std::string>{"5: Account: 7777 Not Found"});
    ASSERT_EQ(reading.lines.size(), 4u);
    EXPECT_EQ(reading.lines[1].glAccount, "1010");
    EXPECT_EQ(reading.lines[2].fileLine, 3u);
    EXPECT_EQ(reading.lines[3].fileLine, 6u);
    EXPECT_EQ(reading.lines[3].creditDebit, "C");
}

TEST_F(ImportFaultsTest, ALineWithoutAnAmountOrWithANegativeDebitIsRefused) {
    struct Case {
        const char* line;
        const char* refusal;  // "" when accepted
    };
    const Case cases[] = {
        {"1,6000,,D", "No Amount"},
        {"1,6000,  ,", "No Amount"},
        {"1,6000,0,D", ""},
        {"1,6000,-5.00,D", "Negative amount -5.00 marked as a Debit"},
        {"1,6000,(5.00),D", "Negative amount -5.00 marked as a Debit"},
        {"1,6000,-5.00,C", ""},  // a credit written with its sign
        {"1,6000,-5.00,", ""},  // no side: the sign gives it
        {"1,6000,5.00,C", ""},
    };
    std::string text;
    for (const Case& c : cases) text += std::string(c.line) + "\n";
    ImportReading reading;
    ASSERT_TRUE(readImportFile(userFile("sides.csv", text), sideSource(), reading).ok());
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(cases); ++i)
        if (*cases[i].refusal) expected.push_back(std::to_string(i + 1) + ": " + cases[i].refusal);
    EXPECT_EQ(errorTexts(reading), expected);
    // In debit and credit columns a negative debit is refused as well.
    ImportSource columns = sideSource();
    columns.cells = readLayoutCells("F00G00d00c00");
    ASSERT_TRUE(readImportFile(userFile("columns.csv", "1,6000,-3,\n1,6000,,-3\n"), columns, reading).ok());
    EXPECT_EQ(errorTexts(reading), std::vector<std::string>{"1: Negative Debit amount -3.00"});
}

TEST_F(ImportFaultsTest, AnEntryOutOfBalanceIsRefusedWithItsLinesAndNamedByItsFirstLine) {
    const std::string text =
        "2,6000,5.00,D\n"  // period 2: balanced
        "1,6000,5.00,D\n"  // period 1: out by 5.00 once line 4 is refused
        "2,1010,5.00,C\n"
        "1,7777,5.00,C\n"
        "1,1010,0,C\n";
    ImportReading reading;
    ASSERT_TRUE(readImportFile(userFile("entries.csv", text), sideSource(), reading).ok());
    refuseUnbalancedEntries(reading);
    EXPECT_EQ(errorTexts(reading), (std::vector<std::string>{"2: Entry of period 1, G/J out of balance by 5.00",
                                                             "4: Account: 7777 Not Found"}));
    ASSERT_EQ(reading.entries.size(), 1u);
    EXPECT_EQ(reading.entries[0].fiscalPeriod, 2);
    ASSERT_EQ(reading.lines.size(), 2u);
    EXPECT_EQ(reading.lines[1].fileLine, 3u);
    EXPECT_EQ(reading.lines[1].entry, 0u);
}

TEST_F(ImportFaultsTest, TheWriterRefusesANegativeDebitAndWritesNothing) {
    ImportReading reading;
    reading.entries.push_back({1, "G/J", "JAN24", 0, makeDate(1, 10, 2024)});
    for (const char* amount : {"-5.00", "-5.00"}) {
        ImportLine l;
        l.fileLine = static_cast<uint32_t>(reading.lines.size() + 1);
        l.fiscalPeriod = 1;
        l.journalId = "G/J";
        l.glAccount = reading.lines.empty() ? "6000" : "1010";
        l.amount = Decimal::fromString(amount);
        l.creditDebit = reading.lines.empty() ? "D" : "C";
        reading.lines.push_back(l);
    }
    const auto before = qrvtest::companyContents();
    const Result written = writeImportBatch(7, reading);
    ASSERT_TRUE(written.failed());
    EXPECT_EQ(written.message(), "Line 1: Negative amount -5.00 marked as a Debit.|Nothing was imported.");
    EXPECT_EQ(qrvtest::companyContents(), before);
}

// A file with CR line ends, as the window lists and writes it: what the preview shows is written.
TEST_F(ImportFaultsTest, ThePreviewShowsWhatIsWrittenAndNamesWhatIsNot) {
    const auto file = userFile("cr.csv", "1,6000,5.00,D\r1,1010,-5.00,C\r2,6000,-5.00,D\r2,1010,5.00,C\r");
    LocalRecord<JCLIMITSRecord> row;
    ASSERT_EQ(row.file().tryPrimeAutoInc(), 0);
    row.rec.REPORT = kTextImportKind;
    row.rec.ReportTitle = "Signed";
    row.rec.Layout = "F00G00A00C00";
    row.rec.PRINTORDER = "C";
    row.rec.JOBTO = "MM/DD/YYYY";
    row.rec.NameFrom = file.string();
    ASSERT_EQ(row.file().tryInsert(), 0);
    auto ui = TestDriver::start([] {
        GLB.BATCHID = 7;
        ImportGLTrans();
    });
    ASSERT_EQ(ui.rowCount("?Browse:1"), 2);
    ui.pick("?Browse:1", 2).press("?Preview");
    ASSERT_EQ(ui.title(), "Errors Were Encountered");
    EXPECT_EQ(ui.rowCount("?List"), 2);
    EXPECT_EQ(ui.row("?List", 1), (std::vector<std::string>{"3", "Negative amount -5.00 marked as a Debit"}));
    EXPECT_EQ(ui.row("?List", 2), (std::vector<std::string>{"4", "Entry of period 2, G/J out of balance by 5.00"}));
    ui.press("?Proceed");
    ASSERT_EQ(ui.rowCount("?ImportList"), 2);
    EXPECT_EQ(ui.row("?ImportList", 2), (std::vector<std::string>{"1", "1010", "-5.00", "C"}));
    ui.press("?Import");
    EXPECT_EQ(ui.message().title, "Process Complete");
    ui.answer(1);
    ASSERT_TRUE(ui.finished());
    const auto written = entries(7);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(lineSummary(written[0].GROUPID), (std::vector<std::string>{"6000 D 5.00", "1010 C 5.00"}));
}

// The import reads the file again as it writes: a file changed after its preview writes nothing.
TEST_F(ImportFaultsTest, AFileChangedSinceItsPreviewIsNotImported) {
    const auto file = userFile("signed.csv", "1,6000,5.00,D\n1,1010,5.00,C\n");
    ImportPreview preview;
    ASSERT_TRUE(previewImportFile(file, sideSource(), preview).ok());
    ASSERT_EQ(preview.shown.size(), 2u);
    userFile("signed.csv", "1,6000,50.00,D\n1,1010,50.00,C\n");
    const auto before = qrvtest::companyContents();
    const Result written = writeImportFile(7, file, sideSource(), preview);
    ASSERT_TRUE(written.failed());
    EXPECT_NE(written.message().find("changed since the preview; nothing was imported"), std::string::npos);
    EXPECT_EQ(qrvtest::companyContents(), before);
    ASSERT_TRUE(previewImportFile(file, sideSource(), preview).ok());
    ASSERT_TRUE(writeImportFile(7, file, sideSource(), preview).ok());
    const auto written2 = entries(7);
    ASSERT_EQ(written2.size(), 1u);
    EXPECT_EQ(lineSummary(written2[0].GROUPID), (std::vector<std::string>{"6000 D 50.00", "1010 C 50.00"}));
}

// The preview keeps the lines a list shows, not every line of a long file; all are imported.
TEST_F(ImportFaultsTest, ThePreviewKeepsTheLinesItShowsAndTheImportWritesThemAll) {
    std::string text;
    const size_t pairs = kShownImportLines;  // twice the lines a preview keeps
    for (size_t i = 0; i < pairs; ++i) text += "1,6000,1.25,D\n1,1010,1.25,C\n";
    const auto file = userFile("long.csv", text);
    ImportPreview preview;
    ASSERT_TRUE(previewImportFile(file, sideSource(), preview).ok());
    EXPECT_EQ(preview.shown.size(), kShownImportLines);
    EXPECT_EQ(preview.pass.accepted, 2 * pairs);
    EXPECT_EQ(preview.importable(), 2 * pairs);
    ASSERT_TRUE(writeImportFile(7, file, sideSource(), preview).ok());
    const auto written = entries(7);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].DEBITS.value(), Decimal::fromString("1250.00"));
    const auto stored = lines(written[0].GROUPID);
    ASSERT_EQ(stored.size(), 2 * pairs);
    EXPECT_EQ(stored.back().LINENO.value(), Decimal(static_cast<long long>(2 * pairs)));
    for (size_t i = 1; i < stored.size(); ++i) EXPECT_EQ(stored[i].RECORDID, stored[i - 1].RECORDID + 1);
}

TEST_F(ImportFaultsTest, TheBuiltInSourcesAreAddedTogetherOrNotAtAll) {
    bool added = false;
    // A write after the unit (a number hold let go) may fail too: the rows are then both in.
    const int writes = qrvtest::failEachWriteOf([&] { added = ensureBuiltInSources(); },
                                                [&] { EXPECT_EQ(sourceRows(), added ? 2 : 0); });
    EXPECT_GE(writes, 2);
    EXPECT_EQ(sourceRows(), 2);
}

TEST_F(ImportFaultsTest, NoSourceIsAddedWhenTheUnitCannotBegin) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath(Store::Company).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(ensureBuiltInSources());  // waits out the time-out
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(sourceRows(), 0);
    EXPECT_TRUE(ensureBuiltInSources());
    EXPECT_EQ(sourceRows(), 2);
}

}  // namespace

namespace {

// A number written plainly is read without the picture's de-formatting: the same value as that reading.
TEST(ImportNumbers, PlainNumbersReadAsTheDeformattedReadingReadsThem) {
    const std::vector<LayoutCell> cells = readLayoutCells("F00A00Q00");
    const ColumnCodes codes{false, "MM/DD/YYYY"};
    for (const char* text : {"5", "-5", "5.5", "-0.25", "007", "1234567890123.45", "0", "-0", "12.30", "3."}) {
        ImportLine plain, deformatted;
        const std::string t(text);
        ASSERT_FALSE(convertColumns({"12", t, t}, cells, codes, plain)) << text;
        ASSERT_FALSE(convertColumns({" 12", " " + t, " " + t}, cells, codes, deformatted)) << text;
        EXPECT_EQ(plain.fiscalPeriod, deformatted.fiscalPeriod) << text;
        EXPECT_EQ(plain.amount, deformatted.amount) << text;
        EXPECT_EQ(plain.amount.toString(), deformatted.amount.toString()) << text;
        EXPECT_EQ(plain.quantity.toString(), deformatted.quantity.toString()) << text;
    }
}

}  // namespace
