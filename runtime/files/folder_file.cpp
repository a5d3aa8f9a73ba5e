/*
 * Resolves a name against a list of folders and gives an absolute path only for a file beneath one
 * of them. fileInFolders picks the candidate and passes it to taken, which can still refuse it.
 * searchedFile runs the same search over the folders that are not protected, then checks the
 * result against the protected ones again.
 */
#include "runtime/files/folder_file.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "runtime/files/output_file.h"
#include "runtime/files/path_within.h"

namespace qrv {

namespace fs = std::filesystem;

namespace {

fs::path absoluteNormal(const fs::path& p) {
    std::error_code ec;
    const fs::path abs = fs::absolute(p, ec);
    return (ec ? p : abs).lexically_normal();
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The candidate as found, when it may be: a file to read must be there, and none is a database's.
std::optional<fs::path> taken(const fs::path& candidate, FolderFileUse use) {
    if ((use == FolderFileUse::Read && !isFile(candidate)) || isLedgerDatabaseFile(candidate)) return std::nullopt;
    return absoluteNormal(candidate);
}

}  // namespace

FolderFile fileInFolders(const std::vector<fs::path>& folders, const std::string& name, FolderFileUse use) {
    FolderFile out;
    // System calls end a path at a null character, so the name checked and the name opened could
    // differ.
    if (name.empty() || name.find('\0') != std::string::npos) return out;
    const fs::path file(name);
    if (file.is_absolute()) {
        // The second test leaves out a name that leads to the folder itself. The first folder that
        // holds the file decides, even when taken refuses it.
        for (const fs::path& folder : folders)
            if (!folder.empty() && liesWithin(file, folder) && !liesWithin(folder, file)) {
                out.path = taken(file, use);
                return out;
            }
        out.outside = true;
        return out;
    }
    if (folders.empty()) return out;
    // Only the first folder counts here, and the file need not exist.
    if (use == FolderFileUse::Name) {
        const fs::path candidate = folders.front() / file;
        if (!liesWithin(candidate, folders.front())) out.outside = true;
        else if (!liesWithin(folders.front(), candidate)) out.path = taken(candidate, use);
        return out;
    }
    for (const fs::path& folder : folders) {
        if (folder.empty()) continue;
        const fs::path candidate = folder / file;
        // A name such as "../x" that leaves a folder ends the whole search instead of moving on to
        // the next folder.
        if (!liesWithin(candidate, folder)) {
            out.outside = true;
            return out;
        }
        if (isFile(candidate)) {
            out.path = taken(candidate, use);
            return out;
        }
    }
    return out;
}

std::optional<fs::path> searchedFile(const std::vector<fs::path>& searched, const std::string& answer) {
    const std::vector<fs::path> own = protectedFolders();
    auto isOwn = [&](const fs::path& p) {
        return std::any_of(own.begin(), own.end(), [&](const fs::path& f) { return liesWithin(p, f); });
    };
    std::vector<fs::path> folders;
    // Protected folders are dropped before the search, so a file in one cannot hide a file of the
    // same name in a later folder.
    std::copy_if(searched.begin(), searched.end(), std::back_inserter(folders),
                 [&](const fs::path& f) { return !isOwn(f); });
    std::optional<fs::path> found = fileInFolders(folders, answer).path;
    if (found && isOwn(*found)) return std::nullopt;  // led there by a link
    return found;
}

}  // namespace qrv
