/*
 * Deletes entries abandoned by stations that ended, all inside one unit of work. A first read
 * decides whether a unit is needed at all; the second, inside it, gives the list that is worked
 * through. Each entry is checked against the running forms before it is removed, and the first
 * failure ends the walk and is returned.
 */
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
Result openInARunningForm(uint16_t groupId, bool& openInForm) {
    // Set before the first return, so an entry that no longer exists is reported as not open.
    openInForm = false;
    LocalRecord<GLTRANSGROUPRecord> entry;
    entry.rec.GROUPID = groupId;
    if (entry.file().tryFetch("KEYGROUPID") != 0) return {};
    std::vector<EntryOpenInForm> open;
    if (Result read = entriesOpenInForms({entry.rec}, open); read.failed()) return read;
    // One form still in use is enough: leftUnfinished values of true and false give open, true
    // alone does not.
    for (const EntryOpenInForm& o : open) openInForm = openInForm || !o.leftUnfinished;
    return {};
}

}  // namespace

Result removeEntriesLeftUnfinished() {
    try {
        std::vector<uint16_t> left;
        if (Result read = entriesLeftUnfinished(left); read.failed() || left.empty()) return read;
        return UnitOfWork(
                   {&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor(), &NOTESRecord::descriptor()},
                   "Cancel")
            .attempt([]() -> Result {
                std::vector<uint16_t> left;
                if (Result read = entriesLeftUnfinished(left); read.failed()) return read;  // again inside the unit
                for (uint16_t groupId : left) {
                    bool openInForm = false;
                    if (Result read = openInARunningForm(groupId, openInForm); read.failed()) return read;
                    if (openInForm) continue;
                    if (Result removed = removeEntry(groupId, false); removed.failed()) return removed;
                    if (Result forgotten = newEntryKept(groupId); forgotten.failed()) return forgotten;
                }
                return {};
            });
    } catch (const DatabaseError& e) { return Result::failed(e.what()); }
}

}  // namespace qrv
