/*
 * Answers questions about a folder from a descriptor kept open on it, not from its path.
 * HeldFile::of opens the folder before the caller's check of the name; keepOnlyWhereNamed, called
 * after that check, drops it if the path leads elsewhere or nowhere. The descriptor closes with
 * its last shared owner.
 */
#include "runtime/files/held_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qrv {

namespace fs = std::filesystem;

std::shared_ptr<const HeldFolder> HeldFolder::open(const fs::path& folder) {
    // A bare file name has an empty parent path, which cannot be opened; it means the current
    // folder.
    const fs::path named = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::shared_ptr<const HeldFolder>(new HeldFolder(fd, named));
}

HeldFolder::~HeldFolder() { ::close(fd_); }

bool HeldFolder::is(const fs::path& folder) const {
    struct stat held {
    }, named{};
    // An inode number is unique only within its device, so both must match.
    return ::fstat(fd_, &held) == 0 && ::stat((folder.empty() ? fs::path(".") : folder).c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool HeldFolder::holds(const std::string& name) const {
    struct stat st {};
    return ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

HeldFile HeldFile::of(const fs::path& path) {
    return HeldFile{HeldFolder::open(path.parent_path()), path.filename().string(), path};
}

void HeldFile::keepOnlyWhereNamed() {
    if (folder && !folder->is(named.parent_path())) folder.reset();
}

}  // namespace qrv
