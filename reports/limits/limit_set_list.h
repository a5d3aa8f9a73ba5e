#pragma once
// The one list of a report family's saved limit sets ("Report Format" lists): insert, change and
// delete through the family's form, Duplicate ("Copy of ..."), Print (preview, or the printer from
// Print's right-click menu), and Add to Favorite Reports. A list opened while GLOBALREPORTLIMIT
// names a set shows that set alone (favourite mode). Each family's list procedure runs it with
// its own description.

#include <string_view>

#include "runtime/window.h"

namespace qrv {

struct LimitList {
    const char* procedureName;
    const char* caption;
    std::string_view family;
    const char* helpPage;
    bool favourites;                  // the favourites button and favourite mode
    const char* datePicture = "@d1b";   // of the "Modify Date" column
    void (*beforePrint)(Window& list) = nullptr;   // runs before the family's report is called
};

// Runs the list on the caller's thread; its response goes to GLOBALRESPONSE.
void runLimitList(const LimitList& list);

}  // namespace qrv
