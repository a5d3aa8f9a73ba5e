/*
 * Gathers the mail settings from the host's settings and the installation's folders; the outbox is
 * filled in even when a command is set.
 */
#include "host/installation/mail_setup.h"

#include "runtime/files/settings_manager.h"
#include "runtime/values/text.h"

namespace qrv {

MailSettings installationMailSettings(const SettingsManager& settings, const InstallationFolders& folders) {
    MailSettings mail;
    mail.sendmailCommand = clip(settings.Fetch(kMailSection, "Command"));
    mail.fromAddress = clip(settings.Fetch(kMailSection, "From"));
    mail.outboxFolder = folders.outbox().string();
    return mail;
}

}  // namespace qrv
