/*
 * Turns a user's saved limit sets into menu entries and opens one of them on request. Opening goes
 * through the same list as the menu, so both apply the same filters.
 */
#include "host/installation/favourite_reports.h"

#include <algorithm>

#include "host/installation/menu_entry_start.h"
#include "reports/limits/limit_families.h"
#include "reports/limits/limit_set_rules.h"
#include "runtime/values/checked_narrow.h"
#include "runtime/values/text.h"
#include "suite/services/call_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

std::vector<MenuEntry> favouriteMenu(std::string_view user) {
    std::vector<Favourite> favourites;
    ProcedureThread reader([&] { favourites = favouritesOf(user); });  // no connection stays on the caller
    reader.join();
    std::vector<MenuEntry> menu;
    for (const Favourite& f : favourites) {
        const LimitFamily* family = familyOf(f.set.REPORT.str());
        if (!family || !ProcedureRegistry::instance().contains(family->listProcedure)) continue;
        const std::optional<uint16_t> favourite = narrowed<uint16_t>(f.set.LimitID);
        // Zero is skipped because MenuEntry::favourite uses it for an entry that is no favourite.
        if (!favourite || *favourite == 0) continue;
        // The name saved with the favourite comes first, then the family's favourite name, then
        // its key.
        const std::string report = !f.reportName.empty() ? f.reportName
                                   : family->favourite   ? family->favourite
                                                         : family->key;
        MenuEntry e{kFavouritesGroup, report + ": " + clip(f.set.ReportTitle.str()), family->listProcedure};
        e.favourite = *favourite;
        menu.push_back(std::move(e));
    }
    // Sorted by the whole caption, so sets of one report stand together; equal captions keep the
    // order they were read in.
    std::stable_sort(menu.begin(), menu.end(),
                     [](const MenuEntry& a, const MenuEntry& b) { return a.caption < b.caption; });
    return menu;
}

bool startFavourite(std::string_view user, uint16_t limitId, RunningProcedures& procedures, Display* display) {
    // Read afresh, so a favourite removed since the menu was shown is refused.
    for (const MenuEntry& e : favouriteMenu(user)) {
        if (e.favourite != limitId) continue;
        // The limit is captured by value, since the procedure runs on its own thread and may
        // outlive this call.
        startFromMenu(procedures, e.procedure, display, [limitId] { GLOBALREPORTLIMIT.set(limitId); });
        return true;
    }
    return false;
}

}  // namespace qrv
