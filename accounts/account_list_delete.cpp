#include "accounts/account_list_delete.h"

#include "ledger/balance_rows.h"
#include "data/glbank.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "ledger/kinds.h"
#include "data/gltrans.h"
#include "runtime/field_types.h"
#include "runtime/file_manager.h"
#include "runtime/local_record.h"
#include "suite/data/notes.h"

namespace qrv {
namespace {

std::string notesDeleted(std::string_view account) {
    LocalRecord<NOTESRecord> n;
    n.rec.FILENAME = "GLMaster";
    n.rec.ENTITYID = account;
    n.file().setAt("KEYENTITYID");
    while (n.file().tryNext() == 0 && n.rec.FILENAME == "GLMaster" && n.rec.ENTITYID == account)
        if (n.file().tryDeleteRecord() != 0) return n.file().errorText() + " Deleting Notes";
    return {};
}

std::string subAccountsDeleted(std::string_view account) {
    LocalRecord<GLSUBACTRecord> sub;
    sub.rec.GLACCOUNT = account;
    sub.file().setAt("KEYACCOUNT");
    while (sub.file().tryNext() == 0 && sub.rec.GLACCOUNT == account)
        if (sub.file().tryDeleteRecord() != 0) return sub.file().errorText() + " Deleting GLSubAct";
    return {};
}

// Every record of the file in record order that `matches`, deleted.
template <class R, class Match>
std::string deleteWhere(Match matches, std::string_view failure) {
    LocalRecord<R> b;
    b.file().setRecordOrder();
    while (b.file().tryNext() == 0)
        if (matches(b.rec) && b.file().tryDeleteRecord() != 0) return b.file().errorText() + std::string(failure);
    return {};
}

std::string bankRecordDeleted(std::string_view account) {
    LocalRecord<GLBANKRecord> bank;
    bank.rec.Kind = letterOf(BankOwnerKind::LedgerAccount);
    bank.rec.Owner = account;
    if (bank.file().tryFetch("KEYACCOUNT") != 0 || bank.file().tryDeleteRecord() == 0) return {};
    return bank.file().errorText() + " Deleting GLBank";
}

}  // namespace

long long postedLineCount(std::string_view accountNumber) {
    LocalRecord<GLTRANSRecord> t;
    t.rec.AccountNumber = accountNumber;
    t.file().setAt("KEYACCOUNTNUMBER");
    long long count = 0;
    while (t.file().tryNext() == 0 && t.rec.AccountNumber == accountNumber) ++count;
    return count;
}

std::string accountHasPostedLinesMessage(long long count) {
    return "The Transaction File currently holds " + std::to_string(count) +
           " transactions to this account.  It cannot be deleted at this time.";
}

std::vector<const RecordDesc*> accountRemovalFiles() {
    return {&GLMASTERRecord::descriptor(), &GLBALRecord::descriptor(),   &NOTESRecord::descriptor(),
            &GLSUBACTRecord::descriptor(), &GLBANKRecord::descriptor(),  &GLGROUPRecord::descriptor(),
            &GLGRPMEMRecord::descriptor()};
}

std::string deleteAccountCompanions(std::string_view accountNumber) {
    std::string_view account = clipView(accountNumber);
    if (account.empty()) return {};
    if (Result rows = deleteBalanceRowsOfAccount(account); rows.failed()) return rows.text();
    std::string failure = notesDeleted(account);
    if (failure.empty()) failure = subAccountsDeleted(account);
    if (failure.empty()) failure = bankRecordDeleted(account);
    if (failure.empty())
        failure = deleteWhere<GLGROUPRecord>(
            [&](const GLGROUPRecord& g) {
                return kindOf<LineItemKind>(g.TYPE.str()) == LineItemKind::SingleAccount && g.AccountNumber == account;
            },
            " Deleting GLGroup");
    if (failure.empty())
        failure = deleteWhere<GLGRPMEMRecord>([&](const GLGRPMEMRecord& m) { return m.MemberAccount == account; },
                                              " Deleting GLGrpMem");
    return failure;
}

}  // namespace qrv
