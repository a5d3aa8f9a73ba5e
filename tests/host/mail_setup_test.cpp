// The installation's mail command comes from the host settings; without one, mail waits in the
// installation's outbox.
#include <gtest/gtest.h>

#include "host/installation/mail_setup.h"
#include "runtime/files/settings_manager.h"
#include "support/scratch_folder.h"

namespace {

TEST(MailSetup, TheHostSettingsNameTheMailCommandAndTheSender) {
    qrv::test::ScratchFolder folder;
    qrv::InstallationFolders folders(folder.path() / "home");
    qrv::SettingsManager settings;
    settings.Init(folder.path() / "Quorvel.ini");

    // Nothing is stored yet, so the command is empty, but the outbox folder is already filled in.
    qrv::MailSettings none = qrv::installationMailSettings(settings, folders);
    EXPECT_EQ(none.sendmailCommand, "");
    EXPECT_EQ(none.outboxFolder, (folders.home() / "outbox").string());

    settings.Update(qrv::kMailSection, "Command", "/usr/sbin/sendmail");
    settings.Update(qrv::kMailSection, "From", "accounting@example.com");
    // The settings are returned by value, so a second call is needed to see the two entries just
    // stored.
    qrv::MailSettings set = qrv::installationMailSettings(settings, folders);
    EXPECT_EQ(set.sendmailCommand, "/usr/sbin/sendmail");
    EXPECT_EQ(set.fromAddress, "accounting@example.com");
    // The settings are closed while the scratch folder holding their file still exists; the folder
    // is removed when the test ends.
    settings.Kill();
}

}  // namespace
