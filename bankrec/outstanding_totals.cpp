#include "bankrec/outstanding_totals.h"

#include <algorithm>

#include "bankrec/account_lines.h"
#include "bankrec/cash_line.h"
#include "bankrec/file_error_box.h"
#include "data/gltrans.h"
#include "ledger/cleared_status.h"
#include "runtime/records/local_record.h"
#include "runtime/records/unit_of_work.h"
#include "runtime/values/text.h"
#include "runtime/windows/message_box.h"

namespace qrv {

namespace {

constexpr size_t kOutstandingDescriptionWidth = 50;

// Writes each entry's mark into its line where the line's status differs; a line gone meanwhile is
// passed over, a write that fails is shown and the others are made.
void writeMarks(const MarkingList& marks) {
    LocalRecord<GLTRANSRecord> line;
    for (const MarkingEntry& e : marks.entries()) {
        line.rec.RecordID = e.recordId;
        if (line.file().tryFetch("KEYRECORDID") != 0) continue;
        const ClearedStatus status = statusWhenSaved(e.marked);
        if (kindOf<ClearedStatus>(line.rec.ClearedStatus.str()) == status) continue;
        line.rec.ClearedStatus = std::string(letterOf(status));
        (void)tellFileError(line.file().updated("Saving GLTrans, TempSaveMark01"));
    }
}

// The account's lines inside the cut-off whose status is blank or 'N', as the ledger holds them now.
OutstandingTotals sumOutstanding(const GLRECRecord& reconciliation) {
    OutstandingTotals t;
    PayeeNames payees;
    forEachAccountLine(reconciliation.AccountNumber.str(), [&](const GLTRANSRecord& line) {
        if (afterCutoff(line, reconciliation)) return true;
        const std::optional<ClearedStatus> status = kindOf<ClearedStatus>(line.ClearedStatus.str());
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

}  // namespace

OutstandingTotals outstandingTotals(const GLRECRecord& reconciliation, const MarkingList& marks) {
    OutstandingTotals t;
    const Result rolledBack = UnitOfWork({&GLTRANSRecord::descriptor()}, "Change")
                                  .provisionally(
                                      [&] {
                                          writeMarks(marks);
                                          t = sumOutstanding(reconciliation);
                                          return Result{};
                                      },
                                      [] { message("GLTrans is temporarily in use.|Press <Enter> to try again."); });
    // A unit that could not begin for another reason than another station's write was refused with
    // the framing warning already.
    if (rolledBack.failed() && !rolledBack.wasTold())
        message("ROLLBACK Error" + std::to_string(rolledBack.code()) + ", List:2 - ResetQueue");
    return t;
}

}  // namespace qrv
