/*
 * Walks one reconciliation's links in key order and fetches the ledger line of each by its record
 * number.
 */
#include "bankrec/cleared_links.h"

#include "data/glrec.h"
#include "runtime/records/local_record.h"

namespace qrv {

void forEachClearedLine(uint32_t reconciliationId, const std::function<void(uint32_t, const GLTRANSRecord*)>& each) {
    LocalRecord<GLRECTRNRecord> link;
    link.rec.GLRECID = reconciliationId;
    link.file().setAt("KEYGLRECID");
    LocalRecord<GLTRANSRecord> line;
    while (link.file().tryNext() == 0 && link.rec.GLRECID == reconciliationId) {
        line.rec.RecordID = link.rec.GLTransID;
        // The pointer is to one buffer reused for the next link, so a callback must copy what it
        // keeps.
        each(link.rec.GLTransID, line.file().tryFetch("KEYRECORDID") == 0 ? &line.rec : nullptr);
    }
}

}  // namespace qrv
