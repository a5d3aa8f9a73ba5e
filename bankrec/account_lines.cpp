/*
 * Positions on an account's first line by key and reads forward until the account changes, the
 * callback declines or a read fails; the cut-off test judges one line by itself.
 */
#include "bankrec/account_lines.h"

#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

void forEachAccountLine(std::string_view account, const std::function<bool(const GLTRANSRecord&)>& each) {
    LocalRecord<GLTRANSRecord> line;
    line.rec.AccountNumber = std::string(account);
    line.file().setAt("KEYACCOUNTNUMBER");
    while (line.file().tryNext() == 0) {
        // The key runs on into the next account, so a different number ends the walk.
        if (!sameTextNoCase(line.rec.AccountNumber.str(), account)) break;
        if (!each(line.rec)) break;
    }
}

bool afterCutoff(const GLTRANSRecord& line, const GLRECRecord& reconciliation) {
    if (reconciliation.CutoffDate != 0 && line.TransDate > reconciliation.CutoffDate) return true;
    // Zero means no cut-off; with period 6, a line in period 7 is after it, one in 6 is not.
    return reconciliation.CutoffFP != 0 && line.FiscalPeriod.value() > Decimal(reconciliation.CutoffFP);
}

}  // namespace qrv
