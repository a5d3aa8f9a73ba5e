#pragma once
// The installation's folder and the folders beneath it that the program keeps its own files in: one
// list, which the host's layout (host/installation/installation_folders.h), the start's check, the
// browser's file dialog and the rule of the files a user names all read.
//
// Each of those folders is used only while it leads inside the installation's folder, every link
// followed (liesWithin, runtime/files/path_within.h): one that is a link to a folder outside, or lies
// beneath one, is never swept, read or written through. Checked when the program starts and again
// before each use, since a link may be made while it runs.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qrv {

enum class OwnFolder { Control, Settings, Companies, Uploads, Backups, Outbox, Help };

struct OwnFolderEntry {
    OwnFolder folder;
    std::string_view name;  // beneath the installation's folder
    bool needed;  // the program does not start while it leads outside
    bool keptFromUsers;  // no file a user names may lie in it
};

inline constexpr std::array<OwnFolderEntry, 7> kOwnFolders{{
    {OwnFolder::Control, "control", true, true},
    {OwnFolder::Settings, "settings", true, true},
    {OwnFolder::Companies, "companies", true, false},
    {OwnFolder::Uploads, "uploads", false, false},
    {OwnFolder::Backups, "backups", false, false},
    {OwnFolder::Outbox, "outbox", false, false},
    {OwnFolder::Help, "help", false, false},
}};

// What the ledger keeps in a company's folder beside its database (runtime/records/database.h): the
// posting lock, the fields' remembered entries and the attached files' stored copies.
inline constexpr std::string_view kPostingLockFileName = "posting.lock";
inline constexpr std::string_view kRememberedEntriesFileName = "EasyAutoEntry.tps";
inline constexpr std::string_view kAttachmentsFolderName = "Attachments";

// The folder of the installation whose folder is `home`.
std::filesystem::path ownFolder(const std::filesystem::path& home, OwnFolder folder);

// The installation the program works in; the host names it when it starts. Empty until then (a test
// or a benchmark without an installation), when no own folder is checked.
void setInstallationFolder(std::filesystem::path home);
std::filesystem::path installationFolder();

// The message refusing `folder` when it leads outside the installation's folder `home`, naming it
// as it lies in the installation ("uploads", "backups/DEMO"); nothing when it lies inside.
std::optional<std::string> folderLeadingOutside(const std::filesystem::path& folder, const std::filesystem::path& home);

// The same for a folder the program keeps its own files in, before each use: checked against the
// installation the program works in; nothing without one.
std::optional<std::string> ownFolderLeadingOutside(const std::filesystem::path& folder);

}  // namespace qrv
