// A projection's month rows on file: built for a start month, shifted when the start moves, their
// sales worked out of the sales items and the percentages spread over every month.

#include <gtest/gtest.h>

#include "projections/projection_months.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "support/scratch_folder.h"
#include "support/write_faults.h"

namespace qrv {
namespace {}  // namespace
// Declared outside the unnamed namespace so that it has external linkage and GoogleTest can find
// it when it prints a Decimal in a failed comparison.
void PrintTo(const Decimal& d, std::ostream* os);
namespace {

class ProjectionMonthsTest : public ::testing::Test {
protected:
    void SetUp() override { setDataFolder(folder.path().string()); }
    // Returns the date BuildMonths stored, not the one asked for. The check is an EXPECT because a
    // fatal ASSERT cannot stand in a function that returns a value.
    Date start(int month, int year, int day = 1, uint32_t projection = kProjection) {
        Date stored;
        EXPECT_TRUE(BuildMonths(projection, makeDate(month, day, year), stored).ok());
        return stored;
    }
    // Marks each row with its month number, to follow rows through a shift.
    void markRows(uint32_t projection = kProjection) {
        LocalRecord<GLPMONTHRecord> row;
        for (const GLPMONTHRecord& r : readMonthRows(projection)) {
            row.rec.RECORDID = r.RECORDID;
            // The fetch fills the rest of the record, so the update changes nothing but PERCENT60.
            ASSERT_EQ(row.file().tryFetch("KEYRECORDID"), 0);
            row.rec.PERCENT60 = static_cast<uint8_t>(row.rec.Month);
            ASSERT_EQ(row.file().tryUpdate(), 0);
        }
    }
    static constexpr uint32_t kProjection = 7;
    test::ScratchFolder folder;
};

void expectWindow(const std::vector<GLPMONTHRecord>& rows, Date first) {
    // Fatal, because the loop below indexes all 36 rows.
    ASSERT_EQ(rows.size(), 36u);
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(rows[i].Month, i + 1);
        EXPECT_EQ(rows[i].Date, addMonths(first, i)) << i;
        EXPECT_EQ(rows[i].DESCRIPTION.str(), MonthDescription(rows[i].Date));
    }
}

TEST_F(ProjectionMonthsTest, ANewStartMakesThirtySixMonthsOnTheFifteenth) {
    EXPECT_EQ(start(1, 2016, 28), makeDate(1, 15, 2016));
    const auto rows = readMonthRows(kProjection);
    expectWindow(rows, makeDate(1, 15, 2016));
    EXPECT_EQ(rows.front().DESCRIPTION.str(), "Jan 2016");
    EXPECT_EQ(rows.back().DESCRIPTION.str(), "Dec 2018");
    EXPECT_EQ(rows[5].PERCENT30, 100);
    EXPECT_EQ(rows[5].PERCENT90, 0);
    EXPECT_EQ(rows[5].PERCENTCASH, Decimal(0));
    EXPECT_TRUE(readMonthRows(kProjection + 1).empty());
}

TEST_F(ProjectionMonthsTest, AMovedStartKeepsTheMonthsThatStayAndRenumbersThem) {
    struct Case {
        int shift;  // months the start moves
        int firstKeptMark;  // the old number of the row that becomes month 1; 0 when it is new
        int kept;  // old rows kept
    };
    // A shift of 2 drops old months 1 and 2, so old month 3 becomes month 1 and 34 rows stay. A
    // shift of -2 puts two new rows in front and drops old months 35 and 36. At 35 just old month
    // 36 survives; at 36, -37 and -40 the windows do not overlap.
    for (const Case c : {Case{2, 3, 34}, Case{-2, 0, 34}, Case{0, 1, 36}, Case{36, 0, 0}, Case{-40, 0, 0},
                         Case{-37, 0, 0}, Case{35, 36, 1}}) {
        SCOPED_TRACE(c.shift);
        // The cases share one data folder, so each takes its own projection number, from 60 for
        // -40 to 136 for 36.
        const uint32_t projection = static_cast<uint32_t>(100 + c.shift);
        start(6, 2020, 1, projection);
        markRows(projection);
        const Date moved = addMonths(makeDate(6, 15, 2020), c.shift);
        start(qrv::monthOf(moved), yearOf(moved), 1, projection);
        const auto rows = readMonthRows(projection);
        expectWindow(rows, moved);
        int kept = 0;
        // Marks run from 1 to 36, so a zero here means a newly made row.
        for (const auto& r : rows) kept += r.PERCENT60 != 0;
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(rows.front().PERCENT60, c.firstKeptMark);
        // For a start moved back by 2, old month 1 is now at index 2, as month 3.
        if (c.shift < 0 && c.kept) { EXPECT_EQ(rows[-c.shift].PERCENT60, 1); }
    }
}

TEST_F(ProjectionMonthsTest, SalesAndPercentagesReachEveryMonth) {
    start(1, 2027);
    LocalRecord<GLPSALESRecord> sale;
    sale.rec.LIMITID = kProjection;
    // Index 2 is the third month, March 2027: 10 at 50 gives sales of 500, and 10 at 30 a cost of
    // 300.
    sale.rec.Quantity[2] = Decimal(10);
    sale.rec.AMOUNT = Decimal(50);
    sale.rec.COST = Decimal(30);
    ASSERT_EQ(sale.file().tryInsert(), 0);
    // Set before the month has any sales, so the recompute must work out the cash itself: 12.5
    // percent of 500 is 62.50.
    ASSERT_TRUE(ApplyCashPercent(kProjection, Decimal::fromString("12.5")).ok());
    ASSERT_TRUE(RecomputeMonthTotals(kProjection).ok());
    ASSERT_TRUE(ApplyCollectionPercents(kProjection, 50, 30, 20).ok());
    const auto rows = readMonthRows(kProjection);
    EXPECT_EQ(rows[2].TOTALSALES, Decimal(500));
    EXPECT_EQ(rows[2].TotalCost, Decimal(300));
    EXPECT_EQ(rows[2].AMOUNTCASH, Decimal::fromString("62.50"));
    EXPECT_EQ(rows[3].TOTALSALES, Decimal(0));
    for (const auto& r : rows) {
        EXPECT_EQ(r.PERCENTCASH, Decimal::fromString("12.5"));
        // Gives each percentage its own three digits, 20030050 in all, so swapped values cannot
        // pass.
        EXPECT_EQ(r.PERCENT30 + r.PERCENT60 * 1000 + r.PERCENT90 * 1000000, 50 + 30000 + 20000000);
    }
    // With totals already on file, changing the percentage must refresh the cash amount without
    // another recompute.
    ASSERT_TRUE(ApplyCashPercent(kProjection, Decimal(100)).ok());
    EXPECT_EQ(readMonthRows(kProjection)[2].AMOUNTCASH, Decimal(500));
}

TEST_F(ProjectionMonthsTest, AFailedWriteLeavesTheMonthsAsTheyWere) {
    start(6, 2020);
    markRows();
    const auto before = qrvtest::companyContents();
    const int failed = qrvtest::failEachWriteOf(
        [&] {
            Date stored;
            (void)BuildMonths(kProjection, makeDate(8, 1, 2020), stored);
        },
        [&] { EXPECT_EQ(qrvtest::companyContents(), before); });
    EXPECT_GT(failed, 3);
    // The last run must have gone through, with the start moved from June to August.
    expectWindow(readMonthRows(kProjection), makeDate(8, 15, 2020));
}

}  // namespace
}  // namespace qrv
