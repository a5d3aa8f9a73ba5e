#include "runtime/files/private_temp.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "runtime/files/path_within.h"

namespace qrv {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderPrefix = "qrvgl-";
constexpr const char* kLockName = ".held";  // the lock file its process holds while it runs
constexpr int kFolderAttempts = 100;

fs::path temporaryBase() {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : base;
}

// Makes a new private folder and locks its lock file: the lock's descriptor, kept open (and so the
// lock held) for the process's life, and the folder; -1 when none can be made. A sweep may come
// between the lock file's making and its locking and take the folder: it is then made anew.
int makeHeldFolder(std::string& folder) {
    for (int attempt = 0; attempt < kFolderAttempts; ++attempt) {
        std::string made = (temporaryBase() / (std::string(kFolderPrefix) + "XXXXXX")).string();
        if (::mkdtemp(made.data()) == nullptr) return -1;
        const int lock =
            ::open((made + "/" + kLockName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lock < 0) {
            ::rmdir(made.c_str());
            return -1;
        }
        while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {}
        struct stat st {};
        if (::fstat(lock, &st) == 0 && st.st_nlink == 0) {  // swept away before it was held
            ::close(lock);
            continue;
        }
        folder = std::move(made);
        return lock;
    }
    return -1;
}

// Whether a folder of the temporary folder is a private folder whose process has ended: its lock
// file is there and no one holds it. While true, the lock is held by `lock` (closed by the caller).
bool leftBehind(const fs::path& folder, int& lock) {
    lock = -1;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid())
        lock = ::openat(fd, kLockName, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    ::close(fd);
    // A folder without its lock file is left: one made by a program that held none, or one whose
    // lock file is being made this instant.
    if (lock < 0) return false;
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0) return true;
    ::close(lock);
    lock = -1;
    return false;
}

}  // namespace

std::string privateTempFolder() {
    static std::once_flag once;
    static std::string folder;
    std::call_once(once, [] {
        if (makeHeldFolder(folder) < 0) return;
        // Whatever a run left in it (after a crash of a report, say) goes with the process.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
    });
    return folder;
}

void removeLeftoverPrivateFolders() {
    std::error_code ec;
    for (fs::directory_iterator it(temporaryBase(), ec), end; !ec && it != end; it.increment(ec)) {
        // Only names of the form mkdtemp gives ("qrvgl-" and six characters): "qrvgl-build" is a user's.
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kFolderPrefix) || name.size() != std::string_view(kFolderPrefix).size() + 6) continue;
        int lock = -1;
        if (!leftBehind(it->path(), lock)) continue;
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);  // while its lock is held: no one can take the folder meanwhile
        ::close(lock);
    }
}

std::string createPrivateTempFile(const std::string& prefix, const std::string& suffix) {
    const std::string folder = privateTempFolder();
    if (folder.empty()) return "";
    std::string name = folder + "/" + prefix + "XXXXXX" + suffix;
    const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return "";
    ::close(fd);
    return name;
}

std::string createPrivateTempFolder(const std::string& prefix) {
    const std::string folder = privateTempFolder();
    if (folder.empty()) return "";
    std::string name = folder + "/" + prefix + "XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) return "";
    return name;
}

bool createExclusive(const std::string& path) {
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

Durability durabilityOf(const std::string& file) {
    const std::string folder = privateTempFolder();
    return !folder.empty() && liesWithin(file, folder) ? Durability::ProcessOnly : Durability::Synced;
}

}  // namespace qrv
