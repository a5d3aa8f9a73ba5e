/*
 * Works out where an installation and its companies live, and keeps company paths inside the
 * installation. An identifier is checked before it becomes a folder name, while a path read from
 * data is resolved against the companies folder and then tested. The default home is chosen from
 * two environment variables, with the reading split from the choice so that the choice works on
 * plain values.
 */
#include "host/installation/installation_folders.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "runtime/files/path_within.h"
#include "runtime/records/database.h"
#include "runtime/values/text.h"

namespace qrv {

namespace fs = std::filesystem;

namespace {

constexpr size_t kCompanyIdWidth = 5;

bool isAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string_view environment(const char* name) {
    const char* v = std::getenv(name);
    // getenv answers null for an unset variable; it becomes an empty view, so unset and empty read
    // alike.
    return v ? std::string_view(v) : std::string_view();
}

// The path normalised, without a trailing separator.
fs::path normalised(const fs::path& p) {
    fs::path n = p.lexically_normal();
    // "/a/b/" has no filename, so its parent "/a/b" is taken.
    return n.has_filename() ? n : n.parent_path();
}

}  // namespace

bool isValidCompanyId(std::string_view companyId) {
    if (companyId.empty() || companyId.size() > kCompanyIdWidth) return false;
    for (char c : companyId)
        if (!isAsciiAlnum(c)) return false;
    return true;
}

fs::path InstallationFolders::company(std::string_view companyId) const {
    if (!isValidCompanyId(companyId))
        throw std::invalid_argument("not a company identifier: " + std::string(companyId));
    // Upper case makes "demo" and "DEMO" lead to the same folder.
    return companies() / upper(companyId);
}

bool InstallationFolders::exists() const {
    std::error_code ec;
    // With the error code, a file that cannot be examined counts as absent instead of throwing.
    return fs::is_regular_file(control() / kControlDatabaseName, ec);
}

std::optional<fs::path> defaultInstallationHome(std::string_view xdgDataHome, std::string_view home) {
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "qrvgl";
    if (!home.empty() && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / "qrvgl";
    return std::nullopt;
}

std::optional<fs::path> defaultInstallationHome() {
    return defaultInstallationHome(environment("XDG_DATA_HOME"), environment("HOME"));
}

std::optional<fs::path> confinedCompanyFolder(const InstallationFolders& folders, std::string_view storedPath) {
    std::string stored = clip(storedPath);
    if (stored.empty()) return std::nullopt;
    fs::path base = normalised(fs::absolute(folders.companies()));
    // An absolute stored path replaces base in this join. "DEMO" gives base/DEMO, while
    // "../control" climbs out of base and is refused below.
    fs::path path = normalised(base / fs::path(stored));
    // The second test refuses the companies folder itself, which a stored "." would give.
    if (!liesWithin(path, base) || liesWithin(base, path)) return std::nullopt;
    return path;
}

std::vector<std::string> foldersLeadingOutside(const InstallationFolders& folders, bool& runs) {
    runs = true;
    std::vector<std::string> refused;
    for (const OwnFolderEntry& own : kOwnFolders)
        if (std::optional<std::string> why =
                folderLeadingOutside(ownFolder(folders.home(), own.folder), folders.home())) {
            refused.push_back(std::move(*why));
            // Once a needed folder is refused, runs stays false whatever follows.
            runs = runs && !own.needed;
        }
    return refused;
}

}  // namespace qrv
