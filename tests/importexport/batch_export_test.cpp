// The batch export's text, and a batch exported and read back by the built-in source: the same
// entries to the cent.
#include <gtest/gtest.h>

#include "importexport/batch_export_text.h"
#include "importexport/import_batch_writer.h"
#include "importexport/import_columns.h"
#include "importexport/import_file_reading.h"
#include "importexport/import_source.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "support/ledger_company.h"
#include "tests/importexport/import_fixture.h"

namespace {

using namespace qrv;
using qrvtest::ImportTest;

// The base line the text tests start from. Its description holds a comma, so the quoting matters,
// and its amount ends in a zero. Check number and quantity stay unset and come out as "" and 0.
GLTRANSBRecord rentLine() {
    GLTRANSBRecord l;
    l.FISCALPERIOD = 3;
    l.FiscalPeriodLabel = "MAR";
    l.JournalID = "G/J";
    l.TRANSDATE = makeDate(3, 5, 2006);
    l.AccountNumber = "1010";
    l.JobID = "J100";
    l.CodeTypeGroup = "01-100L";
    l.Description = "Rent, March";
    l.AMOUNT = Decimal::fromString("1250.50");
    l.CREDITDEBIT = "D";
    return l;
}

TEST(BatchExportText, LinesAreWrittenInTheColumnsTheImportReadsBack) {
    GLTRANSBRecord l = rentLine();
    // The date is padded with blanks to two places for month and day, so March 5 gives " 3/
    // 5/2006", and 1250.50 loses its trailing zero.
    EXPECT_EQ(exportLineOf(l, false),
              R"(3,"MAR","G/J", 3/ 5/2006,"1010","J100","01-100L","","","Rent, March","",0,1250.5,D)");
    // With true, the four columns between account and description drop out, leaving ten of the
    // fourteen.
    EXPECT_EQ(exportLineOf(l, true), R"(3,"MAR","G/J", 3/ 5/2006,"1010","Rent, March","",0,1250.5,D)");
    // Leading blanks must survive, and the inner quote is neither doubled nor escaped.
    l.Description = R"(  6" pipe)";
    l.SUBSIDIARYQUANTITY = Decimal::fromString("0.25");
    l.AMOUNT = Decimal::fromString("100");
    l.TRANSDATE = makeDate(11, 12, 2024);
    l.CheckNo = "1001";
    EXPECT_EQ(exportLineOf(l, true), R"(3,"MAR","G/J",11/12/2024,"1010","  6" pipe","1001",0.25,100,D)");
}

// A double quote inside a description is written as it stands, so the built-in source's reading
// ends the description at it and the columns after it shift.
TEST(BatchExportText, AQuoteInsideADescriptionEndsItsColumnWhenReadBack) {
    GLTRANSBRecord l = rentLine();
    l.Description = R"(6" pipe)";
    l.CheckNo = "1001";
    JCLIMITSRecord source;
    source.Layout = kFullExportLayout;
    source.PRINTORDER = "C";
    const ImportSource read = importSourceOf(source);
    // Only the splitting into columns runs here, not the conversion of values, so the source needs
    // no date format.
    const std::vector<std::string> columns = splitImportLine(exportLineOf(l, false), read.format, read.cells);
    // Stops the test before columns 9 and 10, counted from 0, are indexed in a row that came out
    // too short.
    ASSERT_GE(columns.size(), 11u);
    EXPECT_EQ(columns[9], "6");
    EXPECT_NE(columns[10], "1001");
}

class BatchRoundTripTest : public ImportTest {
protected:
    // Group and number are set on the stored copy, so one record can serve as the pattern for
    // several lines. The entry must be added first, as its GROUPID is needed here.
    void addLine(uint16_t group, GLTRANSBRecord l, int number) {
        LocalRecord<GLTRANSBRecord> r;
        r.rec = l;
        r.rec.GROUPID = group;
        r.rec.LINENO = number;
        ASSERT_EQ(r.file().tryInsert(), 0) << r.file().errorText();
    }
    uint16_t addEntry(uint16_t batch, int period, const char* journal, Date date) {
        LocalRecord<GLTRANSGROUPRecord> g;
        g.rec.BATCHID = std::to_string(batch);
        g.rec.FISCALPERIOD = static_cast<uint16_t>(period);
        g.rec.JournalID = journal;
        g.rec.DATE = date;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // method has to return one.
        EXPECT_EQ(g.file().tryInsert(), 0);
        return g.rec.GROUPID;
    }
    // Group and line number are not in this text, so a line and its copy under another entry
    // compare equal. The subsidiary code and unit are appended to have them compared too.
    static std::string shown(const GLTRANSBRecord& l) {
        return exportLineOf(l, false) + " | " + clip(l.SUBSIDIARYCODE.str()) + " " + clip(l.SUBSIDIARYUNIT.str());
    }
};

