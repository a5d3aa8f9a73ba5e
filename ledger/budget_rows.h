#pragma once
// The budgets of an account's period balance rows (GLBAL): a budget and its share of the account's
// budgets over a range of periods. Budgets are written as one unit of work that reads each row
// again inside it and changes only its two budget fields, so the balances posting keeps are never
// written back from an older reading.

#include <string_view>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/result.h"

namespace qrv {

struct PeriodBudget {
    int period = 0;
    Decimal budget;
    double percent = 0.0;  // GLBAL:BudgetPercent
};

// Writes the budgets of the account's rows of those periods; a row that is not on file is left
// out. A failed write is returned, not shown, and nothing is written then (a unit that could not
// begin is refused with the framing warning).
Result writeBudgets(std::string_view account, const std::vector<PeriodBudget>& budgets);

// The account's budgets of its rows from one period to another, ascending, as stored.
std::vector<PeriodBudget> readBudgets(std::string_view account, int first, int last);

}  // namespace qrv
