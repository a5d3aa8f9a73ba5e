#pragma once
// The error manager and the settings manager that the host program hands to the module at
// start-up. Reports of the error manager go to a sink the host chooses (standard error, or the
// transcript of a script) as well as into the kept list, and show as a message box to the user of
// the window whose procedure reported them (but for those its caller tells in its own words:
// ErrorManager::logFile).

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "frame/frame_error_manager.h"
#include "runtime/files/settings_manager.h"

namespace qrv {

class HostErrorManager : public FrameErrorManager {
public:
    using Sink = std::function<void(std::string_view line)>;
    void setSink(Sink sink);
    void record(const ErrorReport& report) override;

    // "Procedure: Title: text" as the sink receives it.
    static std::string reportLine(const ErrorReport& report);

private:
    std::mutex sinkMutex_;
    Sink sink_;
};

// The host's settings: the installation's settings file (InstallationFolders::hostSettingsFile).
class HostSettingsManager : public SettingsManager {};

}  // namespace qrv
