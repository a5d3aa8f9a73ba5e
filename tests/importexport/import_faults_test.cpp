// What an import writes and what it refuses: a line with blank amounts is a 0.00 line; a credit/debit
// mark decides a line's side whatever the amount's sign, and the preview shows what is written; an
// entry whose debits and credits differ is imported with the lines that pass; files whose lines end
// in CR, LF or CR LF; the built-in sources added whole or not at all.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "importexport/import_batch_writer.h"
#include "importexport/import_file_reading.h"
#include "importexport/import_line_conversion.h"
#include "importexport/import_line_side.h"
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

// A comma-separated source of the file, its dates MM/DD/YYYY.
void addCommaSource(const char* title, const char* layout, const std::filesystem::path& file) {
    LocalRecord<JCLIMITSRecord> row;
    ASSERT_EQ(row.file().tryPrimeAutoInc(), 0);
    row.rec.REPORT = kTextImportKind;
    row.rec.ReportTitle = title;
    row.rec.Layout = layout;
    row.rec.PRINTORDER = "C";
    row.rec.JOBTO = "MM/DD/YYYY";
    row.rec.NameFrom = file.string();
    ASSERT_EQ(row.file().tryInsert(), 0);
}

// The import window as the batch desk opens it for batch 7.
TestDriver importIntoBatch7() {
    return TestDriver::start([] {
        GLB.BATCHID = 7;
        ImportGLTrans();
    });
}

class ImportFaultsTest : public ImportTest {
protected:
    // Import pressed and its message answered: the entries batch 7 then holds.
    std::vector<GLTRANSGROUPRecord> importAndClose(TestDriver& ui) {
        ui.press("?Import");
        EXPECT_EQ(ui.message().title, "Process Complete");
        ui.answer(1);
        EXPECT_TRUE(ui.finished());
        return entries(7);
    }
};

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

TEST_F(ImportFaultsTest, ALineWithoutAnAmountIsAZeroDebitAndTheMarkDecidesTheSide) {
    struct Case {
        const char* line;
        const char* refusal;  // "" when accepted
        const char* written;  // the side and amount the batch gets
    };
    const Case cases[] = {
        {"1,6000,,D", "", "D 0.00"},       {"1,6000,  ,", "", "D 0.00"},  // blank amounts read 0
        {"1,6000,0,D", "", "D 0.00"},      {"1,6000,-5.00,D", "", "D 5.00"},  // the mark decides, for D as for C
        {"1,6000,(5.00),D", "", "D 5.00"}, {"1,6000,-5.00,C", "", "C 5.00"},  // a credit written with its sign
        {"1,6000,-5.00,", "", "C 5.00"},  // no side: the sign gives it
        {"1,6000,5.00,C", "", "C 5.00"},
    };
    std::string text;
    for (const Case& c : cases) text += std::string(c.line) + "\n";
    ImportReading reading;
    ASSERT_TRUE(readImportFile(userFile("sides.csv", text), sideSource(), reading).ok());
    std::vector<std::string> refused, written;
    for (size_t i = 0; i < std::size(cases); ++i)
        if (*cases[i].refusal) refused.push_back(std::to_string(i + 1) + ": " + cases[i].refusal);
        else written.push_back(cases[i].written);
    EXPECT_EQ(errorTexts(reading), refused);
    std::vector<std::string> sides;
    for (const ImportLine& l : reading.lines) {
        const ImportSide side = sideOf(l);
        sides.push_back(std::string(side.letter()) + " " + side.amount.toString(2));
    }
    EXPECT_EQ(sides, written);
    // In debit and credit columns a negative amount goes to its column's side, without its sign.
    ImportSource columns = sideSource();
    columns.cells = readLayoutCells("F00G00d00c00");
    ASSERT_TRUE(readImportFile(userFile("columns.csv", "1,6000,-3,\n1,6000,,-3\n"), columns, reading).ok());
    EXPECT_TRUE(reading.errors.empty());
    ASSERT_EQ(reading.lines.size(), 2u);
    EXPECT_FALSE(sideOf(reading.lines[0]).credit);
    EXPECT_TRUE(sideOf(reading.lines[1]).credit);
    EXPECT_EQ(sideOf(reading.lines[1]).amount, Decimal::fromString("3.00"));
}

