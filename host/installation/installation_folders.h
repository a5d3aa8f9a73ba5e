#pragma once
// The folders of an installation: one home folder holding the control database, the settings folder
// and one folder per company, beside the other folders of the one list in
// runtime/files/installation_folder.h.
//
//     <home>/control/control.sqlite      companies, users, the control record, logged-in users
//     <home>/settings/                   the suite's settings files (INIPATH)
//     <home>/companies/<COMPANY ID>/     a company's data (DATAPATH)
//     <home>/uploads/                    the files the sessions bring in from the browsers' machines
//     <home>/backups/<COMPANY ID>/       the copies made before posting
//     <home>/outbox/                     mail saved when no mail command is set up
//     <home>/help/                       the help pages
//
// Each of them is used only while it leads inside the home folder, every link followed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/installation_folder.h"

namespace qrv {

class InstallationFolders {
public:
    explicit InstallationFolders(std::filesystem::path home) : home_(std::move(home)) {}

    const std::filesystem::path& home() const { return home_; }
    std::filesystem::path control() const { return ownFolder(home_, OwnFolder::Control); }
    std::filesystem::path settings() const { return ownFolder(home_, OwnFolder::Settings); }
    std::filesystem::path companies() const { return ownFolder(home_, OwnFolder::Companies); }
    std::filesystem::path uploads() const { return ownFolder(home_, OwnFolder::Uploads); }
    std::filesystem::path backups() const { return ownFolder(home_, OwnFolder::Backups); }
    std::filesystem::path outbox() const { return ownFolder(home_, OwnFolder::Outbox); }
    std::filesystem::path help() const { return ownFolder(home_, OwnFolder::Help); }
    // The folder of a company; std::invalid_argument when the identifier is not a valid one.
    std::filesystem::path company(std::string_view companyId) const;
    // The settings file of the host program in the settings folder.
    std::filesystem::path hostSettingsFile() const { return settings() / "Quorvel.ini"; }

    // Whether the control database exists (the installation was created).
    bool exists() const;

private:
    std::filesystem::path home_;
};

// A company identifier names a folder, so it is 1 to 5 ASCII letters or digits, nothing else.
bool isValidCompanyId(std::string_view companyId);

// Where an installation lives when the command line names none: $XDG_DATA_HOME/qrvgl, else
// $HOME/.local/share/qrvgl; nothing when neither variable is set to an absolute path.
std::optional<std::filesystem::path> defaultInstallationHome();
// The same from given values of the two variables (empty when not set).
std::optional<std::filesystem::path> defaultInstallationHome(std::string_view xdgDataHome, std::string_view home);

// The messages refusing the installation's own folders that lead outside it, as the program checks
// them when it starts. `runs` is false when the control, settings or companies folder is among them:
// the program cannot work without them. A folder of files brought in, of backups, the outbox or the
// help is only left unused, and checked again at each use.
std::vector<std::string> foldersLeadingOutside(const InstallationFolders& folders, bool& runs);

// A company folder that the COMPANY file names is used only when it lies inside the installation's
// folder of companies, every link followed (liesWithin): the path read from data, made absolute
// against that folder and normalised. Nothing when it leads elsewhere.
std::optional<std::filesystem::path> confinedCompanyFolder(const InstallationFolders& folders,
                                                           std::string_view storedPath);

}  // namespace qrv
