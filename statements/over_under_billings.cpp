/*
 * Adds up the over and under billings of the open jobs. overUnderOfOpenJobs walks the job records,
 * gathers each job's contract, estimate, cost and billings into a JobFigures, and jobPosition
 * turns that into one over or under amount. Amounts are rounded to two decimals at each step, so
 * the totals are sums of rounded job figures.
 */
#include "statements/over_under_billings.h"

#include <array>

#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/jobcost.h"
#include "suite/services/session_globals.h"
#include "suite/services/job_cost_figures.h"

namespace qrv {

ProcedureArgument<OverUnderAdjustment> OVERUNDERFIGURES;

namespace {

Decimal cents(const Decimal& v) { return v.rounded(2); }

}  // namespace

JobPosition jobPosition(const JobFigures& job) {
    JobPosition p;
    p.estimatedProfit = cents(job.contract - job.estimatedCost);
    // With contract 1000, estimate 800, cost 400 and billed 700, the profit is 200, half of it is
    // earned, the earned revenue is 500 and over billings are 200. The zero test also keeps the
    // division from failing.
    if (!job.estimatedCost.isZero()) p.earnedProfit = cents(job.costToDate / job.estimatedCost * p.estimatedProfit);
    else p.earnedProfit = cents(job.billed);
    // Must come after the proportional figure, which it replaces: an expected loss of 200 counts
    // in full even at 40 percent of the cost.
    if (p.estimatedProfit.isNegative()) p.earnedProfit = p.estimatedProfit;
    p.earnedRevenue = cents(job.costToDate + p.earnedProfit);
    if (job.billed >= p.earnedRevenue) p.overBillings = cents(job.billed - p.earnedRevenue);
    else p.underBillings = cents(p.earnedRevenue - job.billed);
    return p;
}

OverUnderTotals overUnderOfOpenJobs(int toPeriod, const std::function<void(int)>& progress) {
    OverUnderTotals totals;
    const std::optional<int> lastPeriod =
        toPeriod != CURRENTFISCALPERIOD.load() ? std::optional<int>(toPeriod) : std::nullopt;
    LocalRecord<JCHEADERRecord> job;
    const long long jobs = job.file().records();
    long long read = 0;
    job.file().setRecordOrder();
    while (job.file().tryNext() == 0) {
        ++read;
        progress(jobs > 0 ? static_cast<int>(std::min<long long>(100, read * 100 / jobs)) : 100);
        if (job.rec.Closed != 0) continue;
        const std::string jobId = job.rec.JobID.str();
        JobFigures f;
        f.contract = job.rec.ContractAmount.value();
        f.billed = job.rec.BilledToDate.value();
        std::array<double, 12> results{};
        LocalRecord<JCCOSTRecord> code;
        code.rec.JobID = jobId;
        code.file().setAt("KEYJOBID");
        // The key runs on into the next job's cost codes, so the change of JobID ends the loop.
        while (code.file().tryNext() == 0 && sameText(code.rec.JobID.str(), jobId)) {
            if (jobCostFigures("D", code.rec.JobCostCode.str(), results, lastPeriod) == 0) continue;
            f.estimatedCost = cents(f.estimatedCost + Decimal::fromDouble(results[1], 2));
            f.costToDate = cents(f.costToDate + Decimal::fromDouble(results[2], 2));
            results = {};
        }
        if (jobCostFigures("H", jobId, results, lastPeriod) != 0) {
            f.billed = Decimal::fromDouble(results[0], 2);
            results = {};
        }
        // Applied last so that a nonzero override replaces the sum of the cost codes; zero means
        // no override.
        if (!job.rec.EstimatedCostOverride.value().isZero()) f.estimatedCost = job.rec.EstimatedCostOverride.value();
        const JobPosition p = jobPosition(f);
        totals.over += p.overBillings;
        totals.under += p.underBillings;
    }
    progress(100);
    return totals;
}

}  // namespace qrv
