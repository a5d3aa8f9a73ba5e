/*
 * Writes the outcome of a wizard run, each outcome in one unit of work whose failure goes through
 * tellFileError. Saving and finishing fill a copy of the reconciliation and assign it to the
 * caller's record only after success, so a failed attempt leaves the caller's number, date and
 * balance unchanged. Finishing stores the record before the line statuses, because the links need
 * its number; saving writes no links and stores the record last. Cancelling moves statement lines
 * only.
 */
#include "bankrec/reconciliation_store.h"

#include <algorithm>

#include "bankrec/file_error_box.h"
#include "bankrec/reconciliation_hold.h"
#include "bankrec/statement_lines.h"
#include "runtime/records/unit_of_work.h"
#include "data/gltrans.h"
#include "ledger/cleared_status.h"
#include "runtime/values/clock.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

// Writes each listed line's status where it differs; a line gone meanwhile is passed over.
Result writeStatuses(const MarkingList& marks, bool finishing, uint32_t reconciliationId) {
    LocalRecord<GLTRANSRecord> line;
    LocalRecord<GLRECTRNRecord> link;
    for (const MarkingEntry& e : marks.entries()) {
        line.rec.RecordID = e.recordId;
        if (line.file().tryFetch("KEYRECORDID") != 0) continue;
        const ClearedStatus status = finishing ? statusWhenFinished(e.marked) : statusWhenSaved(e.marked);
        if (finishing && status == ClearedStatus::Cleared) {
            link.rec.GLTransID = e.recordId;
            // A ledger line that already has a link keeps that one record, pointed at this
            // reconciliation, instead of getting a second.
            const bool linked = link.file().tryFetch("KEYGLTRANSID") == 0;
            link.rec.GLRECID = reconciliationId;
            if (!linked) {
                // The buffer serves every entry in turn and may still hold the number of an
                // earlier link, so it is cleared before a new one is numbered.
                link.rec.RECORDID = 0;
                if (Result numbered = link.file().primed("Autoincrementing GLRecTrn"); numbered.failed())
                    return numbered;
                // Set again after priming, so the insert does not depend on what priming leaves in
                // these fields.
                link.rec.GLTransID = e.recordId;
                link.rec.GLRECID = reconciliationId;
            }
            Result written = linked ? link.file().updated("- saving GLRecTrn, Finish04")
                                    : link.file().inserted("Inserting GLRecTrn");
            if (written.failed()) return written;
        }
        // Compared only after the link is dealt with: a line that is already cleared needs no
        // status write but still gets its link.
        if (kindOf<ClearedStatus>(line.rec.ClearedStatus.str()) == status) continue;
        line.rec.ClearedStatus = std::string(letterOf(status));
        if (Result saved = line.file().updated(finishing ? "saving GLTrans, Finish01" : "Saving GLTrans, SaveMarked01");
            saved.failed())
            return saved;
    }
    return {};
}

// Reads the stored account afresh and changes only the settings, so other fields changed meanwhile
// are not overwritten by the wizard's older copy. An account no longer in the file counts as
// success.
Result writeSettings(const GLMASTERRecord& account) {
    LocalRecord<GLMASTERRecord> stored;
    stored.rec.AccountNumber = account.AccountNumber;
    if (stored.file().tryFetch("KEYACCOUNT") != 0) return {};
    copyReconciliationSettings(account, stored.rec);
    return stored.file().updated("Saving GLMaster");
}

// Adds a new reconciliation (giving it its number) or puts the record over the stored one.
Result storeRecord(GLRECRecord& reconciliation) {
    LocalRecord<GLRECRecord> stored;
    stored.rec.RecordID = reconciliation.RecordID;
    // Number 0 means never stored. A number whose record cannot be fetched also falls through and
    // is added as new, under a new number.
    if (reconciliation.RecordID != 0 && stored.file().tryFetch("KEYRECORDID") == 0) {
        stored.rec = reconciliation;
        return stored.file().updated("Saving GLRec");
    }
    stored.rec = reconciliation;
    stored.rec.RecordID = 0;
    if (Result added = stored.file().inserted("Adding GLRec"); added.failed()) return added;
    // Hands the new number back, which finishing needs for its links.
    reconciliation.RecordID = stored.rec.RecordID;
    return {};
}

