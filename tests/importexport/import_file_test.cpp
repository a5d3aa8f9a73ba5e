// Reading an import file against the company: every kind of bad line refused with its message and
// line number, the good lines completed by the checks, and grouped into journal entries.
#include <gtest/gtest.h>

#include "importexport/import_file_reading.h"
#include "runtime/values/date.h"
#include "tests/importexport/import_fixture.h"

namespace {

using namespace qrv;
using qrvtest::ImportTest;

// Period, journal, date, account, job, cost code, equipment, category, description, quantity,
// debit, credit, amount, side and employee.
ImportSource textSource(bool header = false) {
    ImportSource s;
    // Each cell is a code letter and a two-digit width; 00 gives no width, since the columns here
    // end at commas. The fifteen cells follow the order of the header line in the first test, so a
    // column moved there has to be moved here too.
    s.cells = readLayoutCells("F00R00D00G00J00O00E00T00S00Q00d00c00A00C00e00");
    s.dateFormat = "MM/DD/YYYY";
    s.headerLine = header;
    return s;
}

// Joins line number and message into one string, so that a single comparison checks the number,
// the wording, the order and that there is no extra error.
std::vector<std::string> errorTexts(const ImportReading& r) {
    std::vector<std::string> out;
    for (const ImportError& e : r.errors) out.push_back(std::to_string(e.fileLine) + ": " + e.description);
    return out;
}

class ImportFileTest : public ImportTest {};

TEST_F(ImportFileTest, EveryKindOfBadLineIsRefusedWithItsMessageAndTheOthersAreRead) {
    const std::string text =
        "Period,Journal,Date,Account,Job,Code,Equipment,Category,Description,Qty,Debit,Credit,Amount,Side,Employee\r\n"
        "1,,01/10/2024,6000,,,,,Paper,,,,25.00,D,\r\n"  // 2: good
        "\r\n"  // 3: blank
        "9,,,6000,,,,,,,,,1,,\r\n"  // 4
        "1,,,,J100,100,EQ1,FUEL,,,,,1,,\r\n"  // 5
        "1,,,,J999,100,,,,,,,1,,\r\n"  // 6
        "1,,,,J100,,,,,,,,1,,\r\n"  // 7
        "1,,,,J100,200,,,,,,,1,,\r\n"  // 8
        "1,,,6000,J100,100,,,,,,,1,,\r\n"  // 9
        "1,,,,,,EQ9,FUEL,,,,,1,,\r\n"  // 10
        "1,,,,,,EQ1,,,,,,1,,\r\n"  // 11
        "1,,,,,,EQ1,OIL,,,,,1,,\r\n"  // 12
        "1,,,6000,,,EQ1,FUEL,,,,,1,,\r\n"  // 13
        "1,,,,,,,,,,,,1,,\r\n"  // 14
        "1,,,7777,,,,,,,,,1,,\r\n"  // 15
        "1,,,6000,,,,,,,,,1,X,\r\n"  // 16
        "1,,,6000,,,,,,,5,6,,,\r\n"  // 17
        "1,,02/30/2024,6000,,,,,,,,,1,,\r\n"  // 18
        "1,A/P,,,J100,100,,,Hours,8,,,0,,3\r\n"  // 19: good, costed at the pay rate
        "2,,01/31/2024,,,,EQ1,FUEL,Diesel,,40.5,,,,\r\n";  // 20: good
    ImportReading reading;
    // The result is ok although fifteen lines are refused: bad lines are reported in
    // reading.errors and do not fail the call.
    ASSERT_TRUE(readImportFile(userFile("lines.csv", text), textSource(true), reading).ok());
    EXPECT_EQ(errorTexts(reading), (std::vector<std::string>{
                                       "4: Fiscal Period: 9 Not Found",
                                       "5: Transaction cannot contain both Job and Equipment",
                                       "6: Job: J999 Not Found",
                                       "7: No Cost Code",
                                       "8: Cost Code 200L on Job J100 Not Found",
                                       "9: Incorrect control account for Cost Code 100L on Jo",  // cut to 50
                                       "10: Equipment: EQ9 Not Found",
                                       "11: No Cost Category",
                                       "12: Category OIL on Equipment EQ1 Not Found",
                                       "13: Incorrect control account for Category FUEL on Equ",
                                       "14: Missing GL Account",
                                       "15: Account: 7777 Not Found",
                                       "16: Credit/Debit not specified",
                                       "17: Transaction includes both Debit and Credit amounts",
                                       "18: Date is not a date of the form MM/DD/YYYY: 02/30/2",
                                   }));
    ASSERT_EQ(reading.lines.size(), 3u);
    const ImportLine& paper = reading.lines[0];
    EXPECT_EQ(paper.fileLine, 2u);
    // The journal is blank in the file and is filled in as G/J; the label follows from period 1.
    EXPECT_EQ(paper.journalId, "G/J");
    EXPECT_EQ(paper.fiscalPeriodLabel, "JAN24");
    const ImportLine& hours = reading.lines[1];
    // Job J100 with code 100 finds cost code 100L, which supplies the account and the unit. The
    // amount column holds 0, so employee 3's rate is used: 8 hours at 25.00 make 200.00.
    EXPECT_EQ(hours.costCode, "100L");
    EXPECT_EQ(hours.glAccount, "5100");
    EXPECT_EQ(hours.unit, "HR");
    EXPECT_EQ(hours.amount, Decimal::fromString("200.00"));
    EXPECT_EQ(hours.date, makeDate(1, 15, 2024));  // today
    const ImportLine& diesel = reading.lines[2];
    // Category FUEL on EQ1 supplies the account and the unit, as the cost code does for a job.
    EXPECT_EQ(diesel.glAccount, "6200");
    EXPECT_EQ(diesel.unit, "GAL");
    // One entry per period and journal, in the order of their first lines.
    ASSERT_EQ(reading.entries.size(), 3u);
    EXPECT_EQ(reading.entries[0].journalId, "G/J");
    EXPECT_EQ(reading.entries[1].journalId, "A/P");
    EXPECT_EQ(reading.entries[2].fiscalPeriod, 2);
    // The value is a zero-based index into reading.entries, so diesel belongs to the third entry.
    // Its period 2 comes from the period column, although its date is January 31.
    EXPECT_EQ(diesel.entry, 2u);
}

TEST_F(ImportFileTest, EmployeesAndCostCodesAsTheFileGivesThem) {
    // 65539 is 65536 + 3: a number cut to 16 bits would find employee 3 and cost the line at 8 x
    // 25.00 = 200.00 instead of leaving it at zero.
    const std::string text =
        "1,,,,J100,0000000000,,,,8,,,,,3\n"  // the job itself: no cost code is looked up, the account must be given
        "1,,,4000,J100,0000000000,,,,8,,,,,4\n"  // a pay rate of 0 leaves the amount at 0
        "1,,,6000,,,,,,8,,,,,65539\n";  // no employee has that number (not employee 3)
    ImportReading reading;
    ASSERT_TRUE(readImportFile(userFile("hours.csv", text), textSource(), reading).ok());
    EXPECT_EQ(errorTexts(reading), std::vector<std::string>{"1: Missing GL Account"});
    ASSERT_EQ(reading.lines.size(), 2u);
    EXPECT_TRUE(reading.lines[0].amount.isZero());
    EXPECT_TRUE(reading.lines[1].amount.isZero());
}

TEST_F(ImportFileTest, AnyBytesGiveLinesOrAReasonPerLine) {
    std::string text = "1,,,6000,,,,,,,,,1,,\n";
    // The length is passed because the zero byte would otherwise end the string: 24 characters and
    // the line end make 25.
    text += std::string("1,,,6000,,,,,\0bad,,,,1,,\n", 25);
    text += std::string(5000, 'x') + "\n";
    text += "1,,,6000,,,,,Caf\xE9,,,,1,,";  // Windows-1252 and no line end
    ImportReading reading;
    ASSERT_TRUE(readImportFile(userFile("bytes.csv", text), textSource(), reading).ok());
    EXPECT_EQ(errorTexts(reading), (std::vector<std::string>{"2: The line holds characters that are not text",
                                                             "3: The line is longer than 1,024 characters"}));
    ASSERT_EQ(reading.lines.size(), 2u);
    // The single byte E9 is converted to the two UTF-8 bytes C3 A9. That this line is here at all
    // shows that a last line without a line end is still read.
    EXPECT_EQ(reading.lines[1].description, "Caf\xC3\xA9");
    // A file that cannot be opened fails the whole call instead of giving an error per line.
    const Result missing = readImportFile(outputs.path() / "missing.csv", textSource(), reading);
    EXPECT_NE(missing.message().find("could not be read: No such file"), std::string::npos) << missing.message();
}

}  // namespace
