/*
 * Deletes entries from the outside in: notes and links go first, then the line, and the group
 * record last. removeEntry works through removeGroupLines, which calls removeLine for each line. A
 * record that is already gone counts as success, while a failed write is passed up at once, so
 * callers must run these steps inside a unit of work.
 */
#include "batches/entry_removal.h"

#include <vector>

#include "data/glrec.h"
#include "data/gltrans.h"
#include "runtime/records/local_record.h"
#include "suite/records/receivables.h"
#include "suite/services/entity_notes.h"

namespace qrv {

std::string notesKey(uint32_t recordId) { return std::to_string(recordId); }

Result releaseStatementLine(uint32_t statementLineId) {
    if (statementLineId == 0) return {};
    LocalRecord<GLRECDETRecord> statementLine;
    statementLine.rec.RECORDID = statementLineId;
    if (statementLine.file().tryFetch("KEYRECORDID") != 0) return {};
    // Zero marks the statement line as unlinked, so it no longer points at a line about to be
    // deleted.
    statementLine.rec.BatchLineID = 0;
    return statementLine.file().updated("Saving GLRecDet");
}

Result releaseReceipt(uint32_t receiptNumber) {
    if (receiptNumber == 0) return {};
    LocalRecord<ARRCPTRecord> receipt;
    receipt.rec.RECEIPTNUMBER = receiptNumber;
    if (receipt.file().tryFetch("KEYRECEIPTNUMBER") != 0) return {};
    receipt.rec.GLEntryAmount = 0;
    receipt.rec.GLEntryGroupID = 0;
    receipt.rec.GLEntryLineID = 0;
    return receipt.file().updated("Saving ARRcpt");
}

// The line is read before anything is removed, because its GLRecDetID is needed to find the
// statement line to release.
Result removeLine(uint32_t lineRecordId) {
    LocalRecord<GLTRANSBRecord> line;
    line.rec.RECORDID = lineRecordId;
    if (line.file().tryFetch("KEYRECORDID") != 0) return {};
    if (Result removed = deleteEntityNotes(kLineNotesEntity, notesKey(lineRecordId)); removed.failed()) return removed;
    if (Result link = releaseStatementLine(line.rec.GLRecDetID); link.failed()) return link;
    return line.file().deleted("Deleting GLTransB");
}

Result removeGroupLines(uint16_t groupId) {
    // Record numbers are gathered first, so the walk along the key is over before any of its
    // records is deleted.
    std::vector<uint32_t> lines;
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = groupId;
    line.file().setAt("KEYGROUPID");
    while (line.file().tryNext() == 0 && line.rec.GROUPID == groupId) lines.push_back(line.rec.RECORDID);
    for (uint32_t id : lines)
        if (Result removed = removeLine(id); removed.failed()) return removed;
    return {};
}

// If the group record is gone, its lines are not touched either. The record is fetched first
// because it holds the ReceiptNumber, and it is deleted last.
Result removeEntry(uint16_t groupId, bool releaseItsReceipt) {
    LocalRecord<GLTRANSGROUPRecord> group;
    group.rec.GROUPID = groupId;
    if (group.file().tryFetch("KEYGROUPID") != 0) return {};
    if (Result lines = removeGroupLines(groupId); lines.failed()) return lines;
    if (Result removed = deleteEntityNotes(kGroupNotesEntity, notesKey(groupId)); removed.failed()) return removed;
    if (releaseItsReceipt)
        if (Result receipt = releaseReceipt(group.rec.ReceiptNumber); receipt.failed()) return receipt;
    return group.file().deleted("Deleting GLTransGroup");
}

}  // namespace qrv
