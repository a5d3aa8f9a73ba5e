/*
 * Refills the shared queue with the stored lines of one group. fillTransQ holds the queue's lock
 * through the whole read and walks the group key; rowOf converts each record to a journal line and
 * flattens that into a row, taking three fields straight from the record.
 */
#include "batches/trans_queue.h"

#include "data/gltrans.h"
#include "ledger/journal_line.h"
#include "runtime/records/local_record.h"

namespace qrv {

SharedQueue<TransQRow> TransQ;

namespace {

TransQRow rowOf(const GLTRANSBRecord& stored) {
    const JournalLine l = journalLineOf(stored);
    TransQRow r;
    r.TQRECORDID = l.recordId;
    r.TQGROUPID = static_cast<uint16_t>(l.groupId);
    r.TQACCOUNT = l.accountNumber;
    r.TQFP = static_cast<uint16_t>(l.fiscalPeriod.value().toLong());
    r.TQFPLABEL = l.fiscalPeriodLabel;
    r.TQJOURNALID = l.journalId;
    r.TQLINENO = static_cast<uint16_t>(l.lineNo.value().toLong());
    r.TQDATE = l.transDate;
    r.TQCHECK = l.checkNo;
    r.TQCLEAREDSTATUS = l.clearedStatus;
    r.TQDTYPE = l.detailType;
    r.TQJOBID = l.jobId;
    r.TQCOSTCODE = l.codeTypeGroup;
    r.TQEQUIPMENT = l.equipmentId;
    r.TQCATEGORY = l.costCategory;
    r.TQQUANTITY = l.subsidiaryQuantity.value();
    r.TQUNIT = l.subsidiaryUnit;
    r.TQDESCRIPTION = l.description;
    r.TQCD = stored.CREDITDEBIT;  // as stored, a letter that names no side included
    r.TQAMOUNT = l.amount.value();
    r.TQITEMID = l.itemId;
    r.TQLOCATION = l.locationId;
    r.TQBIN = l.binId;
    r.TQSERIAL = l.serialId;
    r.TQBILLED = stored.Billed;
    r.TQGLRECDETID = stored.GLRecDetID;
    return r;
}

}  // namespace

void fillTransQ(uint16_t groupId) {
    auto q = TransQ.lock();
    // Cleared under the same lock as the refill, so whoever locks the queue next does not find
    // rows of two groups.
    q->free();
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = groupId;
    // Positioned on the group number alone. The walk ends at the first line of another group or at
    // a failed read.
    line.file().setAt("KEYGROUPID");
    while (line.file().tryNext() == 0 && line.rec.GROUPID == groupId) q->add(rowOf(line.rec));
}

}  // namespace qrv
