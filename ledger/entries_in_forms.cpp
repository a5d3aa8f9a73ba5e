/*
 * Tells which entries must be left alone, from two sources: in-use marks held by open forms, and
 * notes of new entries not yet saved. Both are filed under the same file name with the entry
 * number as text. noteNewEntry() and newEntryKept() add and drop a note, while the query functions
 * read the notes and pass a database error on as a failed Result.
 */
#include "ledger/entries_in_forms.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <utility>

#include "runtime/records/database_error.h"
#include "runtime/values/checked_narrow.h"
#include "runtime/values/text.h"
#include "runtime/records/unsaved_records.h"

namespace qrv {

namespace {
// Marks and notes are written and looked up under this one name; a different name in any one call
// would hide them from the others.
constexpr const char* kEntryFile = "GLTRANSGROUP";
}  // namespace

EntryInForm::EntryInForm(uint16_t entry, std::string user)
    : mark_(Store::Company, kEntryFile, std::to_string(entry), clip(user)) {}

Result noteNewEntry(uint16_t entry, const std::string& user) {
    return noteUnsaved(Store::Company, kEntryFile, std::to_string(entry), clip(user));
}

Result newEntryKept(uint16_t entry) { return forgetUnsaved(Store::Company, kEntryFile, std::to_string(entry)); }

Result entriesLeftUnfinished(std::vector<uint16_t>& left) {
    // Cleared before reading, so a failure leaves an empty list and not an earlier answer.
    left.clear();
    std::vector<UnsavedRecord> unsaved;
    try {
        unsaved = unsavedRecords(Store::Company, kEntryFile);
    } catch (const DatabaseError& e) { return Result::failed(e.what()); }
    for (const UnsavedRecord& r : unsaved) {
        unsigned number = 0;
        const auto [end, error] = std::from_chars(r.record.data(), r.record.data() + r.record.size(), number);
        const std::optional<uint16_t> entry = narrowed<uint16_t>(number);
        // A note whose holder still runs belongs to someone still typing, so it is not counted as
        // left behind. Text that does not start with a number is dropped, as is a number too large
        // for an entry, such as 70000.
        if (!r.holderRuns && error == std::errc{} && entry) left.push_back(*entry);
    }
    return {};
}

Result entriesOpenInForms(const std::vector<GLTRANSGROUPRecord>& entries, std::vector<EntryOpenInForm>& open) {
    open.clear();
    std::vector<UnsavedRecord> unsaved;
    std::vector<RecordInUse> inUse;
    try {
        unsaved = unsavedRecords(Store::Company, kEntryFile);
        inUse = recordsInUse(Store::Company, kEntryFile);
    } catch (const DatabaseError& e) { return Result::failed(e.what()); }
    std::map<std::string, EntryOpenInForm> holders;  // by entry number
    for (UnsavedRecord& r : unsaved)
        if (!r.holderRuns) holders[r.record] = {{}, std::move(r.user), true};
    // emplace keeps an existing holder, so an entry that is both left unfinished and marked in use
    // is reported as unfinished; of several marks on one entry, the first is reported.
    for (RecordInUse& r : inUse) holders.emplace(std::move(r.record), EntryOpenInForm{{}, std::move(r.user), false});
    if (holders.empty()) return {};
    // Walking the caller's entries keeps their order in the result and drops marks on entries that
    // were not asked about.
    for (const GLTRANSGROUPRecord& e : entries)
        if (auto found = holders.find(std::to_string(e.GROUPID)); found != holders.end()) {
            open.push_back(found->second);
            // The holders map carries no entry data, so the record is filled in here;
            // openInFormsText() needs its number and batch.
            open.back().entry = e;
        }
    return {};
}

std::string openInFormsText(const std::vector<EntryOpenInForm>& open) {
    std::string text;
    for (const EntryOpenInForm& o : open) {
        // The bar goes only between sentences, so a single entry gives text without one and an
        // empty list gives empty text.
        if (!text.empty()) text += "|";
        const std::string user = o.user.empty() ? std::string("(unknown)") : o.user;
        text += std::string(o.entry.INSTANTCHECK ? "Instant check " : "Journal entry ") +
                std::to_string(o.entry.GROUPID) + " of batch " + clip(o.entry.BATCHID.str()) +
                (o.leftUnfinished ? " was left unfinished by user " + user + ", whose session ended."
                                  : " is open in a form of user " + user + ".");
    }
    return text;
}

}  // namespace qrv
