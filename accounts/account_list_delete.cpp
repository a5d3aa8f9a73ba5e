#include "accounts/account_list_delete.h"

#include "data/glstmt.h"
#include "data/gltrans.h"
#include "runtime/field_types.h"
#include "runtime/file_manager.h"
#include "runtime/local_record.h"
#include "runtime/message_box.h"
#include "suite/data/notes.h"

namespace qrv {
namespace {

void reportFailedDelete(FileManager& f, std::string_view what) {
    message(f.errorText() + std::string(what));
}

void deleteNotes(std::string_view account) {
    LocalRecord<NOTESRecord> n;
    n.rec.FILENAME = "GLMaster";
    n.rec.ENTITYID = account;
    n.file().setAt("KEYENTITYID");
    while (n.file().tryNext() == 0 && n.rec.FILENAME == "GLMaster" && n.rec.ENTITYID == account)
        if (n.file().tryDeleteRecord() != 0) reportFailedDelete(n.file(), " Deleting Notes");
}

// Every record of the file in record order that `matches`, deleted.
template <class R, class Match>
void deleteWhere(Match matches, std::string_view failure) {
    LocalRecord<R> b;
    b.file().setRecordOrder();
    while (b.file().tryNext() == 0)
        if (matches(b.rec) && b.file().tryDeleteRecord() != 0) reportFailedDelete(b.file(), failure);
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

void deleteAccountReferences(std::string_view accountNumber) {
    std::string_view account = clipView(accountNumber);
    if (account.empty()) return;
    deleteNotes(account);
    deleteWhere<GLGROUPRecord>([&](const GLGROUPRecord& g) { return g.TYPE == "S" && g.AccountNumber == account; },
                               " Deleting GLGroup");
    deleteWhere<GLGRPMEMRecord>([&](const GLGRPMEMRecord& m) { return m.MemberAccount == account; },
                                " Deleting GLGrpMem");
}

}  // namespace qrv
