#pragma once
// Over and under billings of the open jobs: billings in excess of costs and estimated earnings
// (over billings, a liability) and costs and estimated earnings in excess of billings (under
// billings, an asset), worked out per job by the percentage of completion from the job-cost
// module's figures (suite/services/job_cost_figures.h), and the adjustment a statement applies
// with them.

#include <functional>
#include <string>

#include "runtime/values/decimal.h"
#include "runtime/values/procedure_argument.h"
#include "statements/statement_engine.h"

namespace qrv {

struct JobFigures {
    Decimal contract;  // the contract amount
    Decimal estimatedCost;  // the cost codes' estimates, or the job's override
    Decimal costToDate;
    Decimal billed;
};

struct JobPosition {
    Decimal estimatedProfit, earnedProfit, earnedRevenue;
    Decimal overBillings, underBillings;
};

// Earned revenue is the cost to date with the profit earned in proportion to the cost spent of the
// estimate; a job expected to lose takes its whole loss. A job without an estimate counts what it
// billed as its earned profit.
JobPosition jobPosition(const JobFigures& job);

struct OverUnderTotals {
    Decimal under, over;
    Decimal difference() const { return under - over; }
};

// The totals of every job not closed, with costs and billings up to `toPeriod` (all of them when it
// is the current period). `progress` hears 0 to 100. It only reads: run inside a report's reading,
// the totals come from the state the report reads.
OverUnderTotals overUnderOfOpenJobs(int toPeriod, const std::function<void(int)>& progress);

// What the over/under window leaves for the statement that follows on the same thread.
extern ProcedureArgument<OverUnderAdjustment> OVERUNDERFIGURES;

}  // namespace qrv