// A line that fails its checks is left out; the other lines, and the entries they make, are
// imported whether or not their debits and credits agree.
TEST_F(ImportFaultsTest, AnEntryOutOfBalanceIsImportedWithTheLinesThatPass) {
    const std::string text =
        "2,6000,5.00,D\n"  // period 2: balanced
        "1,6000,5.00,D\n"  // period 1: out by 5.00 once line 4 is refused
        "2,1010,5.00,C\n"
        "1,7777,5.00,C\n"
        "1,1010,0,C\n";
    ImportReading reading;
    ASSERT_TRUE(readImportFile(userFile("entries.csv", text), sideSource(), reading).ok());
    EXPECT_EQ(errorTexts(reading), (std::vector<std::string>{"4: Account: 7777 Not Found"}));
    ASSERT_EQ(reading.entries.size(), 2u);
    ASSERT_EQ(reading.lines.size(), 4u);
    ASSERT_TRUE(writeImportBatch(7, reading).ok());
    const auto written = entries(7);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(lineSummary(written[0].GROUPID), (std::vector<std::string>{"6000 D 5.00", "1010 C 5.00"}));
    EXPECT_EQ(lineSummary(written[1].GROUPID), (std::vector<std::string>{"6000 D 5.00", "1010 C 0.00"}));
    EXPECT_EQ(written[1].DEBITS.value(), Decimal::fromString("5.00"));
    EXPECT_EQ(written[1].CREDITS.value(), Decimal::fromString("0.00"));
}

TEST_F(ImportFaultsTest, TheWriterWritesANegativeAmountMarkedDAsADebitOfItsSize) {
    ImportReading reading;
    reading.entries.push_back({1, "G/J", "JAN24", 0, makeDate(1, 10, 2024)});
    for (const char* amount : {"-5.00", "-5.00"}) {
        ImportLine l;
        l.fileLine = static_cast<uint32_t>(reading.lines.size() + 1);
        l.fiscalPeriod = 1;
        l.journalId = "G/J";
        l.glAccount = reading.lines.empty() ? "6000" : "1010";
        l.amount = Decimal::fromString(amount);
        l.quantity = Decimal::fromString("-2");
        l.creditDebit = reading.lines.empty() ? "D" : "C";
        reading.lines.push_back(l);
    }
    ASSERT_TRUE(writeImportBatch(7, reading).ok());
    const auto written = entries(7);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(lineSummary(written[0].GROUPID), (std::vector<std::string>{"6000 D 5.00", "1010 C 5.00"}));
    for (const GLTRANSBRecord& l : lines(written[0].GROUPID))
        EXPECT_EQ(l.SUBSIDIARYQUANTITY.value(), Decimal::fromString("2.00"));
}

// A file with CR line ends, as the window lists and writes it: the preview shows the figures as
// the file gives them (a negative amount marked C or D with its sign), the side rule writes them,
// a refused line is listed and left out, and the other lines are imported.
TEST_F(ImportFaultsTest, ThePreviewShowsTheFiguresAsReadAndTheLinesThatPassAreImported) {
    const auto file =
        userFile("cr.csv", "1,6000,5.00,D\r1,1010,-5.00,C\r2,6000,-5.00,D\r2,1010,5.00,C\r2,7777,1.00,C\r");
    addCommaSource("Signed", "F00G00A00C00", file);
    auto ui = importIntoBatch7();
    ASSERT_EQ(ui.rowCount("?Browse:1"), 2);
    ui.pick("?Browse:1", 2).press("?Preview");
    ASSERT_EQ(ui.title(), "Errors Were Encountered");
    ASSERT_EQ(ui.rowCount("?List"), 1);
    EXPECT_EQ(ui.row("?List", 1), (std::vector<std::string>{"5", "Account: 7777 Not Found"}));
    ui.press("?Proceed");
    ASSERT_EQ(ui.rowCount("?ImportList"), 4);
    EXPECT_EQ(ui.row("?ImportList", 2), (std::vector<std::string>{"1", "1010", "-5.00", "C"}));
    EXPECT_EQ(ui.row("?ImportList", 3), (std::vector<std::string>{"2", "6000", "-5.00", "D"}));
    const auto written = importAndClose(ui);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(lineSummary(written[0].GROUPID), (std::vector<std::string>{"6000 D 5.00", "1010 C 5.00"}));
    EXPECT_EQ(lineSummary(written[1].GROUPID), (std::vector<std::string>{"6000 D 5.00", "1010 C 5.00"}));
}

