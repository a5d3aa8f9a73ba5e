#pragma once
// What the menu does before it starts a designer report: it sets the engine's globals (print or
// design, the report file and its folder). The entries that print and design a report name its
// definition, so Design opens what Print prints. An entry that prints a file of the user's asks for it
// through the display's file dialog first; the folder goes to the search path and the name to the
// file name, so a long folder still fits.

#include <stdexcept>

#include "host/installation/main_menu.h"

namespace qrv {

inline constexpr const char* kReportFileTooLong = "The report file's folder or name is too long.";

// The name of the definition a designer report's menu entries print and design ("<type>.rpt"): the
// one the user saved in the report folders, else the one shipped with the program.
std::string reportDefinitionName(const MenuEntry& e);

// Sets the globals for the designer report `e` (on the thread that runs it, which asks the user);
// false when the user cancelled the file dialog or chose a name the globals cannot hold.
bool setDesignerReportGlobals(const MenuEntry& e);

}  // namespace qrv
