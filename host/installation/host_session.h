#pragma once
// Signing in and choosing the company in one step, as the host's command line and displays do.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/installation/installation_folders.h"
#include "host/installation/session.h"

namespace qrv {

class SettingsManager;

struct OpenedSession {
    std::optional<SessionInfo> session;
    std::string refusal;  // why there is none, for the user
};

inline constexpr const char* kSignInRefused = "The user ID or password is not correct.";

// Checks the user's password, chooses the company (a blank company is the only one of the
// installation, when there is only one) and opens the session (session.h). A refusal says what
// the user can do; it never tells whether the user or the password was wrong. A control database
// that cannot be read is told as itself (sign_in.h), not as a wrong password. `beforeOpening` runs
// once the user and company are accepted, just before the session opens (the host ends the
// session it had there, so a refused sign-in leaves it open).
OpenedSession openSignedInSession(const InstallationFolders& folders, std::string_view user, std::string_view password,
                                  std::string_view company, const SettingsManager* settings,
                                  const std::function<void()>& beforeOpening = {});

}  // namespace qrv
