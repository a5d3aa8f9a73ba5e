#pragma once
// The projection engine: from a projection and the ledger's balances before it, the monthly
// income statement by line item, the monthly cash flow, and the monthly balance sheets with the
// statement of owners' equity. Nothing here reads or writes a file; each report works its figures
// out afresh right before it prints.
//
// The model: cash sales are received in their month; the rest of a month's sales is collected over
// the next three months by that month's 30, 60 and 90-day percentages; discretionary items move
// cash and their own line item in their month; new long-term debt is repaid monthly by its
// schedule. The cash flow starts from the cash accounts' balances, collects only the projection's
// own sales and pays each expense line in its month. The balance sheets also collect the
// receivables open at the start by the projection's own three percentages, owe a month's purchases
// (cost of sales and expenses) at its end and pay them in the next month, the payables open at the
// start in the first month; the projected net income accumulates on the current earnings line and
// is closed into retained earnings after each fiscal year end.

#include "projections/projection_ledger.h"
#include "projections/projection_plan.h"
#include "projections/projection_results.h"

namespace qrv {

// The monthly income statement: one row per master or single-account line item of the income
// statement part of the format.
std::vector<ProjectedIncomeRow> BuildProjectionQ(const ProjectionPlan& plan, const ProjectionLedger& ledger,
                                                 const DebtSchedule& debtSchedule);

// The monthly cash flow, totals and balances worked out.
ProjectedCashFlow BuildCashFlowQ(const ProjectionPlan& plan, const ProjectionLedger& ledger,
                                 const DebtSchedule& debtSchedule);

// The monthly pro-forma balance sheets and the statement of owners' equity.
ProFormaBalanceSheets BuildBalanceSheetQ(const ProjectionPlan& plan, const ProjectionLedger& ledger,
                                         const DebtSchedule& debtSchedule);

// The first three fiscal year ends within the projection: the month among the first twelve whose
// description begins with the fiscal year end's first three letters, and 12 and 24 months later;
// all 0 when none matches.
std::array<int, 3> fiscalYearEndMonths(const ProjectionPlan& plan);

}  // namespace qrv
