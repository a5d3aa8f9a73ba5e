#include "bankrec/reconciliation_store.h"

#include "bankrec/statement_lines.h"
#include "batches/unit_of_work.h"
#include "data/gltrans.h"
#include "ledger/cleared_status.h"
#include "runtime/clock.h"
#include "runtime/local_record.h"
#include "runtime/text.h"

namespace qrv {

namespace {

// Writes each listed line's status where it differs; a line gone meanwhile is passed over.
WriteOutcome writeStatuses(const MarkingList& marks, bool finishing, uint32_t reconciliationId) {
    LocalRecord<GLTRANSRecord> line;
    LocalRecord<GLRECTRNRecord> link;
    for (const MarkingEntry& e : marks.entries()) {
        line.rec.RecordID = e.recordId;
        if (line.file().tryFetch("KEYRECORDID") != 0) continue;
        const ClearedStatus status = finishing ? statusWhenFinished(e.marked) : statusWhenSaved(e.marked);
        if (finishing && status == ClearedStatus::Cleared) {
            link.rec.GLTransID = e.recordId;
            const bool linked = link.file().tryFetch("KEYGLTRANSID") == 0;
            link.rec.GLRECID = reconciliationId;
            if (!linked) {
                link.rec.RECORDID = 0;
                link.rec.GLTransID = e.recordId;
            }
            if (int rc = linked ? link.file().tryUpdate() : link.file().tryInsert())
                return {rc, linked ? " - saving GLRecTrn, Finish04" : " Inserting GLRecTrn"};
        }
        if (kindOf<ClearedStatus>(line.rec.ClearedStatus.str()) == status) continue;
        line.rec.ClearedStatus = std::string(letterOf(status));
        if (int rc = line.file().tryUpdate()) return {rc, finishing ? " saving GLTrans, Finish01" : " Saving GLTrans, SaveMarked01"};
    }
    return {};
}

WriteOutcome writeSettings(const GLMASTERRecord& account) {
    LocalRecord<GLMASTERRecord> stored;
    stored.rec.AccountNumber = account.AccountNumber;
    if (stored.file().tryFetch("KEYACCOUNT") != 0) return {};
    copyReconciliationSettings(account, stored.rec);
    return {stored.file().tryUpdate(), " Saving GLMaster"};
}

// Adds a new reconciliation (giving it its number) or puts the record over the stored one.
WriteOutcome storeRecord(GLRECRecord& reconciliation) {
    LocalRecord<GLRECRecord> stored;
    stored.rec.RecordID = reconciliation.RecordID;
    if (reconciliation.RecordID != 0 && stored.file().tryFetch("KEYRECORDID") == 0) {
        stored.rec = reconciliation;
        return {stored.file().tryUpdate(), " Saving GLRec"};
    }
    stored.rec = reconciliation;
    stored.rec.RecordID = 0;
    if (int rc = stored.file().tryInsert()) return {rc, " Adding GLRec"};
    reconciliation.RecordID = stored.rec.RecordID;
    return {};
}

const std::initializer_list<const RecordDesc*>& storeFiles() {
    static const std::initializer_list<const RecordDesc*> files = {
        &GLTRANSRecord::descriptor(), &GLRECDETRecord::descriptor(), &GLRECTRNRecord::descriptor(),
        &GLRECRecord::descriptor(), &GLMASTERRecord::descriptor()};
    return files;
}

}  // namespace

void copyReconciliationSettings(const GLMASTERRecord& from, GLMASTERRecord& to) {
    to.BankFilename = from.BankFilename;
    to.AUTORECONCILE = from.AUTORECONCILE;
    to.NEXTCHECK = from.NEXTCHECK;
    to.BankChargeAccount = from.BankChargeAccount;
}

bool saveReconciliationWork(GLRECRecord& reconciliation, const GLMASTERRecord& account, const MarkingList& marks) {
    GLRECRecord stored = reconciliation;
    stored.CompletionDate = 0;
    UnitOfWork unit(storeFiles(), "Save");
    if (!unit.began()) return false;
    (void)(unit.check(writeStatuses(marks, false, 0)) &&
           unit.check(moveStatementLines(reconciliation.AccountNumber.str(), StatementLineEvent::WorkSaved)) &&
           unit.check(writeSettings(account)) && unit.check(storeRecord(stored)));
    if (!unit.finish()) return false;
    reconciliation = stored;
    return true;
}

bool finishReconciliation(GLRECRecord& reconciliation, const GLMASTERRecord& account, const MarkingList& marks,
                          const Decimal& computerBeginningBalance) {
    GLRECRecord stored = reconciliation;
    stored.COMPUTERBEGINNINGBALANCE = computerBeginningBalance;
    stored.CompletionDate = today();
    UnitOfWork unit(storeFiles(), "Save");
    if (!unit.began()) return false;
    (void)(unit.check(storeRecord(stored)) && unit.check(writeStatuses(marks, true, stored.RecordID)) &&
           (account.AUTORECONCILE == 0 ||
            unit.check(moveStatementLines(reconciliation.AccountNumber.str(), StatementLineEvent::Finished))) &&
           unit.check(writeSettings(account)));
    if (!unit.finish()) return false;
    reconciliation = stored;
    return true;
}

bool cancelReconciliationRun(const GLRECRecord& reconciliation) {
    UnitOfWork unit({&GLRECDETRecord::descriptor()}, "Change");
    if (!unit.began()) return false;
    (void)unit.check(moveStatementLines(reconciliation.AccountNumber.str(), StatementLineEvent::RunUndone));
    return unit.finish();
}

}  // namespace qrv