TEST_F(BatchRoundTripTest, ABatchExportedAndImportedBackHasTheSameEntriesToTheCent) {
    qrvtest::seedBatch({.id = 8});
    const uint16_t rent = addEntry(7, 1, "G/J", makeDate(1, 20, 2024));
    GLTRANSBRecord l;
    l.FISCALPERIOD = 1;
    l.FiscalPeriodLabel = "JAN24";
    l.JournalID = "G/J";
    l.TRANSDATE = makeDate(1, 20, 2024);
    l.ClearedStatus = "N";
    l.AccountNumber = "6000";
    l.DETAILTYPE = "G/L Account";
    l.SubsidiaryID = "N";
    // 57 characters with a comma among them: "sixty" ends at 45, so a cut at 50 falls right after
    // "char".
    l.Description = "Office A, 2nd floor -- a description of sixty characters!";
    l.CheckNo = "CK-000123456789";  // the batch holds 15 characters, the import 10
    l.CREDITDEBIT = "D";
    l.AMOUNT = Decimal::fromString("1234567.89");
    addLine(rent, l, 1);
    GLTRANSBRecord job = l;
    job.AccountNumber = "5100";
    job.Description = "Framing labor";
    job.CheckNo = "";
    job.DETAILTYPE = "Job";
    job.SubsidiaryID = "J";
    job.JobID = "J100";
    job.CodeTypeGroup = "100L";
    job.CostCode = "100";
    job.CostType = "L";
    // The job fills ten places, the cost code the next ten, then comes the type, matching the
    // three fields set above.
    job.SUBSIDIARYCODE = "J100      100       L";
    job.SUBSIDIARYUNIT = "HR";
    job.SUBSIDIARYQUANTITY = Decimal::fromString("12.25");
    job.AMOUNT = Decimal::fromString("0.01");
    addLine(rent, job, 2);
    // Copied from the first line, not from the job line, so no job fields come along. Its credit
    // equals both debits: 1234567.89 + 0.01 = 1234567.90, so a single lost cent would show in the
    // totals.
    GLTRANSBRecord cash = l;
    cash.AccountNumber = "1010";
    cash.Description = "";
    cash.CheckNo = "";
    cash.CREDITDEBIT = "C";
    cash.AMOUNT = Decimal::fromString("1234567.90");
    addLine(rent, cash, 3);

    const std::string text = batchExportText(7, false);
    const std::filesystem::path file = userFile("batch7.txt", text);
    JCLIMITSRecord source;
    source.Layout = kFullExportLayout;
    source.PRINTORDER = "C";
    // The dates have to be read in the same form the export wrote them.
    source.JOBTO = kExportDateFormat;
    ImportReading reading;
    ASSERT_TRUE(readImportFile(file, importSourceOf(source), reading).ok());
    // An ok reading can still have refused lines, so the errors are checked separately. The
    // message is evaluated only on failure, when front() has an element to return.
    EXPECT_TRUE(reading.errors.empty()) << reading.errors.front().description;
    ASSERT_TRUE(writeImportBatch(8, reading).ok());
    const auto copies = entries(8);
    // All three lines share period, journal and date, so they come back as one entry.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].DEBITS.value(), Decimal::fromString("1234567.90"));
    EXPECT_EQ(copies[0].CREDITS.value(), Decimal::fromString("1234567.90"));
    const auto original = lines(rent);
    auto copy = lines(copies[0].GROUPID);
    ASSERT_EQ(copy.size(), original.size());
    // An imported description keeps 50 characters of the 60 a batch line holds, a check number 10 of 15.
    EXPECT_EQ(clip(copy[0].Description.str()), "Office A, 2nd floor -- a description of sixty char");
    EXPECT_EQ(clip(copy[0].CheckNo.str()), "CK-0001234");
    // The two shortened fields were checked above. Putting the originals back lets the loop
    // compare everything else on the first line exactly.
    copy[0].Description = original[0].Description.str();
    copy[0].CheckNo = original[0].CheckNo.str();
    for (size_t i = 0; i < copy.size(); ++i) EXPECT_EQ(shown(copy[i]), shown(original[i]));
}

}  // namespace
