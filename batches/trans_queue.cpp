#include "batches/trans_queue.h"

#include "data/gltrans.h"
#include "runtime/local_record.h"

namespace qrv {

SharedQueue<TransQRow> TransQ;

namespace {

TransQRow rowOf(const GLTRANSBRecord& l) {
    TransQRow r;
    r.TQRECORDID = l.RECORDID;
    r.TQACCOUNT = l.AccountNumber;
    r.TQFP = static_cast<uint16_t>(l.FISCALPERIOD.value().toLong());
    r.TQFPLABEL = l.FiscalPeriodLabel;
    r.TQJOURNALID = l.JournalID;
    r.TQLINENO = static_cast<uint16_t>(l.LINENO.value().toLong());
    r.TQDATE = l.TRANSDATE;
    r.TQCHECK = l.CheckNo;
    r.TQCLEAREDSTATUS = l.ClearedStatus;
    r.TQDTYPE = l.DETAILTYPE;
    r.TQJOBID = l.JobID;
    r.TQCOSTCODE = l.CodeTypeGroup;
    r.TQEQUIPMENT = l.EquipmentID;
    r.TQCATEGORY = l.CostCategory;
    r.TQQUANTITY = l.SUBSIDIARYQUANTITY.value();
    r.TQUNIT = l.SUBSIDIARYUNIT;
    r.TQDESCRIPTION = l.Description;
    r.TQCD = l.CREDITDEBIT;
    r.TQAMOUNT = l.AMOUNT.value();
    r.TQITEMID = l.ItemID;
    r.TQLOCATION = l.LOCATIONID;
    r.TQBIN = l.BinID;
    r.TQSERIAL = l.SerialID;
    r.TQBILLED = l.Billed;
    r.TQGLRECDETID = l.GLRecDetID;
    return r;
}

}  // namespace

void fillTransQ(uint16_t groupId) {
    auto q = TransQ.lock();
    q->free();
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = groupId;
    line.file().setAt("KEYGROUPID");
    while (line.file().tryNext() == 0 && line.rec.GROUPID == groupId) q->add(rowOf(line.rec));
}

}  // namespace qrv
