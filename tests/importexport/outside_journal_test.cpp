// The outside package's journal: heading and total lines passed over, continuation lines, one entry
// per transaction number wherever its lines stand, accounts through the conversion table, and the
// question for the names it lacks.
#include <gtest/gtest.h>

#include "importexport/account_conversion.h"
#include "importexport/import_batch_writer.h"
#include "importexport/outside_journal.h"
#include "runtime/values/date.h"
#include "tests/importexport/import_fixture.h"

namespace {

using namespace qrv;
using qrvtest::ImportTest;

const char* kJournal =
    "Trans #,Type,Date,Num,Name,Memo,Account,Debit,Credit\n"
    "17,General Journal,01/05/2024,,Acme,Fuel,Fuel Expense,120.00,\n"
    ",,,,,Fuel,Checking,,120.00\n"
    ",,,,,,,120.00,120.00\n"
    "5,Check,02/10/2024,1001,Bob,,Office Supplies,\"1,050.00\",\n"
    "6,Check,03/31/2025,1002,Ann,,Unknown Thing,10.00,\n"
    "5,Check,02/10/2024,1001,Bob,,Checking,,\"1,050.00\"\n"
    "6,Check,03/31/2025,1002,Ann,,Checking,,10.00\n";

class OutsideJournalTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        addConversionRow("Fuel Expense", "6200");
        addConversionRow("Checking", "1010");
        addConversionRow("Office Supplies", "2000");
        addConversionRow("Office Supplies", "6000");  // the last row read wins
    }
    ImportSource source() const {
        ImportSource s;
        s.cells = readLayoutCells(kOutsideLayout);
        s.dateFormat = "MM/DD/YYYY";
        return s;
    }
    std::vector<std::string> asked;
    AccountQuestion answering(std::optional<std::string> answer) {
        return [this, answer](const std::string& name) {
            asked.push_back(name);
            return answer;
        };
    }
};

TEST_F(OutsideJournalTest, EachTransactionBecomesOneEntryWithItsConvertedAccounts) {
    ImportReading reading;
    const OutsideJournalFile run =
        readOutsideJournalFile(userFile("journal.csv", kJournal).string(), source(), reading, answering(std::string()));
    ASSERT_TRUE(run.read.ok());
    ASSERT_FALSE(run.cancelled);
    EXPECT_EQ(asked, std::vector<std::string>{"Unknown Thing"});
    EXPECT_TRUE(reading.errors.empty());
    ASSERT_EQ(reading.entries.size(), 3u);
    EXPECT_EQ(reading.entries[0].journalNumber, 17u);
    EXPECT_EQ(reading.entries[0].fiscalPeriod, 1);
    EXPECT_EQ(reading.entries[1].journalNumber, 5u);
    EXPECT_EQ(reading.entries[1].fiscalPeriod, 2);
    EXPECT_EQ(reading.entries[1].label, "FEB24");
    EXPECT_EQ(reading.entries[2].fiscalPeriod, 1);  // a date outside every period: the current one
    ASSERT_EQ(reading.lines.size(), 6u);
    const ImportLine& continuation = reading.lines[1];
    EXPECT_EQ(continuation.transactionNumber, 17u);
    EXPECT_EQ(continuation.category, "General Jo");
    EXPECT_EQ(continuation.date, makeDate(1, 5, 2024));
    EXPECT_EQ(continuation.amount, Decimal::fromString("-120"));
    EXPECT_EQ(continuation.description, " Fuel");
    EXPECT_EQ(reading.lines[0].description, "Acme Fuel");
    EXPECT_EQ(reading.lines[4].entry, 1u);  // transaction 5 again joins its entry

    ASSERT_TRUE(writeImportBatch(7, reading).ok());
    const auto written = entries(7);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(lineSummary(written[0].GROUPID), (std::vector<std::string>{"6200 D 120.00", "1010 C 120.00"}));
    EXPECT_EQ(lineSummary(written[1].GROUPID), (std::vector<std::string>{"6000 D 1050.00", "1010 C 1050.00"}));
    EXPECT_EQ(lineSummary(written[2].GROUPID), (std::vector<std::string>{"9999 D 10.00", "1010 C 10.00"}));
    EXPECT_EQ(written[0].DATE, makeDate(1, 5, 2024));
    EXPECT_EQ(written[0].JOURNALNO.value(), Decimal());
}

