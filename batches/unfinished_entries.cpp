#include "batches/unfinished_entries.h"

#include "batches/entry_removal.h"
#include "data/gltrans.h"
#include "ledger/entries_in_forms.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/notes.h"

namespace qrv {

namespace {

// Whether a running station has the entry open in a form (it opened it after its maker ended).
bool openInARunningForm(uint16_t groupId) {
    LocalRecord<GLTRANSGROUPRecord> entry;
    entry.rec.GROUPID = groupId;
    if (entry.file().tryFetch("KEYGROUPID") != 0) return false;
    for (const EntryOpenInForm& open : entriesOpenInForms({entry.rec}))
        if (!open.leftUnfinished) return true;
    return false;
}

}  // namespace

Result removeEntriesLeftUnfinished() {
    try {
        if (entriesLeftUnfinished().empty()) return {};
        return UnitOfWork(
                   {&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor(), &NOTESRecord::descriptor()},
                   "Cancel")
            .attempt([]() -> Result {
                for (uint16_t groupId : entriesLeftUnfinished()) {  // read again inside the unit
                    if (openInARunningForm(groupId)) continue;
                    if (Result removed = removeEntry(groupId, false); removed.failed()) return removed;
                    if (Result forgotten = newEntryKept(groupId); forgotten.failed()) return forgotten;
                }
                return {};
            });
    } catch (const DatabaseError& e) { return Result::failed(e.what()); }
}

}  // namespace qrv
