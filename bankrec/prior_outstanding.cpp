#include "bankrec/prior_outstanding.h"

#include <algorithm>

#include "bankrec/account_lines.h"
#include "bankrec/cash_line.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

// The reconciliation that cleared the line; 0 when none did.
uint32_t clearedBy(uint32_t lineId) {
    LocalRecord<GLRECTRNRecord> link;
    link.rec.GLTransID = lineId;
    return link.file().tryFetch("KEYGLTRANSID") == 0 ? link.rec.GLRECID : 0;
}

}  // namespace

std::vector<OutstandingLine> priorOutstanding(const GLRECRecord& reconciliation, Date cutoff) {
    std::vector<GLTRANSRecord> lines;
    Date earliest;
    forEachAccountLine(reconciliation.AccountNumber.str(), [&](const GLTRANSRecord& line) {
        lines.push_back(line);
        if (line.TransDate != 0 && clearedBy(line.RecordID) != 0 && (earliest == 0 || line.TransDate < earliest))
            earliest = line.TransDate;
        return true;
    });
    std::vector<OutstandingLine> out;
    for (const GLTRANSRecord& line : lines) {
        if (cutoff != 0 && line.TransDate > cutoff) continue;
        if (earliest != 0 && line.TransDate < earliest) continue;
        const uint32_t by = clearedBy(line.RecordID);
        if (by != 0 && by <= reconciliation.RecordID) continue;
        out.push_back({line.RecordID, clip(line.CheckNo.str()), line.TransDate, clip(line.Description.str()),
                       signedAmount(line), static_cast<int>(line.FiscalPeriod.value().toLong()),
                       clip(line.FiscalPeriodLabel.str())});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const OutstandingLine& a, const OutstandingLine& b) { return a.checkNo < b.checkNo; });
    return out;
}

}  // namespace qrv
