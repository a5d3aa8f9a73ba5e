#pragma once
// Signing in: a user's password checked against the salted hash in USERFILE, and the companies
// of the installation to choose from.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/installation/installation_folders.h"
#include "runtime/values/result.h"
#include "suite/records/installation_files.h"

namespace qrv {

// What a sign-in found. The user's record when the password is the user's; none for an unknown
// user, a user id longer than the field (it is never cut to fit), a wrong password, or a blank one.
// The id is compared in capitals. Where the control database could not be read (damaged, a full or
// failing disk), the password could not be checked: `unreadable` then holds the database's own
// failure as the runtime tells a record it could not read (its text names the database's file),
// for the user and the log, and no user is signed in.
struct SignInOutcome {
    std::optional<USERFILERecord> user;
    Result unreadable;
};
SignInOutcome signIn(const InstallationFolders& folders, std::string_view userId, std::string_view password);

struct CompanyEntry {
    std::string id;
    std::string name;
    std::filesystem::path folder;
};

// The companies of the installation in identifier order. A company whose stored folder does not
// lie inside the installation's folder of companies is left out.
std::vector<CompanyEntry> installationCompanies(const InstallationFolders& folders);
// One company by identifier (letter case ignored).
std::optional<CompanyEntry> findCompany(const InstallationFolders& folders, std::string_view companyId);

}  // namespace qrv
