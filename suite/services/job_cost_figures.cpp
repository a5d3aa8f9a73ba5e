/*
 * Adds up posted job-cost transactions for a cost code or a job and writes the figures into the
 * caller's array. Both modes share one key scan and differ in the key and the kind of row they
 * count. Where the answer is 0, the array is left untouched.
 */
#include "suite/services/job_cost_figures.h"

#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/jobcost.h"

namespace qrv {

namespace {

constexpr int kNoPeriodLimit = 0xFFFF;

// The posted amounts of one kind along a key (its first component equal to `value`), up to the period.
template <class Field>
double postedUpTo(const char* key, Field JCTRANSRecord::*field, std::string_view value, std::string_view kind,
                  int lastPeriod, bool* any) {
    // The scan starts at the key value and ends at the first row with another value or a later
    // period, so it relies on the key ordering rows by period within the value. Rows of another
    // kind are skipped without ending it.
    double sum = 0;
    LocalRecord<JCTRANSRecord> t;
    t.rec.*field = std::string(value);
    t.file().setAt(key);
    while (t.file().tryNext() == 0) {
        if (!sameText((t.rec.*field).str(), value) || t.rec.FiscalPeriod > lastPeriod) break;
        if (clip(t.rec.Kind.str()) != kind) continue;
        sum += t.rec.Amount.value().toDouble();
        // Tells a sum of zero from no rows at all: billings of 500 and -500 give 0 but still count
        // as billed.
        if (any) *any = true;
    }
    return sum;
}

}  // namespace

uint8_t jobCostFigures(std::string_view mode, std::string_view key, std::array<double, 12>& results,
                       std::optional<int> upTo) {
    const int lastPeriod = upTo.value_or(kNoPeriodLimit);
    if (mode == "D") {
        LocalRecord<JCCOSTRecord> code;
        code.rec.JobCostCode = std::string(key);
        if (code.file().tryFetch("KEYRECORDID") != 0) return 0;
        results[1] = code.rec.EstimatedCost.value().toDouble();
        // No flag is needed here: a cost code on file gets an answer even when its cost to date is
        // 0.
        results[2] = postedUpTo("KEYJOBCOSTCODE", &JCTRANSRecord::JobCostCode, key, "C", lastPeriod, nullptr);
        return 1;
    }
    if (mode == "H") {
        bool any = false;
        const double billed = postedUpTo("KEYJOBID", &JCTRANSRecord::JobID, key, "B", lastPeriod, &any);
        if (!any) return 0;
        results[0] = billed;
        return 1;
    }
    return 0;
}

}  // namespace qrv
