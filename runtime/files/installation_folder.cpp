/*
 * Keeps the process's one installation folder in a Shared value and derives the own folders from
 * the kOwnFolders table. The outside check is decided by liesWithin; the text work after it only
 * chooses how the refusal names the folder. Until setInstallationFolder has run, the home is empty
 * and ownFolderLeadingOutside refuses nothing.
 */
#include "runtime/files/installation_folder.h"

#include "runtime/files/path_within.h"
#include "runtime/values/shared_value.h"

namespace qrv {

namespace {

Shared<std::filesystem::path> installation;

}  // namespace

std::filesystem::path ownFolder(const std::filesystem::path& home, OwnFolder folder) {
    for (const OwnFolderEntry& e : kOwnFolders)
        if (e.folder == folder) return home / e.name;
    return home;
}

void setInstallationFolder(std::filesystem::path home) { installation.set(std::move(home)); }

std::filesystem::path installationFolder() { return installation.get(); }

std::optional<std::string> folderLeadingOutside(const std::filesystem::path& folder,
                                                const std::filesystem::path& home) {
    if (liesWithin(folder, home)) return std::nullopt;
    // Lexical only, so a link keeps its own name: with home /srv/q, /srv/q/backups/DEMO gives
    // backups/DEMO, while /mnt/x gives ../../mnt/x, which begins with ".." and is therefore shown
    // in full.
    const std::filesystem::path named = folder.lexically_normal().lexically_relative(home.lexically_normal());
    const bool inHome = !named.empty() && *named.begin() != "..";
    return "The installation's folder \"" + (inHome ? named.generic_string() : folder.string()) +
           "\" leads outside the installation; nothing is kept in it or taken from it.";
}

std::optional<std::string> ownFolderLeadingOutside(const std::filesystem::path& folder) {
    const std::filesystem::path home = installationFolder();
    if (home.empty()) return std::nullopt;
    return folderLeadingOutside(folder, home);
}

}  // namespace qrv
