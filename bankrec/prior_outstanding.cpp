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

// The date of the first link in the link file, of whichever account or reconciliation, whose line is
// on file and dated; 0 when there is none. Lines dated before it are never outstanding.
Date firstLinkedDate() {
    LocalRecord<GLRECTRNRecord> link;
    link.file().setRecordOrder();
    LocalRecord<GLTRANSRecord> line;
    while (link.file().tryNext() == 0) {
        line.rec.RecordID = link.rec.GLTransID;
        if (line.file().tryFetch("KEYRECORDID") == 0 && line.rec.TransDate != 0) return line.rec.TransDate;
    }
    return Date();
}

}  // namespace

std::vector<OutstandingLine> priorOutstanding(const GLRECRecord& reconciliation, Date cutoff) {
    const Date earliest = firstLinkedDate();
    std::vector<OutstandingLine> out;
    forEachAccountLine(reconciliation.AccountNumber.str(), [&](const GLTRANSRecord& line) {
        if (cutoff != 0 && line.TransDate > cutoff) return true;
        if (earliest != 0 && line.TransDate < earliest) return true;
        const uint32_t by = clearedBy(line.RecordID);
        if (by != 0 && by <= reconciliation.RecordID) return true;
        out.push_back({line.RecordID, clip(line.CheckNo.str()), line.TransDate, clip(line.Description.str()),
                       signedAmount(line), static_cast<int>(line.FiscalPeriod.value().toLong()),
                       clip(line.FiscalPeriodLabel.str())});
        return true;
    });
    std::stable_sort(out.begin(), out.end(),
                     [](const OutstandingLine& a, const OutstandingLine& b) { return a.checkNo < b.checkNo; });
    return out;
}

}  // namespace qrv
