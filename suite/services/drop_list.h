#pragma once
// The drop lists of the suite's forms whose values the user keeps (DROPLIST), and their editor
// UPDATEDROPLIST: a small list of one drop list's values, named in REPORTFILTER, where values are
// added, changed and removed. Opened with the insert request it starts with the value in the DRP
// buffer typed in, ready to be added (a form opens it so for a value typed that the list lacks). It
// answers completed when the list was changed, else cancelled.
//
// Controls: the list ?List, the entry ?DRP:Value, ?Insert, ?Change, ?Delete and ?Close.

#include <string>
#include <string_view>
#include <vector>

namespace qrv {

inline constexpr std::string_view kClassCodeList = "EQH Class Code";

// The values of the list, in order.
std::vector<std::string> dropListValues(std::string_view listName);

void UpdateDropList();

}  // namespace qrv
