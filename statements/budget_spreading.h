#pragma once
// Spreading an annual budget over the periods of the budget range, in exact decimals: evenly, each
// period the same share rounded to the cent and the last the rest; or by the percentages the
// periods hold, the last again taking the rest whatever the percentages add up to. The budgets
// always add up to the annual amount to the cent. And the percentages that describe budgets: each
// period's share of their sum.

#include <vector>

#include "runtime/values/decimal.h"

namespace qrv {

struct SpreadPeriod {
    Decimal budget;
    double percent = 0.0;
};

std::vector<SpreadPeriod> spreadEvenly(const Decimal& annual, size_t periods);
// The percentages are kept; only the budgets change.
std::vector<Decimal> spreadByPercentages(const Decimal& annual, const std::vector<double>& percents);
// Each budget's percentage of their sum (exact, then held as a double); all 0 when the sum is 0.
std::vector<double> budgetPercentages(const std::vector<Decimal>& budgets);

}  // namespace qrv
