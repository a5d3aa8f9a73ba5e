/*
 * Clips the trailing blanks of INIPATH before the settings file's name is joined on.
 */
#include "suite/services/program_settings.h"

#include "runtime/values/text.h"
#include "suite/services/session_globals.h"

namespace qrv {

IniFile programSettingsFile() { return IniFile(joinWindowsPath(clipView(INIPATH.get().str()), "\\Quorvel.ini")); }

}  // namespace qrv
