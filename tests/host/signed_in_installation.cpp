/*
 * Builds one installation in a scratch folder for a whole suite, holds it in static pointers its
 * tests share, and opens and ends a session around each test. What one test writes to the
 * installation is therefore still there for the next.
 */
#include "tests/host/signed_in_installation.h"

#include "host/installation/demo_company.h"
#include "host/installation/host_session.h"
#include "host/installation/installation.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"

namespace qrv::test {

ScratchFolder* SignedInInstallation::folder_ = nullptr;
InstallationFolders* SignedInInstallation::folders_ = nullptr;

void SignedInInstallation::SetUpTestSuite() {
    folder_ = new ScratchFolder;
    folders_ = new InstallationFolders(folder_->path() / "home");
    InstallationOptions options;
    options.demoPassword = kAdminPassword;
    createInstallation(*folders_, options, makeDate(3, 9, 2025));
}

void SignedInInstallation::TearDownTestSuite() {
    delete folders_;
    delete folder_;
    // Every fixture derived from this class shares these two statics, so a later suite must not
    // find the deleted objects in them.
    folders_ = nullptr;
    folder_ = nullptr;
}

void SignedInInstallation::addDemoCompany(const std::string& id) {
    const std::filesystem::path folder = folders_->company(id);
    makeInstallationFolder(folder);
    const DemoCompanyFacts facts = writeDemoCompany(folder.string(), makeDate(3, 9, 2025));
    // Comes last because the name to register is known only once the company is written.
    addInstallationCompany(folders_->control().string(), id, facts.name, folder);
}

void SignedInInstallation::SetUp() {
    OpenedSession opened = openSignedInSession(*folders_, "ADM", kAdminPassword, "", nullptr);
    // A refused sign-in ends here with its reason, before the absent session is dereferenced.
    ASSERT_TRUE(opened.session) << opened.refusal;
    session_ = *opened.session;
}

void SignedInInstallation::TearDown() {
    endSession(*folders_, session_);
    setDataFolder("");
    setControlFolder("");
}

}  // namespace qrv::test
