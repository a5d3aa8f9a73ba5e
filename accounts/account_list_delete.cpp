/*
 * Counts the transaction lines posted to an account and removes the rows other files hold for it.
 * The removal goes file by file and returns the first failure, leaving the later files untouched;
 * nothing here restores rows deleted before it. The account's own GLMASTER record is not deleted
 * here.
 */
#include "accounts/account_list_delete.h"

#include "data/glbank.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/gltrans.h"
#include "ledger/balance_rows.h"
#include "ledger/kinds.h"
#include "runtime/values/field_types.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/local_record.h"
#include "suite/records/notes.h"
#include "suite/services/entity_notes.h"

namespace qrv {
namespace {

Result subAccountsDeleted(std::string_view account) {
    LocalRecord<GLSUBACTRecord> sub;
    sub.rec.GLACCOUNT = account;
    // The key field is filled first, so reading starts at this account's rows; the loop ends at
    // the first row of another account.
    sub.file().setAt("KEYACCOUNT");
    while (sub.file().tryNext() == 0 && sub.rec.GLACCOUNT == account)
        if (Result removed = sub.file().deleted("Deleting GLSubAct"); removed.failed()) return removed;
    return {};
}

// Every record of the file in record order that `matches`, deleted.
template <class R, class Match>
Result deleteWhere(Match matches, std::string_view step) {
    LocalRecord<R> b;
    // Record order visits the whole file, so the test may use any field and needs no key; the
    // first failed delete ends the pass.
    b.file().setRecordOrder();
    while (b.file().tryNext() == 0)
        if (matches(b.rec))
            if (Result removed = b.file().deleted(step); removed.failed()) return removed;
    return {};
}

Result bankRecordDeleted(std::string_view account) {
    LocalRecord<GLBANKRecord> bank;
    bank.rec.Kind = letterOf(BankOwnerKind::LedgerAccount);
    bank.rec.Owner = account;
    // An account need not have a bank record, so finding none counts as success.
    if (bank.file().tryFetch("KEYACCOUNT") != 0) return {};
    return bank.file().deleted("Deleting GLBank");
}

Result singleAccountLinesDeleted(std::string_view account) {
    return deleteWhere<GLGROUPRecord>(
        [&](const GLGROUPRecord& g) {
            // Both tests are needed: a line of another kind stays even if its AccountNumber holds
            // the same text.
            return kindOf<LineItemKind>(g.TYPE.str()) == LineItemKind::SingleAccount && g.AccountNumber == account;
        },
        "Deleting GLGroup");
}

}  // namespace

long long postedLineCount(std::string_view accountNumber) {
    LocalRecord<GLTRANSRecord> t;
    t.rec.AccountNumber = accountNumber;
    t.file().setAt("KEYACCOUNTNUMBER");
    // Three lines in a row for the account followed by one for another give 3; the other line ends
    // the count.
    long long count = 0;
    while (t.file().tryNext() == 0 && t.rec.AccountNumber == accountNumber) ++count;
    return count;
}

std::string accountHasPostedLinesMessage(long long count) {
    return "The Transaction File currently holds " + std::to_string(count) +
           " transactions to this account.  It cannot be deleted at this time.";
}

// A file from which deleteAccountCompanions starts to remove rows belongs in this list too.
std::vector<const RecordDesc*> accountRemovalFiles() {
    return {&GLMASTERRecord::descriptor(), &GLBALRecord::descriptor(),  &NOTESRecord::descriptor(),
            &GLSUBACTRecord::descriptor(), &GLBANKRecord::descriptor(), &GLGROUPRecord::descriptor(),
            &GLGRPMEMRecord::descriptor()};
}

Result deleteAccountCompanions(std::string_view accountNumber) {
    std::string_view account = clipView(accountNumber);
    // A blank number names no rows of its own but its single-account lines: a blank member account is
    // every total's line-item member, and those members stay.
    if (account.empty()) return singleAccountLinesDeleted(account);
    if (Result r = deleteBalanceRowsOfAccount(account); r.failed()) return r;
    if (Result r = deleteEntityNotes(kAccountNotesEntity, account); r.failed()) return r;
    // This step and those after it succeed when the account has no rows in their file, so a call
    // repeated after a failure can carry on with what is left.
    if (Result r = subAccountsDeleted(account); r.failed()) return r;
    if (Result r = bankRecordDeleted(account); r.failed()) return r;
    if (Result r = singleAccountLinesDeleted(account); r.failed()) return r;
    return deleteWhere<GLGRPMEMRecord>([&](const GLGRPMEMRecord& m) { return m.MemberAccount == account; },
                                       "Deleting GLGrpMem");
}

}  // namespace qrv
