/*
 * Plans the missing balance rows in memory and leaves the saving to the caller. One function
 * carries the latest earlier row forward into each gap, the other starts every missing row from
 * the beginning balance.
 */
#include "ledger/period_balance_rows.h"

#include <map>

namespace qrv {

namespace {

// The index points into the vector passed in and must not outlive it. If a period occurs twice,
// the first row counts.
std::map<int, const BalanceRowValues*> byPeriod(const std::vector<BalanceRowValues>& rows) {
    std::map<int, const BalanceRowValues*> index;
    for (const BalanceRowValues& row : rows) index.emplace(row.period, &row);
    return index;
}

BalanceRowValues startingRow(int period, const Decimal& beginningBalance) {
    BalanceRowValues row;
    row.period = period;
    row.runningBalance = beginningBalance;
    return row;
}

}  // namespace

std::vector<BalanceRowValues> balanceRowsForNewPeriods(const std::vector<int>& periodsAscending,
                                                       const std::vector<BalanceRowValues>& existingRows,
                                                       const Decimal& beginningBalance) {
    auto existing = byPeriod(existingRows);
    std::vector<BalanceRowValues> added;
    BalanceRowValues latest = startingRow(0, beginningBalance);
    // The periods must ascend, or a later row would be carried into an earlier period. With
    // periods 1 to 4, a beginning balance of 100 and one row for period 2 at 500, period 1 gets
    // 100 and periods 3 and 4 get 500.
    for (int period : periodsAscending) {
        auto found = existing.find(period);
        if (found != existing.end()) {
            latest = *found->second;
            continue;
        }
        latest.period = period;
        added.push_back(latest);
    }
    return added;
}

std::vector<BalanceRowValues> balanceRowsForNewAccount(const std::vector<int>& periodsAscending,
                                                       const std::vector<BalanceRowValues>& existingRows,
                                                       const Decimal& beginningBalance) {
    auto existing = byPeriod(existingRows);
    std::vector<BalanceRowValues> added;
    for (int period : periodsAscending)
        if (!existing.count(period)) added.push_back(startingRow(period, beginningBalance));
    return added;
}

}  // namespace qrv