// One-sided files, imported as a user does it: a bank file of deposits only, and a payables entry
// of one line. Nothing is refused; each entry holds its lines and its totals.
TEST_F(ImportFaultsTest, OneSidedEntriesAreImportedAsTheyStand) {
    const auto file = userFile("one-sided.csv",
                               "1,G/J,1010,1200.00,D\n"
                               "1,G/J,1010,340.00,D\n"
                               "1,A/P,2000,25.50,C\n");
    addCommaSource("Deposits", "F00R00G00A00C00", file);
    auto ui = importIntoBatch7();
    ui.pick("?Browse:1", 2).press("?Preview");
    ASSERT_EQ(ui.title(), "Import GL Transactions") << "nothing is refused";
    ASSERT_EQ(ui.rowCount("?ImportList"), 3);
    const auto written = importAndClose(ui);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].JournalID.str(), "G/J");
    EXPECT_EQ(lineSummary(written[0].GROUPID), (std::vector<std::string>{"1010 D 1200.00", "1010 D 340.00"}));
    EXPECT_EQ(written[0].DEBITS.value(), Decimal::fromString("1540.00"));
    EXPECT_EQ(written[0].CREDITS.value(), Decimal::fromString("0.00"));
    EXPECT_EQ(written[1].JournalID.str(), "A/P");
    EXPECT_EQ(lineSummary(written[1].GROUPID), (std::vector<std::string>{"2000 C 25.50"}));
    EXPECT_EQ(written[1].CREDITS.value(), Decimal::fromString("25.50"));
}

// A line whose amount column is blank and that names no employee is imported as it stands: 0.00 on its side.
TEST_F(ImportFaultsTest, ALineWithABlankAmountIsImportedAsZero) {
    const auto file = userFile("blank.csv", "1,6000,,D\n1,1010,,C\n");
    addCommaSource("Blank amounts", "F00G00A00C00", file);
    auto ui = importIntoBatch7();
    ui.pick("?Browse:1", 2).press("?Preview");
    ASSERT_EQ(ui.title(), "Import GL Transactions") << "nothing is refused";
    ASSERT_EQ(ui.rowCount("?ImportList"), 2);
    EXPECT_EQ(ui.row("?ImportList", 1), (std::vector<std::string>{"1", "6000", "", "D"}));  // zero shown blank
    const auto written = importAndClose(ui);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(lineSummary(written[0].GROUPID), (std::vector<std::string>{"6000 D 0.00", "1010 C 0.00"}));
}

// Import writes the lines the preview read: a file changed after its preview is not read again.
TEST_F(ImportFaultsTest, AFileChangedSinceItsPreviewImportsThePreviewedLines) {
    const auto file = userFile("signed.csv", "1,6000,5.00,D\n1,1010,5.00,C\n");
    addCommaSource("Signed", "F00G00A00C00", file);
    auto ui = importIntoBatch7();
    ui.pick("?Browse:1", 2).press("?Preview");
    ASSERT_EQ(ui.rowCount("?ImportList"), 2);
    userFile("signed.csv", "1,6000,50.00,D\n1,1010,50.00,C\n1,6000,1.00,D\n");
    const auto written = importAndClose(ui);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(lineSummary(written[0].GROUPID), (std::vector<std::string>{"6000 D 5.00", "1010 C 5.00"}));
}

// The preview lists every accepted line of a long file, and Import writes them all.
TEST_F(ImportFaultsTest, ThePreviewListsEveryLineAndTheImportWritesThemAll) {
    std::string text;
    const size_t pairs = 1000;
    for (size_t i = 0; i < pairs; ++i) text += "1,6000,1.25,D\n1,1010,1.25,C\n";
    const auto file = userFile("long.csv", text);
    addCommaSource("Long", "F00G00A00C00", file);
    auto ui = importIntoBatch7();
    ui.pick("?Browse:1", 2).press("?Preview");
    EXPECT_EQ(ui.rowCount("?ImportList"), static_cast<int>(2 * pairs));
    EXPECT_EQ(ui.row("?ImportList", static_cast<int>(2 * pairs)), (std::vector<std::string>{"1", "1010", "1.25", "C"}));
    const auto written = importAndClose(ui);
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

// While another station holds the company's write lock the window's opening adds nothing and waits
// for nothing; once the lock is free the rows are added.
TEST_F(ImportFaultsTest, NoSourceIsAddedWhenTheUnitCannotBegin) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath(Store::Company).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(ensureBuiltInSourcesNow(), std::nullopt);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(sourceRows(), 0);
    EXPECT_EQ(ensureBuiltInSourcesNow(), std::optional(true));
    EXPECT_EQ(sourceRows(), 2);
    EXPECT_FALSE(ensureBuiltInSources());  // on file: nothing to add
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
