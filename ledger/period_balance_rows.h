#pragma once
// Which period balance rows (GLBAL) an account is missing, and what they start with, so that every
// account keeps one row for every fiscal period. New rows carry no activity.

#include <vector>

#include "runtime/values/decimal.h"

namespace qrv {

struct BalanceRowValues {
    int period = 0;
    Decimal runningBalance;
    Decimal budget;
    double budgetPercent = 0.0;
};

// After periods are added: a row for every period of the calendar (ascending) that has none; each new
// row takes the running balance, budget and budget percentage of the account's row of the latest
// earlier period (one that exists or one just planned), or the beginning balance with no budget when
// there is no earlier row. Gaps in earlier periods are filled the same way.
std::vector<BalanceRowValues> balanceRowsForNewPeriods(const std::vector<int>& periodsAscending,
                                                       const std::vector<BalanceRowValues>& existingRows,
                                                       const Decimal& beginningBalance);

// When an account is added: a row for every period that has none, each with the beginning balance as
// its running balance and no budget.
std::vector<BalanceRowValues> balanceRowsForNewAccount(const std::vector<int>& periodsAscending,
                                                       const std::vector<BalanceRowValues>& existingRows,
                                                       const Decimal& beginningBalance);

}  // namespace qrv
