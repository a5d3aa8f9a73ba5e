#pragma once
// Unposted entries open in an entry form, in this process or another: an entry someone is typing
// is never posted, moved or deleted under them. The form marks its entry for as long as it is open
// (runtime/records/in_use_marks.h); a form of a process that has ended holds nothing. A new entry is noted
// as unsaved until its form saves it (runtime/records/unsaved_records.h): one whose station ended before
// that was left half-typed, and is never taken for a finished entry.

#include <cstdint>
#include <string>
#include <vector>

#include "data/gltrans.h"
#include "runtime/records/in_use_marks.h"
#include "runtime/values/result.h"

namespace qrv {

// The mark of one entry open in a form, given up with the object.
class EntryInForm {
public:
    EntryInForm(uint16_t entry, std::string user);
    [[nodiscard]] bool held() const { return mark_.held(); }
    // Why the entry could not be marked: the form is not to open.
    const std::string& error() const { return mark_.error(); }

private:
    InUseMark mark_;
};

// A new entry stored by its form is unsaved until the form saves it: noted at once (in the thread's
// unit of work), the note dropped in the unit that saves the entry or takes it away.
Result noteNewEntry(uint16_t entry, const std::string& user);
Result newEntryKept(uint16_t entry);
// The new entries left half-typed by stations that have ended, into `left`; a failure when the notes
// cannot be read.
Result entriesLeftUnfinished(std::vector<uint16_t>& left);

struct EntryOpenInForm {
    GLTRANSGROUPRecord entry;
    std::string user;
    bool leftUnfinished = false;  // a new entry whose station ended before it was saved
};

// Those of `entries` open in a form now, or left half-typed by a station that ended, into `open`; a
// failure when the marks cannot be read.
Result entriesOpenInForms(const std::vector<GLTRANSGROUPRecord>& entries, std::vector<EntryOpenInForm>& open);

// "Journal entry 5 of batch 1 is open in a form of user ADM." for each, one a line.
std::string openInFormsText(const std::vector<EntryOpenInForm>& open);

inline constexpr const char* kEntryInUseTitle = "Entry In Use";

}  // namespace qrv
