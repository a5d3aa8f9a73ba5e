#pragma once
// The projection's model of cash: what the ledger holds when the projection starts, and what each
// month receives and pays.

#include <map>
#include <vector>

#include "projections/projection_ledger.h"
#include "projections/projection_plan.h"

namespace qrv {

struct OpeningPosition {
    std::map<uint16_t, Decimal> itemBalance;  // balance-sheet line items
    Decimal currentEarnings;  // the income-statement accounts' year to date
    std::array<Decimal, 3> receivablesDue{};  // opening receivables collected in months 1, 2 and 3
    Decimal payablesDue;  // opening payables (positive) paid in month 1
    Decimal quickExcluded, retentionReceivable;
};
// All zero when the projection starts from zero balances or has no period before it.
OpeningPosition openingPosition(const ProjectionPlan& plan, const ProjectionLedger& ledger);

struct MonthlyCash {
    MonthAmounts cashSales{}, creditSales{}, collections{};
    MonthAmounts purchases{}, purchasesPaid{};  // cost of sales, owed and paid
    MonthAmounts expenses{}, expensesPaid{};  // all expense lines, owed and paid
};
MonthlyCash monthlyCash(const ProjectionPlan& plan, const OpeningPosition& opening);

// The months of a plan's month rows that lie within the projection (1 .. 36).
inline bool projectionMonth(int month) { return month >= 1 && month <= kProjectionMonths; }

}  // namespace qrv
