#pragma once
// The list of a report family's saved limit sets: insert, change and delete through the family's
// form, Duplicate ("Copy of ..."), Print (preview, or the printer from Print's right-click menu),
// and Add to Favorite Reports. A list opened while GLOBALREPORTLIMIT names a set shows that set
// alone (favourite mode). Print hands the highlighted set's identifier in REPORTFILTER to the
// family's report (a set stored without an identifier gets one first, where the family
// numbers them).

#include <string_view>

#include "runtime/windows/message_box.h"

namespace qrv {

struct LimitList {
    const char* procedureName;
    const char* caption;
    std::string_view family;
    const char* helpPage;
    bool favourites;  // the favourites button and favourite mode
    int titleWidth = 160;  // the columns' widths, in dialog units
    int userWidth = 40;
    const char* datePicture = "@d1b";  // of the modify date
    void (*print)() = nullptr;  // prints the set in the GLL buffer; none: the family's report
    // Print gives a set stored without an identifier the next one first; when false, Print leaves
    // REPORTFILTER as the last print left it and `print` takes the set it names.
    bool numbersUnnumbered = true;
    // The family's form, when it stands in this floor; none: the form the family names, by its
    // exported name (it stands above this floor).
    void (*form)() = nullptr;
    // A step Print needs first (the multi-company "&Gather Information"): Print is enabled only once
    // it has succeeded for the highlighted set, and disabled again when the highlight moves or a set
    // is inserted or changed. It works on the set in the GLL buffer; true when Print may follow.
    const char* prepareCaption = nullptr;
    bool (*prepare)() = nullptr;
    // The icon of the list's refusals ("Report Cannot Be Deleted", "No Report Format Selected",
    // "Report Already Added"), as the family's messages carry it.
    Icon refusalIcon = Icon::Exclamation;
    // What a favourite's failed add says after the runtime's error text.
    const char* favouriteFailedStep = "Inserting MemLimit";
};

// Runs the list; the response goes to GLOBALRESPONSE.
void runLimitList(const LimitList& list);

}  // namespace qrv
