#pragma once
// The ledger's settings file of the user: "\Quorvel.ini" in the settings folder (INIPATH). Its
// section "Morvast Quorvel" keeps the switches of the account and period lists.

#include <string_view>

#include "runtime/files/ini_file.h"

namespace qrv {

inline constexpr std::string_view kProgramSettingsSection = "Morvast Quorvel";

IniFile programSettingsFile();

}  // namespace qrv
