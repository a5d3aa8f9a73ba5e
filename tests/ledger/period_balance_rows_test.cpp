/*
 * Checks which period balance rows an account still needs and what values they start with. Both
 * functions under test take the wanted periods, the rows on file and a beginning balance, and
 * return just the rows to add. They differ in whether an existing row's values are carried
 * forward.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ledger/period_balance_rows.h"

using namespace qrv;

namespace {

Decimal d(const char* text) { return Decimal::fromString(text); }

BalanceRowValues row(int period, const char* running, const char* budget = "0", double percent = 0.0) {
    return {period, d(running), d(budget), percent};
}

void expectRows(const std::vector<BalanceRowValues>& got, const std::vector<BalanceRowValues>& want) {
    // Stops here on a size mismatch, so the loop cannot read past the end of got.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].period, want[i].period) << i;
        EXPECT_EQ(got[i].runningBalance, want[i].runningBalance) << i;
        EXPECT_EQ(got[i].budget, want[i].budget) << i;
        EXPECT_EQ(got[i].budgetPercent, want[i].budgetPercent) << i;
    }
}

}  // namespace

TEST(PeriodBalanceRows, NewPeriodsCarryTheLatestRowForward) {
    std::vector<BalanceRowValues> existing = {row(1, "500.00", "100.00", 12.5), row(2, "750.25", "200.00", 7.5)};
    // The beginning balance of 500.00 differs from the latest running balance of 750.25, so the
    // result shows which one was used.
    expectRows(balanceRowsForNewPeriods({1, 2, 3, 4}, existing, d("500.00")),
               {row(3, "750.25", "200.00", 7.5), row(4, "750.25", "200.00", 7.5)});
}

TEST(PeriodBalanceRows, AnAccountWithoutRowsStartsFromItsBeginningBalance) {
    expectRows(balanceRowsForNewPeriods({1, 2, 3}, {}, d("1200.50")),
               {row(1, "1200.50"), row(2, "1200.50"), row(3, "1200.50")});
    EXPECT_TRUE(balanceRowsForNewPeriods({}, {}, d("1")).empty());
}

TEST(PeriodBalanceRows, GapsAreFilledFromTheRowBeforeThem) {
    std::vector<BalanceRowValues> existing = {row(2, "10.00", "1.00"), row(4, "40.00", "4.00")};
    // Period 1 has no row before it and takes the beginning balance; 3 copies row 2, and 5 copies
    // row 4.
    expectRows(balanceRowsForNewPeriods({1, 2, 3, 4, 5}, existing, d("99.00")),
               {row(1, "99.00"), row(3, "10.00", "1.00"), row(5, "40.00", "4.00")});
}

TEST(PeriodBalanceRows, NewAccountGetsTheBeginningBalanceInEveryMissingRow) {
    std::vector<BalanceRowValues> leftOver = {row(2, "10.00", "5.00")};
    // Row 2 is left out as already present, and its 10.00 and its budget are not carried into
    // period 3.
    expectRows(balanceRowsForNewAccount({1, 2, 3}, leftOver, d("250.00")), {row(1, "250.00"), row(3, "250.00")});
    EXPECT_TRUE(balanceRowsForNewAccount({}, {}, d("250.00")).empty());
}
