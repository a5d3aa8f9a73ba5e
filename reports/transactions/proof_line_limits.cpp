#include "reports/transactions/proof_line_limits.h"

#include <algorithm>

#include "runtime/text.h"
#include "suite/limit_ranges.h"

namespace qrv {

namespace {

Value text(std::string_view s) { return Value(clip(s)); }

// A cost code made of zeros only: job income. A blank cost code (a line without a job) is not.
bool incomeCostCode(std::string_view costCode) {
    const std::string code = clip(costCode);
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) { return c == '0'; });
}

bool costTypeLeftOut(const GLLIMITSRecord& s, std::string_view costType) {
    const std::string type = upper(clip(costType));
    for (const CostTypeChoice& c : costTypeChoices())
        if (c.letter && type == std::string(1, c.letter)) return !(s.*c.flag);
    return false;
}

}  // namespace

bool proofLinePasses(const GLLIMITSRecord& s, const GLTRANSBRecord& l) {
    if (s.SELECTEDFP && !inRange(periodRange(s), Value(l.FISCALPERIOD.value()))) return false;
    if (s.SELECTEDDATES && !inRange(dateRange(s), Value(static_cast<long long>(l.TRANSDATE.day)))) return false;
    if (s.SELECTEDREF && !inRange(referenceRange(s), Value(static_cast<long long>(l.RECORDID)))) return false;
    if (s.SELECTEDAMOUNTS && !inRange(amountRange(s), Value(l.AMOUNT.value()))) return false;
    if (s.SELECTEDACCOUNTS == 1 && !inRange(accountRange(s), text(l.AccountNumber))) return false;
    if (s.NOJOBS && !clip(l.JobID.str()).empty()) return false;
    if (s.SELECTEDJOBS && (!inRange(jobRange(s), text(l.JobID)) || !inRange(costCodeRange(s), text(l.CostCode))))
        return false;
    if (s.NOEQUIPMENT && !clip(l.EquipmentID.str()).empty()) return false;
    if (s.SELECTEDEQUIPMENT &&
        (!inRange(equipmentRange(s), text(l.EquipmentID)) || !inRange(categoryRange(s), text(l.CostCategory))))
        return false;
    if (!clip(s.JournalType.str()).empty() &&
        upper(s.JournalType.str()).find(upper(padTo(l.JournalID.str(), 3))) == std::string::npos)
        return false;
    if (s.SELECTEDJOURNALS && !inRange(journalNumberRange(s), Value(l.JournalNo.value()))) return false;
    if (costTypeLeftOut(s, l.CostType.str())) return false;
    if (!s.TYPEINCOME && incomeCostCode(l.CostCode.str())) return false;
    return true;
}

}  // namespace qrv
