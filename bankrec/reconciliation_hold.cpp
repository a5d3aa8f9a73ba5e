/*
 * Claims an account for one reconciliation and counts its finished ones. The claim looks through
 * the existing in-use marks and writes its own within one unit of work, then returns the mark or
 * shows why there is none. The caller has to keep the returned mark, because the hold ends with
 * it.
 */
#include "bankrec/reconciliation_hold.h"

#include <optional>

#include "data/glrec.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

constexpr const char* kHeldFile = "GLREC";
constexpr const char* kInUseTitle = "Reconciliation In Use";

}  // namespace

std::unique_ptr<InUseMark> holdAccountForReconciliation(std::string_view account) {
    const std::string key = clip(account);
    std::unique_ptr<InUseMark> mark;
    std::optional<std::string> holder;
    // Looked for and written in one unit, so that two stations asking at once cannot both hold it.
    const Result held = UnitOfWork({&GLRECRecord::descriptor()}, "Change").attempt([&]() -> Result {
        try {
            for (const RecordInUse& r : recordsInUse(GLRECRecord::descriptor().store(), kHeldFile)) {
                // Marks for other accounts stand under the same file name and do not matter here.
                if (r.record != key) continue;
                holder = clip(r.user);
                return Result::failed("the account is held");
            }
        } catch (const DatabaseError& e) { return Result::failed(e.what()); }
        mark = std::make_unique<InUseMark>(GLRECRecord::descriptor().store(), kHeldFile, key, clip(USERID.get().str()));
        // The mark object exists even when the hold failed, so held() decides; an unheld one is
        // dropped on return.
        return mark->held() ? Result() : Result::failed(mark->error());
    });
    if (held.ok()) return mark;
    if (held.wasTold()) return nullptr;
    // holder is set only when the search met a mark, which tells an account in use from a failed
    // read or write.
    if (holder)
        message("Account " + key + " is being reconciled by user " + *holder +
                    " at another station or in another window.|One station at a time reconciles an account: "
                    "reconcile it once that reconciliation is saved, finished or cancelled.",
                kInUseTitle, Icon::Information);
    else
        message("The account cannot be held for this reconciliation: " + held.message(), kInUseTitle,
                Icon::Exclamation);
    return nullptr;
}

int finishedReconciliations(std::string_view account) {
    int finished = 0;
    LocalRecord<GLRECRecord> r;
    r.rec.AccountNumber = std::string(account);
    r.file().setAt("KEYACCOUNTNUMBER");
    // Starts at the account's place in the key and stops at the first record of another account or
    // a failed read. Work saved for later has completion date 0 and is not counted.
    while (r.file().tryNext() == 0 && sameTextNoCase(r.rec.AccountNumber.str(), account))
        if (r.rec.CompletionDate != 0) ++finished;
    return finished;
}

}  // namespace qrv
