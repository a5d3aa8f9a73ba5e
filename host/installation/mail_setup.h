#pragma once
// How the installation sends e-mail: the host settings' section "Mail" names the mail command
// ("Command", a sendmail-compatible program such as /usr/sbin/sendmail, run with an argument
// vector) and the sender ("From"). Without a command, messages are saved in "<home>/outbox".
//
//     [Mail]
//     Command=/usr/sbin/sendmail
//     From=accounting@example.com

#include "host/installation/installation_folders.h"
#include "runtime/reports/mailer.h"

namespace qrv {

class SettingsManager;

inline constexpr const char* kMailSection = "Mail";

MailSettings installationMailSettings(const SettingsManager& settings, const InstallationFolders& folders);

}  // namespace qrv
