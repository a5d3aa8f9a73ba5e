/*
 * Decides which paths under one root a user may name, and lists folders for the file dialogs.
 * refusal tests a path against the root, the uploads folder and the own folders in turn, and
 * resolve applies it to the path with its links followed. list finds its folder through resolve
 * and sends each subfolder through it again, so what it offers to open can also be opened.
 */
#include "host/web/file_dialog_folder.h"

#include <algorithm>
#include <string_view>
#include <cctype>
#include <system_error>

#include "runtime/files/installation_folder.h"
#include "runtime/files/output_file.h"
#include "runtime/files/path_within.h"
#include "host/web/session_uploads.h"

namespace qrv {
namespace fs = std::filesystem;

namespace {

// An installation's own folder that no file a user picks or writes lies in.
bool isKeptFromUsers(std::string_view name) {
    return std::any_of(kOwnFolders.begin(), kOwnFolders.end(),
                       [&](const OwnFolderEntry& own) { return own.keptFromUsers && own.name == name; });
}

}  // namespace

// The root is kept resolved, because resolve, shown and list compare it with resolved paths; if it
// cannot be resolved, its normalized spelling stands in.
FileDialogFolder::FileDialogFolder(const fs::path& root)
    : root_(resolvedPath(root).value_or(root.lexically_normal())) {}

bool FileDialogFolder::isInternal(const fs::path& p) const {
    return std::any_of(kOwnFolders.begin(), kOwnFolders.end(), [&](const OwnFolderEntry& own) {
        return own.keptFromUsers && liesWithin(p, ownFolder(root_, own.folder));
    });
}

// Judged where the file really is, every link followed (runtime/files/path_within.h): a link
// pointing out of the root, or into one of its own folders, is caught too, even when what it
// points to is not there yet.
std::optional<FileDialogFolder::Refusal> FileDialogFolder::refusal(const fs::path& file) const {
    if (!file.is_absolute() || file.native().find('\0') != std::string::npos) return Refusal::Outside;
    if (!liesWithin(file, root_)) return Refusal::Outside;
    // Tested ahead of the own folders, so a path in the uploads folder gets this reason even if it
    // also counts as one of them.
    if (liesWithin(file, uploadsFolder(root_))) return Refusal::SessionFiles;
    if (isInternal(file)) return Refusal::OwnFolder;
    return std::nullopt;
}

std::string_view FileDialogFolder::reasonOf(Refusal r) {
    switch (r) {
        case Refusal::Outside: return "lies outside the installation's folder";
        case Refusal::SessionFiles: return "lies among the files brought in from the browsers' machines";
        case Refusal::OwnFolder: break;
    }
    return kInTheLedgersOwnFolder;
}

std::string FileDialogFolder::shown(const fs::path& file) const {
    const std::optional<fs::path> full = resolvedPath(file);
    // The root itself keeps its full path, as its relative form would be just ".".
    if (!full || *full == root_ || !liesWithin(*full, root_)) return file.string();
    return full->lexically_relative(root_).generic_string();
}

std::optional<fs::path> FileDialogFolder::resolve(const std::string& relative) const {
    fs::path rel(relative);
    if (relative.find('\0') != std::string::npos) return std::nullopt;
    // A full path typed whole stands for the same file when it lies inside the root.
    const std::optional<fs::path> full = resolvedPath(rel.is_absolute() ? rel : root_ / rel);
    if (!full || refusal(*full)) return std::nullopt;
    std::error_code ec;
    // The file may be new but its folder may not: "new/a.txt" gives nothing until "new" exists.
    if (*full != root_ && !fs::is_directory(full->parent_path(), ec)) return std::nullopt;
    return full;
}

bool matchesPattern(const std::string& name, const std::string& pattern) {
    // Classic wildcard match: '*' any run, '?' one character.
    size_t n = 0, p = 0, star = std::string::npos, mark = 0;
    auto same = [](char a, char b) {
        // tolower is undefined for a negative char, hence the casts for bytes above 127.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            // The last star, which began by matching nothing, takes one more character and the
            // rest is retried. With "*.TXT" on "a.b.txt" the first dot matches but 'b' is not 'T',
            // so the star grows to "a.b" and the second dot fits.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // A trailing ".*" may stay unmatched, so "REPORT?.*" also takes "REPORT1", which has no dot.
    return p == pattern.size() || pattern.substr(p) == ".*";
}

std::optional<nlohmann::json> FileDialogFolder::list(const std::string& relative,
                                                     const std::vector<std::string>& patterns, bool foldersOnly,
                                                     bool forSaving) const {
    std::optional<fs::path> folder = resolve(relative);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) return std::nullopt;
    std::vector<std::string> folders, files;
    // The own folders' names count just at the root; deeper down the same name is an ordinary
    // entry.
    const bool atRoot = *folder == root_;
    const LedgersOwnFiles own;  // the installation worked out once for the whole listing
    // A folder that cannot be opened gives an empty listing rather than nothing, since the
    // iterator then starts at its end.
    for (const fs::directory_entry& e : fs::directory_iterator(*folder, ec)) {
        std::string name = e.path().filename().string();
        if (atRoot && isKeptFromUsers(name)) continue;
        if (forSaving && own.refuseOutput(e.path())) continue;
        std::error_code typeError;
        if (e.is_directory(typeError)) {
            if (resolve((fs::path(relative) / name).string())) folders.push_back(name);  // no links out
            continue;
        }
        if (foldersOnly || !e.is_regular_file(typeError)) continue;
        bool matches = patterns.empty();
        for (const std::string& p : patterns) matches = matches || p == "*.*" || matchesPattern(name, p);
        if (matches) files.push_back(name);
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    nlohmann::json entries = nlohmann::json::array();
    for (const std::string& f : folders) entries.push_back({{"name", f}, {"folder", true}});
    for (const std::string& f : files) entries.push_back({{"name", f}, {"folder", false}});
    // The root relative to itself is ".", sent as "", the name by which resolve takes the root.
    std::string shown = fs::relative(*folder, root_, ec).generic_string();
    return nlohmann::json{{"folder", shown == "." ? "" : shown}, {"entries", entries}};
}

}  // namespace qrv
