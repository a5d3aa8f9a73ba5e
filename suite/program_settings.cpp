/*
 * Builds the settings file's path from INIPATH afresh on every call.
 */
#include "suite/program_settings.h"

#include "runtime/text.h"
#include "suite/globals.h"

namespace qrv {

IniFile programSettingsFile() { return IniFile(joinWindowsPath(clipView(INIPATH.get().str()), "\\Quorvel.ini")); }

}  // namespace qrv
