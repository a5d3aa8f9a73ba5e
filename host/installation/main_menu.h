#pragma once
// The host's main menu: the module's exported procedures grouped as a ledger user looks for them.
// Only procedures that the procedure registry holds are offered.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

class ProcedureRegistry;

// A designer report's entries: print its definition, open the designer, print a file the user picks.
inline constexpr int kDesignerPrint = 0, kDesignerDesign = 1, kDesignerPrintFile = 2;

struct MenuEntry {
    std::string group;  // "Set-up", "Daily Work", "Reports", "Period End"
    std::string caption;  // what the user reads
    std::string procedure;  // exported name, upper case
    int designerAction = -1;  // a designer report: kDesignerPrint, kDesignerDesign or kDesignerPrintFile
    uint16_t favourite = 0;  // a favourite report: the limit set its list opens on (0: none)
    bool accountFirst = false;  // the user chooses the account the procedure works on first
};

// What the menu calls an entry by: its procedure, with "/PRINT", "/DESIGN" or "/FILE" for a designer report's.
std::string menuKey(const MenuEntry& e);

// Every entry the menu knows, in menu order.
const std::vector<MenuEntry>& mainMenuTable();

// The entries of `table` whose procedure is registered, in table order.
std::vector<MenuEntry> availableMenu(const std::vector<MenuEntry>& table, const ProcedureRegistry& registry);
std::vector<MenuEntry> availableMenu(const ProcedureRegistry& registry);

// The menu as text: each group's caption, then its entries, one a line ("  Chart of Accounts
// (BROWSEGLMASTER)"); "No procedures are available." when there are none.
std::string menuText(const std::vector<MenuEntry>& menu);

}  // namespace qrv
