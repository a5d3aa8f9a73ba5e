#include "batches/entry_removal.h"

#include <vector>

#include "data/glrec.h"
#include "data/gltrans.h"
#include "runtime/local_record.h"
#include "suite/data/receivables.h"
#include "suite/entity_notes.h"

namespace qrv {

std::string notesKey(uint32_t recordId) { return std::to_string(recordId); }

WriteOutcome releaseStatementLine(uint32_t statementLineId) {
    if (statementLineId == 0) return {};
    LocalRecord<GLRECDETRecord> statementLine;
    statementLine.rec.RECORDID = statementLineId;
    if (statementLine.file().tryFetch("KEYRECORDID") != 0) return {};
    statementLine.rec.BatchLineID = 0;
    return {statementLine.file().tryUpdate(), " Saving GLRecDet"};
}

WriteOutcome releaseReceipt(uint32_t receiptNumber) {
    if (receiptNumber == 0) return {};
    LocalRecord<ARRCPTRecord> receipt;
    receipt.rec.RECEIPTNUMBER = receiptNumber;
    if (receipt.file().tryFetch("KEYRECEIPTNUMBER") != 0) return {};
    receipt.rec.GLEntryAmount = 0;
    receipt.rec.GLEntryGroupID = 0;
    receipt.rec.GLEntryLineID = 0;
    return {receipt.file().tryUpdate(), " Saving ARRcpt"};
}

WriteOutcome removeLine(uint32_t lineRecordId) {
    LocalRecord<GLTRANSBRecord> line;
    line.rec.RECORDID = lineRecordId;
    if (line.file().tryFetch("KEYRECORDID") != 0) return {};
    if (int rc = deleteEntityNotes(kLineNotesEntity, notesKey(lineRecordId))) return {rc, " Deleting Notes"};
    if (WriteOutcome link = releaseStatementLine(line.rec.GLRecDetID); !link.ok()) return link;
    return {line.file().tryDeleteRecord(), " Deleting GLTransB"};
}

WriteOutcome removeGroupLines(uint16_t groupId) {
    std::vector<uint32_t> lines;
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = groupId;
    line.file().setAt("KEYGROUPID");
    while (line.file().tryNext() == 0 && line.rec.GROUPID == groupId) lines.push_back(line.rec.RECORDID);
    for (uint32_t id : lines)
        if (WriteOutcome removed = removeLine(id); !removed.ok()) return removed;
    return {};
}

WriteOutcome removeEntry(uint16_t groupId, bool releaseItsReceipt) {
    LocalRecord<GLTRANSGROUPRecord> group;
    group.rec.GROUPID = groupId;
    if (group.file().tryFetch("KEYGROUPID") != 0) return {};
    if (WriteOutcome lines = removeGroupLines(groupId); !lines.ok()) return lines;
    if (int rc = deleteEntityNotes(kGroupNotesEntity, notesKey(groupId))) return {rc, " Deleting Notes"};
    if (releaseItsReceipt)
        if (WriteOutcome receipt = releaseReceipt(group.rec.ReceiptNumber); !receipt.ok()) return receipt;
    return {group.file().tryDeleteRecord(), " Deleting GLTransGroup"};
}

}  // namespace qrv
