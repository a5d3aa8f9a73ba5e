/*
 * Decides whether the current user may work in a batch and maintains the mark that says who is
 * using it. The permission tests build on ownership and security level and read only the record
 * they are given, so that record should be freshly read. The mark is a separate, softer check:
 * heldByAnotherUser finds a live holder and proceedDespiteMark lets the user override it. Both
 * routines that write marks do so inside a unit of work on the batch table.
 */
#include "batches/batch_access.h"

#include "ledger/entries_in_forms.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/services/session_globals.h"
#include "suite/services/signed_in_users.h"

namespace qrv {

BatchSecurity securityOf(const GLBATCHRecord& batch) {
    // Any stored value other than 1 or 2 counts as open to everyone.
    switch (batch.SECURE) {
        case 1: return BatchSecurity::DisallowOthers;
        case 2: return BatchSecurity::HideFromOthers;
        default: return BatchSecurity::AllowOthers;
    }
}

bool ownedByCurrentUser(const GLBATCHRecord& batch) { return sameText(batch.UserID.str(), USERID.get().str()); }

bool closedToCurrentUser(const GLBATCHRecord& batch) {
    // Ownership outranks the level: the owner of a level 2 batch is not shut out, while any other
    // user is at level 1 or 2.
    return !ownedByCurrentUser(batch) && securityOf(batch) != BatchSecurity::AllowOthers;
}

// A refusal shows a message box, so this suits an action the user has just asked for;
// closedToCurrentUser gives the same answer silently.
bool mayAddEntries(const GLBATCHRecord& batch) {
    if (!closedToCurrentUser(batch)) return true;
    message("This batch can only be changed by user " + clip(batch.UserID.str()) + ".", "Unable to Add Transactions",
            Icon::Information);
    return false;
}

bool mayDeleteBatch(const GLBATCHRecord& batch) {
    if (!closedToCurrentUser(batch)) return true;
    message("This batch can only be deleted by user " + clip(batch.UserID.str()) + ".", "Unable to Delete Batch",
            Icon::Information);
    return false;
}

std::optional<std::string> heldByAnotherUser(const GLBATCHRecord& batch) {
    const std::string user = clip(batch.InUseBy.str());
    // The comparison is by user name alone, so the same user's mark from another station raises no
    // question.
    if (user.empty() || sameText(user, USERID.get().str())) return std::nullopt;
    if (!userSignedIn(user, clip(COMPANYID.get().str()))) return std::nullopt;
    return user;
}

bool proceedDespiteMark(const std::string& otherUser) {
    const std::string user = clip(otherUser);
    const std::string text =
        "This transaction batch is flagged as being in use |by user " + user + ".  If you suspect that user " + user +
        "|" + "is not currently using the batch, please check.|" +
        "If you are certain there are no other users entering |" + "or posting in this batch, you may select Proceed.";
    // The answer is the button's position: Cancel is 1 and Proceed is 2.
    return message(text, "Batch In Use", Icon::Exclamation, "&Cancel|&Proceed") == 2;
}

bool noneOpenInForms(const std::vector<GLTRANSGROUPRecord>& entries, std::string_view closeThenWhat) {
    std::vector<EntryOpenInForm> open;
    // If the open entries cannot be determined, the answer is no, as if one were open, so the
    // caller does not go ahead on a guess.
    if (Result read = entriesOpenInForms(entries, open); read.failed()) {
        message(read.message() + "|" + std::string(closeThenWhat), kEntryInUseTitle, Icon::Exclamation);
        return false;
    }
    if (open.empty()) return true;
    message(openInFormsText(open) + "|" + std::string(closeThenWhat), kEntryInUseTitle, Icon::Exclamation, Button::Ok,
            0, true);
    return false;
}

// Read and written in one unit: a station that marks the batch between the read and the write
// makes this one wait rather than fail as "changed by another station".
Result writeInUseMark(uint16_t batchId, bool mine) {
    return UnitOfWork({&GLBATCHRecord::descriptor()}, "Save").attempt([&]() -> Result {
        LocalRecord<GLBATCHRecord> batch;
        batch.rec.BATCHID = batchId;
        // Any unsuccessful fetch ends here as done, with nothing written.
        if (batch.file().tryFetch("KEYBATCHID") != 0) return {};
        // Blanking does not look at whose mark is stored: with `mine` false, another user's mark
        // is removed too.
        const std::string mark = mine ? USERID.get().str() : std::string();
        // The mark already stands as wanted, so the record is not rewritten.
        if (sameText(batch.rec.InUseBy.str(), mark)) return {};
        batch.rec.InUseBy = mark;
        return batch.file().updated("Saving GLBatch");
    });
}

namespace {

// A mark of a user who is not signed in to the company.
bool markOfEndedSession(const GLBATCHRecord& batch, const std::string& company) {
    const std::string user = clip(batch.InUseBy.str());
    return !user.empty() && !userSignedIn(user, company);
}

bool anyMarkOfEndedSession(const std::string& company) {
    LocalRecord<GLBATCHRecord> batch;
    batch.file().setRecordOrder();
    while (batch.file().tryNext() == 0)
        if (markOfEndedSession(batch.rec, company)) return true;
    return false;
}

}  // namespace

// Read first, and written only when a mark is to go and no other station is writing: a sign-in
// never waits for another station's posting. A mark left now goes at a later sign-in, and is taken
// over without a question meanwhile.
Result clearMarksOfEndedSessions() {
    const std::string company = clip(COMPANYID.get().str());
    if (!anyMarkOfEndedSession(company)) return {};
    // When the unit cannot start at once there is no result, and value_or turns that into success;
    // the caller cannot tell cleared marks from postponed ones.
    return UnitOfWork({&GLBATCHRecord::descriptor()}, "Save")
        .attemptNow([&]() -> Result {
            LocalRecord<GLBATCHRecord> batch;
            batch.file().setRecordOrder();
            // The batches are read again inside the unit, since marks may have changed after the
            // first pass, and each is tested anew before it is blanked.
            while (batch.file().tryNext() == 0) {
                if (!markOfEndedSession(batch.rec, company)) continue;
                batch.rec.InUseBy = "";
                if (Result r = batch.file().updated("Saving GLBatch"); r.failed()) return r;
            }
            return {};
        })
        .value_or(Result{});
}

std::optional<GLBATCHRecord> readBatch(uint16_t batchId) {
    LocalRecord<GLBATCHRecord> batch;
    batch.rec.BATCHID = batchId;
    if (batch.file().tryFetch("KEYBATCHID") != 0) return std::nullopt;
    // The caller gets a copy, so the shared GLB buffer changes only if the caller assigns it.
    return batch.rec;
}

}  // namespace qrv