// Shared by the wizard's own cancel and the clearing of a left-over run.
bool cancelRun(std::string_view account) {
    return tellFileError(UnitOfWork({&GLRECDETRecord::descriptor()}, "Change").attempt([&] {
               return moveStatementLines(account, StatementLineEvent::RunUndone);
           }))
        .ok();
}

// The files a save or a finish writes, named to the unit of work at its start; keep the list in
// step with the writes made inside.
std::vector<const RecordDesc*> storeFiles() {
    return {&GLTRANSRecord::descriptor(), &GLRECDETRecord::descriptor(), &GLRECTRNRecord::descriptor(),
            &GLRECRecord::descriptor(), &GLMASTERRecord::descriptor()};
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
    // Date 0 keeps the record in progress, and finishedReconciliations passes over it.
    stored.CompletionDate = 0;
    const Result saved = tellFileError(UnitOfWork(storeFiles(), "Save").attempt([&]() -> Result {
        // Without finishing no link is written, so the reconciliation number 0 is not used.
        if (Result r = writeStatuses(marks, false, 0); r.failed()) return r;
        if (Result r = moveStatementLines(reconciliation.AccountNumber.str(), StatementLineEvent::WorkSaved);
            r.failed())
            return r;
        if (Result r = writeSettings(account); r.failed()) return r;
        return storeRecord(stored);
    }));
    if (saved.failed()) return false;
    // Brings the number of a newly added record to the caller, so the next save updates it instead
    // of adding another.
    reconciliation = stored;
    return true;
}

bool finishReconciliation(GLRECRecord& reconciliation, const GLMASTERRecord& account, const MarkingList& marks,
                          const Decimal& computerBeginningBalance, int finishedAtStart) {
    GLRECRecord stored = reconciliation;
    stored.COMPUTERBEGINNINGBALANCE = computerBeginningBalance;
    stored.CompletionDate = today();
    const std::string number = clip(reconciliation.AccountNumber.str());
    const Result finished = tellFileError(UnitOfWork(storeFiles(), "Save").attempt([&]() -> Result {
        // Counted inside the unit and before its first write. Any change refuses: with 3 at the
        // start, 4 now stops here, and so does 2.
        if (finishedReconciliations(number) != finishedAtStart)
            return Result::failed("Another reconciliation of account " + number +
                                  " was finished while this one was open, so this one is not finished and "
                                  "nothing of it was written.|Cancel it and reconcile the account again.")
                .withTitle("Reconciliation Not Finished");
        // Must come before writeStatuses: a new reconciliation has no number until it is stored.
        if (Result r = storeRecord(stored); r.failed()) return r;
        if (Result r = writeStatuses(marks, true, stored.RecordID); r.failed()) return r;
        // With automatic reconciliation off, finishing leaves the statement lines in the states
        // they have.
        if (account.AUTORECONCILE != 0) {
            if (Result r = moveStatementLines(reconciliation.AccountNumber.str(), StatementLineEvent::Finished);
                r.failed())
                return r;
        }
        return writeSettings(account);
    }));
    if (finished.failed()) return false;
    reconciliation = stored;
    return true;
}

bool cancelReconciliationRun(const GLRECRecord& reconciliation) {
    return cancelRun(reconciliation.AccountNumber.str());
}

bool cancelLeftOverRun(std::string_view account) {
    const std::vector<GLRECDETRecord> lines = statementLinesOf(account);
    const bool leftInRun = std::any_of(lines.begin(), lines.end(), [](const GLRECDETRecord& line) {
        // A line whose mark gives no known state does not count as left in a run.
        const std::optional<StatementLineState> state = statementLineState(line.Marked);
        return state && isRunState(*state);
    });
    // With nothing left over this answers true without opening a unit of work.
    return !leftInRun || cancelRun(account);
}

}  // namespace qrv
