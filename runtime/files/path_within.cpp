#include "runtime/files/path_within.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace qrv {

namespace fs = std::filesystem;

namespace {

constexpr int kMostLinks = 40;  // as many as the kernel follows in one name

// Puts the parts of `p` (its root left out) in front of those still to be followed.
void pushParts(const fs::path& p, std::vector<fs::path>& pending) {
    const fs::path rel = p.relative_path();
    std::vector<fs::path> parts(rel.begin(), rel.end());
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

}  // namespace

std::optional<fs::path> resolvedPath(const fs::path& p) {
    std::error_code ec;
    if (p.empty()) return std::nullopt;
    const fs::path absolute = fs::absolute(p, ec);
    if (ec) return std::nullopt;
    std::vector<fs::path> pending;  // the parts still to follow, the next one last
    pushParts(absolute, pending);
    fs::path reached = absolute.root_path();
    bool exists = true;  // whether `reached` is there, so that its parts may be links
    int links = 0;
    while (!pending.empty()) {
        const fs::path part = std::move(pending.back());
        pending.pop_back();
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            reached = reached.parent_path();
            continue;
        }
        const fs::path next = reached / part;
        struct stat st {};
        if (exists && ::lstat(next.c_str(), &st) != 0) {
            if (errno != ENOENT) return std::nullopt;
            exists = false;
        }
        if (exists && S_ISLNK(st.st_mode)) {
            const fs::path target = fs::read_symlink(next, ec);
            if (ec || target.empty() || ++links > kMostLinks) return std::nullopt;
            if (target.is_absolute()) reached = target.root_path();
            pushParts(target, pending);
            continue;
        }
        reached = next;
    }
    return reached;
}

bool liesWithin(const fs::path& file, const fs::path& folder) {
    const std::optional<fs::path> f = resolvedPath(file);
    const std::optional<fs::path> d = resolvedPath(folder);
    return f && d && liesWithinResolved(*f, *d);
}

bool liesWithinResolved(const fs::path& file, const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), file.begin(), file.end()).first == folder.end();
}

}  // namespace qrv
