#pragma once
// Creating an installation: its folders, the control database with the demo users and the company
// list, and the demo company.

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/values/field_types.h"
#include "host/installation/demo_company.h"
#include "host/installation/demo_users.h"
#include "host/installation/installation_folders.h"

namespace qrv {

inline constexpr const char* kDemoCompanyId = "DEMO";

struct InstallationOptions {
    std::string demoPassword;  // every demo user's password; blank: a random one per user
    std::string systemPassword;  // the system password; blank: a random one
};

struct CreatedInstallation {
    std::string companyId;
    std::string systemPassword;  // as given or made; stored only as its hash
    DemoCompanyFacts company;
    std::vector<CreatedUser> users;
};

// Creates the installation in the home folder of `folders` and its demo company, whose calendar is
// the year of `today`. std::runtime_error when the installation exists already or a folder or record
// cannot be written.
// A folder of the installation, made for its owner only.
void makeInstallationFolder(const std::filesystem::path& folder);
// Adds a company to the installation's company list.
void addInstallationCompany(const std::string& controlFolder, const std::string& id, const std::string& name,
                            const std::filesystem::path& dataFolder);

CreatedInstallation createInstallation(const InstallationFolders& folders, const InstallationOptions& options,
                                       Date today);

}  // namespace qrv
