// Writing what an import read into a batch: the entries and their lines with the side rule, the
// detail of job and equipment lines, the totals, and all or nothing when a write fails.
#include <gtest/gtest.h>

#include "importexport/import_batch_writer.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"
#include "runtime/records/write_fault.h"
#include "suite/services/session_globals.h"
#include "support/write_faults.h"
#include "tests/importexport/import_fixture.h"

namespace {

using namespace qrv;
using qrvtest::ImportTest;

// Each test builds an ImportReading by hand, hands it to writeImportBatch for batch 7, then reads
// the result back through entries(7) and, by an entry's GROUPID, lines(). A line belongs to an
// entry by its zero-based position in reading.entries, which is the second argument here. The
// tests that expect trouble run the writer under a TestDriver, because a failed write shows a
// message that must be answered before the call can return.
ImportLine ledgerLine(const std::string& account, size_t entry = 0) {
    ImportLine l;
    l.fiscalPeriod = 1;
    l.fiscalPeriodLabel = "JAN24";
    l.journalId = "G/J";
    l.date = makeDate(1, 10, 2024);
    l.glAccount = account;
    l.entry = entry;
    return l;
}

class ImportWriterTest : public ImportTest {};

TEST_F(ImportWriterTest, TheSideRuleGivesEachLineItsSideAmountAndQuantity) {
    struct Case {
        const char* side;
        const char* amount;
        const char* debit;
        const char* credit;
        const char* quantity;
        const char* written;  // side amount quantity
    };
    // A given side wins and the signs are dropped: C with -250 and quantity -3 is stored as C
    // 250.00 3.00. With no side, a debit or credit column decides it, and the quantity of 5 is
    // stored as 0.00. With those columns zero too, the sign of the amount decides: -75 becomes C
    // 75.00 and keeps its quantity, while zero falls to D.
    const Case cases[] = {
        {"C", "-250", "0", "0", "-3", "C 250.00 3.00"}, {"D", "75", "0", "0", "2", "D 75.00 2.00"},
        {"", "0", "100", "0", "5", "D 100.00 0.00"},    {"", "0", "0", "-40", "5", "C 40.00 0.00"},
        {"", "-75", "0", "0", "1", "C 75.00 1.00"},     {"", "0", "0", "0", "0", "D 0.00 0.00"},
    };
    ImportReading reading;
    // The entry is dated the 12th and its lines the 10th, so the DATE check below shows that the
    // entry's own date is stored.
    reading.entries.push_back({1, "G/J", "JAN24", 0, makeDate(1, 12, 2024)});
    for (const Case& c : cases) {
        ImportLine l = ledgerLine("6000");
        l.creditDebit = c.side;
        l.amount = Decimal::fromString(c.amount);
        l.debitAmount = Decimal::fromString(c.debit);
        l.creditAmount = Decimal::fromString(c.credit);
        l.quantity = Decimal::fromString(c.quantity);
        reading.lines.push_back(l);
    }
    ASSERT_TRUE(writeImportBatch(7, reading).ok());
    const auto written = entries(7);
    ASSERT_EQ(written.size(), 1u);
    const GLTRANSGROUPRecord& g = written[0];
    EXPECT_EQ(clip(g.BATCHID.str()), "7");
    EXPECT_EQ(g.AUTOASSIGNJOURNAL, 1);
    EXPECT_EQ(g.JOURNALNO.value(), Decimal());
    EXPECT_EQ(g.DATE, makeDate(1, 12, 2024));
    // Debits are 75 + 100 + 0 and credits 250 + 40 + 75, so the totals add the amounts as written,
    // after the side rule. The entry is stored although the two sides differ.
    EXPECT_EQ(g.DEBITS.value(), Decimal::fromString("175"));
    EXPECT_EQ(g.CREDITS.value(), Decimal::fromString("365"));
    EXPECT_EQ(g.SORTID, 0u);
    const auto stored = lines(g.GROUPID);
    ASSERT_EQ(stored.size(), std::size(cases));
    for (size_t i = 0; i < stored.size(); ++i) {
        const GLTRANSBRecord& l = stored[i];
        EXPECT_EQ(
            l.CREDITDEBIT.str() + " " + l.AMOUNT.value().toString(2) + " " + l.SUBSIDIARYQUANTITY.value().toString(2),
            cases[i].written);
        // Lines are numbered from 1 in the order they were read.
        EXPECT_EQ(l.LINENO.value(), Decimal(static_cast<long long>(i + 1)));
        EXPECT_EQ(l.ClearedStatus.str(), "N");
        EXPECT_EQ(clip(l.DETAILTYPE.str()), "G/L Account");
        EXPECT_EQ(l.SubsidiaryID.str(), "N");
    }
}

TEST_F(ImportWriterTest, JobAndEquipmentLinesCarryTheirSubsidiaryFields) {
    // The cost code is cut at this global length, so it must be set before the write: 01100L123
    // splits into code 01100, type L and group 123.
    COSTCODELEN = 5;
    ImportReading reading;
    reading.entries.push_back({1, "G/J", "JAN24", 0, makeDate(1, 12, 2024)});
    ImportLine job = ledgerLine("5100");
    job.jobId = "J100";
    job.costCode = "01100L123";
    job.unit = "HR";
    ImportLine income = ledgerLine("4000");
    income.jobId = "J100";
    // This code has no letter after its digits; it is kept whole and the cost type stays blank.
    income.costCode = "0000000000";
    ImportLine fuel = ledgerLine("6200");
    fuel.equipmentId = "EQ1";
    fuel.category = "FUEL";
    fuel.unit = "GAL";
    reading.lines = {job, income, fuel};
    ASSERT_TRUE(writeImportBatch(7, reading).ok());
    const auto stored = lines(entries(7).at(0).GROUPID);
    ASSERT_EQ(stored.size(), 3u);
    // The job and the cost code are each padded to ten characters, with type and group following
    // directly.
    EXPECT_EQ(stored[0].SUBSIDIARYCODE.str(), "J100      01100     L123");
    EXPECT_EQ(stored[0].CostCode.str(), "01100");
    EXPECT_EQ(stored[0].CostType.str(), "L");
    EXPECT_EQ(stored[0].CostGroup.str(), "123");
    EXPECT_EQ(stored[0].SubsidiaryID.str(), "J");
    EXPECT_EQ(clip(stored[0].SUBSIDIARYUNIT.str()), "HR");
    EXPECT_EQ(clip(stored[1].SUBSIDIARYCODE.str()), "J100      0000000000");
    EXPECT_EQ(clip(stored[1].CostType.str()), "");
    EXPECT_EQ(stored[2].SUBSIDIARYCODE.str(), "EQ1       FUEL");
    EXPECT_EQ(stored[2].SubsidiaryID.str(), "E");
    EXPECT_EQ(clip(stored[2].DETAILTYPE.str()), "Equipment");
}

TEST_F(ImportWriterTest, AFailedWriteLeavesTheBatchAsItWas) {
    ImportReading reading;
    reading.entries.push_back({1, "G/J", "JAN24", 0, makeDate(1, 12, 2024)});
    reading.entries.push_back({2, "A/P", "FEB24", 0, makeDate(2, 12, 2024)});
    // Two lines on account 6000 go to the first entry and two on 2000 to the second.
    for (size_t e : {0u, 0u, 1u, 1u}) reading.lines.push_back(ledgerLine(e ? "2000" : "6000", e));
    // Taken before any write, so every failed run is compared with the same untouched state.
    const std::vector<std::string> before = qrvtest::companyContents();
    const int failed = qrvtest::failEachWriteOf(
        [&] {
            // The result is dropped because runs both fail and succeed here; the loop answers
            // whatever messages a failure raises so that the run can end.
            auto run = TestDriver::start([&] { (void)writeImportBatch(7, reading); });
            while (!run.finished() && run.showsMessage()) run.answer(1);
        },
        [&] { EXPECT_EQ(qrvtest::companyContents(), before); });
    EXPECT_GE(failed, 6);  // two entries and four lines
    const auto written = entries(7);
    ASSERT_EQ(written.size(), 2u);  // the run the fault no longer reached, whole
    EXPECT_EQ(lineSummary(written[1].GROUPID), (std::vector<std::string>{"2000 D 0.00", "2000 D 0.00"}));
}

TEST_F(ImportWriterTest, AnEntryThatWouldNotFitItsFieldsIsNotWrittenAtAll) {
    ImportReading reading;
    reading.entries.push_back({1, "G/J", "JAN24", 0, makeDate(1, 12, 2024)});
    for (int i = 0; i < 2; ++i) {
        ImportLine l = ledgerLine("6000");
        // Both lines fall on the debit side, so the entry would total 19999999999999.98.
        l.amount = Decimal::fromString("9999999999999.99");
        reading.lines.push_back(l);
    }
    // The expectation inside the run is reached only once the message has been answered, so the
    // text is checked first.
    auto ui = TestDriver::start([&] { EXPECT_TRUE(writeImportBatch(7, reading).failed()); });
    EXPECT_EQ(ui.message().text,
              "The entry of fiscal period 1, journal G/J would total more than an entry can hold.|"
              "Nothing was imported.");
    ui.answer(1);
    EXPECT_TRUE(entries(7).empty());
}

}  // namespace