TEST_F(OutsideJournalTest, ACancelledQuestionEmptiesTheImport) {
    ImportReading reading;
    const OutsideJournalFile run =
        readOutsideJournalFile(userFile("journal.csv", kJournal).string(), source(), reading, answering(std::nullopt));
    EXPECT_TRUE(run.cancelled);
    EXPECT_TRUE(reading.lines.empty());
    EXPECT_TRUE(reading.entries.empty());
}

// The lines are not checked against the files: an answer that names no account is taken as given
// (posting deals with it), and nothing is refused.
TEST_F(OutsideJournalTest, AnAnswerNotOnFileIsTakenAndALongNameIsAskedEveryTime) {
    const std::string longName(60, 'N');
    addConversionRow(longName.substr(0, 50), "6000");
    const std::string text = "1,Check,01/05/2024,,,," + longName + ",5.00,\n" + "1,Check,01/05/2024,,,," + longName +
                             ",,5.00\n" + "2,Check,01/06/2024,,,,Unknown Thing,5.00,\n";
    ImportReading reading;
    readOutsideJournalFile(userFile("long.csv", text).string(), source(), reading, answering(std::string("7777")));
    EXPECT_EQ(asked, (std::vector<std::string>{longName, longName, "Unknown Thing"}));
    EXPECT_TRUE(reading.errors.empty());
    ASSERT_EQ(reading.lines.size(), 3u);
    for (const ImportLine& line : reading.lines) EXPECT_EQ(line.glAccount, "7777") << line.fileLine;
}

// The lines are not checked: a date is what the runtime's date constructor makes of its parts, and
// a number that cannot be read is 0, as the runtime reads it. Only a number its field cannot hold
// refuses the line.
TEST_F(OutsideJournalTest, ALinesDateAndNumbersAreReadAsTheRuntimeReadsThemAndNothingIsRefused) {
    struct Case {
        const char* date;
        const char* debit;
        const char* number;
        Date expectedDate;
        const char* expectedAmount;
        uint32_t expectedNumber;
    };
    const Case cases[] = {
        {"02/30/2024", "5.00", "1", makeDate(3, 1, 2024), "5.00", 1},  // the day past February's end rolls on
        {"13/05/2024", "5.00", "2", makeDate(1, 5, 2025), "5.00", 2},  // so does the month past December
        {"3/5/27", "5.00", "3", makeDate(3, 5, 2027), "5.00", 3},  // two digits in the century window
        {"someday", "5.00", "4", Date{}, "5.00", 4},  // no digit: no date
        {"05/x/2024", "5.00", "5", makeDate(4, 30, 2024), "5.00", 5},  // a part that is no number reads as 0
        {"01/05/2024", "lots", "6", makeDate(1, 5, 2024), "0.00", 6},
        {"01/05/2024", "5.00", "7.9", makeDate(1, 5, 2024), "5.00", 7},
    };
    std::string text;
    for (const Case& c : cases)
        text += std::string(c.number) + ",Check," + c.date + ",,Ann,,Checking," + c.debit + ",\n";
    text += "8,Check,01/05/2024,,Ann,,Checking,99999999999999.00,\n";  // more than its field holds
    ImportReading reading;
    readOutsideJournalFile(userFile("dates.csv", text).string(), source(), reading, answering(std::string()));
    ASSERT_EQ(reading.lines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(reading.lines[i].date, c.expectedDate) << c.date;
        EXPECT_EQ(reading.lines[i].amount, Decimal::fromString(c.expectedAmount)) << c.debit;
        EXPECT_EQ(reading.lines[i].transactionNumber, c.expectedNumber) << c.number;
    }
    ASSERT_EQ(reading.errors.size(), 1u);
    EXPECT_EQ(reading.errors[0].fileLine, std::size(cases) + 1);
    EXPECT_EQ(reading.errors[0].description, "Debit is too large: 99999999999999.00");
}

}  // namespace
