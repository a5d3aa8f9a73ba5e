#pragma once
// Unposted entries open in an entry form, in this process or another: an entry someone is typing
// is never posted, moved or deleted under them. The form marks its entry for as long as it is open
// (runtime/in_use_marks.h); a form of a process that has ended holds nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "data/gltrans.h"
#include "runtime/in_use_marks.h"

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

struct EntryOpenInForm {
    GLTRANSGROUPRecord entry;
    std::string user;
};

// Those of `entries` open in a form now. Throws DatabaseError when the marks cannot be read.
std::vector<EntryOpenInForm> entriesOpenInForms(const std::vector<GLTRANSGROUPRecord>& entries);

// "Journal entry 5 of batch 1 is open in a form of user ADM." for each, one a line.
std::string openInFormsText(const std::vector<EntryOpenInForm>& open);

inline constexpr const char* kEntryInUseTitle = "Entry In Use";

}  // namespace qrv
