#pragma once
// A signed-in user's session in one company: the process-wide values that the module's procedures
// read (suite/services/session_globals.h), set from the company's set-up record (SYSTEMS), the user's record
// (USERFILE) and the host's settings, and the user's entry in the file of logged-in users.
//
// Host settings (the settings manager given, normally <settings>/Quorvel.ini), section "User <id>":
//   StartX, StartY        where windows open (default 0, 0)
//   OpenMaximized         1: windows open at MaxHeight (default 0)
//   MaxHeight             that height in dialog units (default 0)
//   FontName, FontSize, FontColor, FontStyle, FontCharset
//                         the user's window font; no FontName: the windows' designed font
//   PrintPreview          1: reports go to the preview (default), 0: straight to the printer
//   EasyAutoEntry         1: remembered entries are offered (default), 0: not
// and section "Company <id>":
//   LogUserActivity       1: the user-activity log is written (default), 0: not

#include <filesystem>
#include <string>
#include <string_view>

#include "host/installation/installation_folders.h"
#include "suite/records/installation_files.h"

namespace qrv {

class SettingsManager;

struct SessionInfo {
    std::string userId;
    std::string companyId;
    std::string companyName;
    std::filesystem::path dataFolder;
    int currentPeriod = 0;
    std::string currentLabel;
};

inline constexpr const char* kProgramName = "Quorvel";

// Sets the globals for `user` working in the company `companyId` and records the user as logged
// into it. `settings` may be null (every setting takes its default). std::runtime_error when the
// company is not one of the installation or has no set-up record.
SessionInfo beginSession(const InstallationFolders& folders, const USERFILERecord& user, std::string_view companyId,
                         const SettingsManager* settings);

// Removes the user's entry from the file of logged-in users.
void endSession(const InstallationFolders& folders, const SessionInfo& session);

}  // namespace qrv
