/*
 * Builds a new installation on disk and records companies in its control database. The order
 * carries the work: the folders come first, then the control tables, the demo company's files, the
 * users and the system password. The company list record, which points at the demo company's
 * folder, is written last.
 */
#include "host/installation/installation.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "host/installation/record_work.h"
#include "host/installation/stored_passwords.h"
#include "runtime/records/file_manager.h"
#include "runtime/values/text.h"
#include "suite/records/installation_files.h"

namespace qrv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCompanyRevision = "1.0";

}  // namespace

void makeInstallationFolder(const fs::path& folder) {
    std::error_code ec;
    // A folder that is there already is no error, so a second call for the same folder goes
    // through.
    fs::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + ec.message());
    // Company data and users' password hashes are for the owner only.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
}

void addInstallationCompany(const std::string& controlFolder, const std::string& id, const std::string& name,
                            const fs::path& dataFolder) {
    runRecordWork(Store::Control, controlFolder, [&] {
        FileManager& f = access(COM);
        f.clearBuffer();
        COM.CompanyID = id;
        COM.CompanyName = name;
        // Stored absolute, so the record does not depend on the working directory of whoever reads
        // it later; lexically_normal folds a part such as "a/../b" to "b".
        COM.DataPath = fs::absolute(dataFolder).lexically_normal().string();
        COM.REVISION = Decimal::fromString(kCompanyRevision);
        requireDone(f.tryInsert(), f, "Adding Company");
    });
}

CreatedInstallation createInstallation(const InstallationFolders& folders, const InstallationOptions& options,
                                       Date today) {
    // Tested before any folder or record is touched, so an installation that exists is left as it
    // was.
    if (folders.exists())
        throw std::runtime_error("an installation exists already in " + folders.home().string() +
                                 " (a lost password is replaced with \"qrvhost user-password USER\" or "
                                 "\"qrvhost system-password\")");
    makeInstallationFolder(folders.home());
    makeInstallationFolder(folders.control());
    makeInstallationFolder(folders.settings());
    makeInstallationFolder(folders.companies());
    fs::path companyFolder = folders.company(kDemoCompanyId);
    makeInstallationFolder(companyFolder);

    // The users, the system password and the company record below are stored in the control
    // database, so its tables come first.
    makeStoreTables(Store::Control, folders.control().string());
    CreatedInstallation created;
    created.companyId = kDemoCompanyId;
    created.company = writeDemoCompany(companyFolder.string(), today);
    created.users = writeDemoUsers(folders.control().string(), options.demoPassword);
    // A password of blanks counts as none given; the caller learns the random one from
    // created.systemPassword.
    created.systemPassword = clip(options.systemPassword).empty() ? randomPassword() : options.systemPassword;
    storeSystemPassword(folders.control().string(), created.systemPassword);
    addInstallationCompany(folders.control().string(), kDemoCompanyId, created.company.name, companyFolder);
    return created;
}

}  // namespace qrv
