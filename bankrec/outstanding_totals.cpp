#include "bankrec/outstanding_totals.h"

#include <algorithm>
#include <unordered_map>

#include "bankrec/account_lines.h"
#include "bankrec/cash_line.h"
#include "ledger/cleared_status.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {
constexpr size_t kOutstandingDescriptionWidth = 50;
}

OutstandingTotals outstandingTotals(const GLRECRecord& reconciliation, const MarkingList& marks) {
    std::unordered_map<uint32_t, bool> marked;
    marked.reserve(marks.size());
    for (const MarkingEntry& e : marks.entries()) marked[e.recordId] = e.marked;
    OutstandingTotals t;
    PayeeNames payees;
    forEachAccountLine(reconciliation.AccountNumber.str(), [&](const GLTRANSRecord& line) {
        if (afterCutoff(line, reconciliation)) return true;
        std::optional<ClearedStatus> status = kindOf<ClearedStatus>(line.ClearedStatus.str());
        if (auto found = marked.find(line.RecordID); found != marked.end())
            status = found->second ? ClearedStatus::Marked : ClearedStatus::NotMarked;
        if (status && status != ClearedStatus::NotMarked) return true;
        const Decimal amount = signedAmount(line);
        const bool numbered = !clip(line.CheckNo.str()).empty();
        const bool credit = amount < Decimal();
        Decimal& bucket = numbered ? (credit ? t.numberedCredits : t.numberedDebits)
                                   : (credit ? t.unnumberedCredits : t.unnumberedDebits);
        bucket += amount.abs();
        t.lines.push_back({line.RecordID, clip(line.CheckNo.str()), line.TransDate,
                           cashLineDescription(line, kOutstandingDescriptionWidth, payees), amount,
                           static_cast<int>(line.FiscalPeriod.value().toLong()), clip(line.FiscalPeriodLabel.str())});
        return true;
    });
    std::stable_sort(t.lines.begin(), t.lines.end(),
                     [](const OutstandingLine& a, const OutstandingLine& b) { return a.checkNo < b.checkNo; });
    return t;
}

}  // namespace qrv
