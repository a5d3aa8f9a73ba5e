#pragma once
// The signed-in user's favourite reports on the main menu ("Favorite Reports"): each a saved limit
// set the user added to their favourites from its family's list, offered as "<report>: <title>"
// and opened in that list showing the set alone (GLOBALREPORTLIMIT).

#include <string_view>
#include <vector>

#include "host/installation/main_menu.h"

namespace qrv {

class Display;
class RunningProcedures;

inline constexpr const char* kFavouritesGroup = "Favorite Reports";

// The user's favourites as menu entries (MenuEntry::favourite holds the set), read from the
// company now on a thread of its own: only sets that still exist, of families whose list the
// registry holds, numbered within GLOBALREPORTLIMIT's 16 bits.
std::vector<MenuEntry> favouriteMenu(std::string_view user);

// Opens the favourite's list on a thread of its own; false when `limitId` is not one of the user's
// favourites now.
bool startFavourite(std::string_view user, uint16_t limitId, RunningProcedures& procedures, Display* display);

}  // namespace qrv
