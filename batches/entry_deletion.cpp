/*
 * Deletes unposted journal entries, singly or by batch, once the user has confirmed. Both routes
 * then use one unit of work to check that no entry is open in a form and to remove the records, so
 * a failure undoes everything. The activity log is written only after that unit succeeds, so no
 * row reports a deletion that was rolled back. A printed instant check has to go through
 * deleteEntry, which also leaves an audit row.
 */
#include "batches/entry_deletion.h"

#include <string>
#include <vector>

#include "batches/batch_access.h"
#include "batches/batch_activity_log.h"
#include "batches/batch_reference.h"
#include "batches/check_audit_log.h"
#include "batches/entry_removal.h"
#include "data/glrec.h"
#include "ledger/batch_entries.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/notes.h"
#include "suite/records/postlog.h"
#include "suite/records/receivables.h"

namespace qrv {

namespace {

constexpr const char* kCloseThenDelete = "Close the form, then delete again. Nothing was deleted.";

// Both flags are needed: an instant check not yet printed is deleted without an audit row and does
// not hold up its batch.
bool printedCheck(const GLTRANSGROUPRecord& g) { return g.INSTANTCHECK && g.CHECKPRINTED; }

bool confirmEntryDelete(const GLTRANSGROUPRecord& entry) {
    const std::string text =
        printedCheck(entry)
            ? "This 'Instant Check' has already been printed. If the check|is not posted, there will be no permanent "
              "accounting record of|the payment. (A permanent record has been kept of the fact that|the check was "
              "printed, "
              "including the payee, the amount and the|user responsible.) ||Are you sure you wish to delete the "
              "highlighted "
              "record?"
            : "Are you sure you want to delete the |hightlighted record?";
    return message(text, "Confirm Delete", Icon::Question, "&Yes|&No") == 1;
}

// The caller supplies the end of the sentence with its leading space, such as " in batch " and the
// number.
std::string checkDeletedText(const GLTRANSGROUPRecord& check, const std::string& where) {
    return "Deleted an instant check to " + clip(check.Payee1.str()) + " for " +
           checkAmountText(check.CHECKAMOUNT.value()) + where;
}

// One list covers both kinds of deletion, including POSTLOG for the audit row and GLBATCH for the
// batch itself. A further file written inside either unit of work belongs here too.
const std::initializer_list<const RecordDesc*> kDeletedFiles = {
    &GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor(), &NOTESRecord::descriptor(),
    &GLRECDETRecord::descriptor(),     &ARRCPTRecord::descriptor(),   &POSTLOGRecord::descriptor(),
    &GLBATCHRecord::descriptor()};

Result deleteBatchRecord(uint16_t batchId) {
    LocalRecord<GLBATCHRecord> b;
    b.rec.BATCHID = batchId;
    // A batch record that is not found counts as deleted, so the removal of its entries still
    // stands.
    if (b.file().tryFetch("KEYBATCHID") != 0) return {};
    return b.file().deleted("Deleting GLBatch");
}

// The count leaves out instant checks, which get rows of their own. At 0 the entries go
// unmentioned, 1 is put in words, and 3 gives "along with 3 transaction groups".
std::string batchDeletedText(const GLBATCHRecord& batch, int journalEntries) {
    const std::string deleted = "Deleted batch " + batchReference(batch.BATCHID, batch.Description.str());
    if (journalEntries == 0) return deleted;
    if (journalEntries == 1) return deleted + " along with one transaction group";
    return deleted + " along with " + std::to_string(journalEntries) + " transaction groups";
}

// Expects at least one entry; deleteBatchWork does not call it for a count of 0.
std::string entriesDeletedText(const GLBATCHRecord& batch, int journalEntries) {
    const std::string reference = batchReference(batch.BATCHID, batch.Description.str());
    if (journalEntries == 1) return "Deleted one transaction group from batch " + reference;
    return "Deleted " + std::to_string(journalEntries) + " transaction groups from batch " + reference;
}

}  // namespace

bool deleteEntry(const GLTRANSGROUPRecord& entry, const GLBATCHRecord& batch) {
    if (!confirmEntryDelete(entry)) return false;
    const Result deleted = UnitOfWork(kDeletedFiles, "Delete").run([&] {
        // The told result stands for a failure the user already knows about, here from the check
        // of the open forms.
        if (!noneOpenInForms({entry}, kCloseThenDelete)) return Result::told();
        // The audit row belongs to the same unit as the removal: if either fails, neither the row
        // nor the deletion remains.
        if (printedCheck(entry))
            if (Result r =
                    addCheckAuditRow(CheckAuditKind::DeletedUnposted,
                                     "Printed GL Instant Check Deleted Without Posting!  " + checkAuditDetails(entry));
                r.failed())
                return r;
        return removeEntry(entry.GROUPID, true);
    });
    if (deleted.failed()) return false;
    // The caller's copy of the entry still holds payee and amount after the stored record is gone.
    if (entry.INSTANTCHECK)
        logBatchActivity(checkDeletedText(entry, " in batch " + batchIdText(batchNumberOf(entry.BATCHID.str()))));
    else
        logBatchActivity("Deleted a group of transactions from batch " +
                         batchReference(batch.BATCHID, batch.Description.str()));
    return true;
}

// Refusals come before the final question: first the right to delete, then printed checks, then
// another user's mark. Up to the unit of work nothing is removed, so each early return gives
// Nothing.
BatchDeletion deleteBatchWork(const GLBATCHRecord& batch) {
    if (!mayDeleteBatch(batch)) return BatchDeletion::Nothing;
    const std::vector<GLTRANSGROUPRecord> entries = entriesOfBatch(batch.BATCHID);
    // One printed check blocks the whole batch, because this route writes no audit rows.
    for (const GLTRANSGROUPRecord& g : entries)
        if (printedCheck(g)) {
            message(
                "This batch contains at least one handcheck for which an |'Instant Check' has been printed.  "
                "This handcheck must|be deleted individually before the batch can be deleted.",
                "Cannot Delete Batch", Icon::Exclamation, Button::Ok, 0, true);
            return BatchDeletion::Nothing;
        }
    if (auto other = heldByAnotherUser(batch); other && !proceedDespiteMark(*other)) return BatchDeletion::Nothing;
    const int answer = message(
        "This will delete any unposted G/L transactions in |the highlighted Transaction Batch.  "
        "If you desire,|it can also delete the batch itself.||Do you wish to delete just the "
        "transactions, or both|the transactions and the batch?",
        "Confirm Transaction Batch Delete", Icon::Question, "&Transactions|&Batch|&Cancel");
    // 1 is Transactions and 2 is Batch; any other answer leaves everything in place.
    if (answer != 1 && answer != 2) return BatchDeletion::Nothing;
    const bool withBatch = answer == 2;

    int journalEntries = 0;
    std::vector<std::string> checkRows;
    const Result deleted = UnitOfWork(kDeletedFiles, "Delete").run([&]() -> Result {
        if (!noneOpenInForms(entries, kCloseThenDelete)) return Result::told();
        // Entries are removed from last to first, so the log rows for the checks come out in that
        // order too.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (Result r = removeEntry(it->GROUPID, true); r.failed()) return r;
            if (it->INSTANTCHECK)
                checkRows.push_back(
                    checkDeletedText(*it, " from batch " + batchReference(batch.BATCHID, batch.Description.str())));
            else ++journalEntries;
        }
        // The batch record goes last, in the same unit as its entries, so a failure here brings
        // the entries back.
        if (withBatch) return deleteBatchRecord(batch.BATCHID);
        return {};
    });
    if (deleted.failed()) return BatchDeletion::Nothing;
    // A batch deleted with two instant checks and three other entries logs two check rows, then
    // one batch row that counts 3 transaction groups. If only the transactions go and all were
    // instant checks, there is no closing row.
    for (const std::string& row : checkRows) logBatchActivity(row);
    if (withBatch) logBatchActivity(batchDeletedText(batch, journalEntries));
    else if (journalEntries > 0) logBatchActivity(entriesDeletedText(batch, journalEntries));
    return withBatch ? BatchDeletion::EntriesAndBatch : BatchDeletion::Entries;
}

}  // namespace qrv
