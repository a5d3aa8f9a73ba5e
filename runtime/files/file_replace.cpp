#include "runtime/files/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runtime/files/descriptor_write.h"

namespace qrv {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSavingMark = ".saving.";
constexpr size_t kUniquePart = 6;  // the XXXXXX mkstemp fills
constexpr int kAttempts = 8;
constexpr size_t kCopyPart = 64 * 1024;

// ".NAME.saving.": what the temporary files of replacements of the file start with.
std::string temporaryPrefix(const fs::path& file) { return "." + file.filename().string() + std::string(kSavingMark); }

bool isUniquePart(std::string_view part) {
    return part.size() == kUniquePart &&
           std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// ".NAME.saving.XXXXXX" for some NAME.
bool isTemporaryName(std::string_view name) {
    const size_t tail = kSavingMark.size() + kUniquePart;
    return name.size() > tail + 1 && name.front() == '.' &&
           name.substr(name.size() - tail, kSavingMark.size()) == kSavingMark &&
           isUniquePart(name.substr(name.size() - kUniquePart));
}

// Removes the temporary file `name` of the folder when no writer holds it. It is removed under the
// lock and only while its name still leads to the file locked, so a writer that made it a moment ago
// sees that it went (and makes another), and a name that has since become the saved file is left
// alone.
void removeWhenUnheld(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino)
        ::unlinkat(folder, name, 0);
    ::close(fd);
}

void removeLeftoversOf(const std::string& file, int folder) {
    const std::string prefix = temporaryPrefix(file);
    // A listing of its own: a duplicate of the folder's descriptor would share its position, and a
    // second sweep through the same held folder (a signature's, after its document's) would begin
    // where the first ended and find nothing.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    DIR* dir = ::fdopendir(listed);
    if (dir == nullptr) {
        ::close(listed);
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name.size() == prefix.size() + kUniquePart && name.starts_with(prefix) &&
            isUniquePart(name.substr(prefix.size())))
            leftovers.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : leftovers) removeWhenUnheld(folder, name.c_str());
}

// Renames within the folder only where no entry of the new name is; where the file system cannot
// rename so, a second name is made (which fails where one is there) and the first removed.
bool renameWithoutReplacing(int folder, const char* from, const char* to) {
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::linkat(folder, from, folder, to, 0) != 0) return false;
    ::unlinkat(folder, from, 0);
    return true;
}

// A name of the form mkstemp gives "XXXXXX".
std::string uniquePart() {
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937_64 random{
        std::random_device{}() ^ static_cast<uint64_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()))};
    std::string part(kUniquePart, 'X');
    for (char& c : part) c = kLetters[random() % kLetters.size()];
    return part;
}

}  // namespace

FileReplacement::FileReplacement(fs::path path, Durability durability)
    : FileReplacement(HeldFile::of(path), durability) {}

FileReplacement::FileReplacement(const HeldFile& file, Durability durability)
    : folder_(file.folder), name_(file.name), durability_(durability) {
    if (!folder_ || name_.empty() || name_ == "." || name_ == "..") {
        errno = folder_ ? EISDIR : ENOENT;  // no folder held: it was not there, or not the one named
        return;
    }
    const int folder = folder_->descriptor();
    removeLeftoversOf(name_, folder);
    for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
        std::string name = temporaryPrefix(name_) + uniquePart();
        const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return;
        }
        // Held before anything is written. A file system without locks leaves it unheld: no sweep
        // can hold it either, so none removes it.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_nlink == 0) {  // swept away before it was held
            ::close(fd);
            continue;
        }
        fd_ = fd;
        temporaryName_ = std::move(name);
    }
    if (fd_ < 0) return;
    temporary_ = file.path().parent_path() / temporaryName_;
    struct stat st {};
    const mode_t mode = ::fstatat(folder, name_.c_str(), &st, 0) == 0 ? (st.st_mode & 07777) : 0644;
    if (::fchmod(fd_, mode) != 0) abandon();
}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0) abandon();
}

// errno stays the failed step's, for the caller's message.
void FileReplacement::abandon() {
    const int failure = errno;
    ::unlinkat(folder_->descriptor(), temporaryName_.c_str(), 0);
    ::close(fd_);
    fd_ = -1;
    errno = failure;
}

bool FileReplacement::write(std::string_view text) {
    if (fd_ < 0) return false;
    if (!writeAll(fd_, text)) abandon();
    return fd_ >= 0;
}

bool FileReplacement::keepPrivate() {
    if (fd_ >= 0 && ::fchmod(fd_, 0600) != 0) abandon();
    return fd_ >= 0;
}

bool FileReplacement::commit() { return takePlace(true); }

bool FileReplacement::commitAsNew() { return takePlace(false); }

// Renamed while still held: the lock goes only once the temporary name is gone.
bool FileReplacement::takePlace(bool replacing) {
    if (fd_ < 0) return false;
    const int folder = folder_->descriptor();
    bool placed = durability_ != Durability::Synced || ::fsync(fd_) == 0;
    if (placed)
        placed = replacing ? ::renameat(folder, temporaryName_.c_str(), folder, name_.c_str()) == 0
                           : renameWithoutReplacing(folder, temporaryName_.c_str(), name_.c_str());
    if (!placed) {
        abandon();
        return false;
    }
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
}

bool replaceFileContents(const fs::path& path, std::string_view text) {
    FileReplacement r(path);
    return r.write(text) && r.commit();
}

bool replaceFileContents(const HeldFile& file, std::string_view text) {
    FileReplacement r(file);
    return r.write(text) && r.commit();
}

namespace {

bool copyInto(const fs::path& from, FileReplacement& r, bool replacing = true) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    std::string part(kCopyPart, '\0');
    bool whole = false;
    for (;;) {
        const ssize_t n = ::read(in, part.data(), part.size());
        if (n < 0 && errno == EINTR) continue;
        whole = n == 0;
        if (n <= 0 || !r.write(std::string_view(part.data(), static_cast<size_t>(n)))) break;
    }
    ::close(in);
    return whole && (replacing ? r.commit() : r.commitAsNew());
}

}  // namespace

bool copyFileReplacing(const fs::path& from, const fs::path& to, Durability durability) {
    FileReplacement r(to, durability);
    return copyInto(from, r);
}

bool copyFileReplacing(const fs::path& from, const HeldFile& to, Durability durability) {
    FileReplacement r(to, durability);
    return copyInto(from, r);
}

bool copyFileAsNew(const fs::path& from, const HeldFile& to) {
    FileReplacement r(to);
    return copyInto(from, r, false);
}

bool moveFileReplacing(const fs::path& from, const HeldFile& to) {
    if (!to.folder || to.name.empty() || to.name == "." || to.name == "..") return false;
    const int folder = to.folder->descriptor();
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return false;
    struct stat made {
    }, there{};
    if (::fstat(in, &made) != 0 || !S_ISREG(made.st_mode) || ::fstat(folder, &there) != 0 ||
        made.st_dev != there.st_dev) {
        ::close(in);
        return copyFileReplacing(from, to);
    }
    struct stat replaced {};
    const mode_t mode = ::fstatat(folder, to.name.c_str(), &replaced, 0) == 0 ? (replaced.st_mode & 07777) : 0644;
    const bool placed = ::fchmod(in, mode) == 0 && ::fsync(in) == 0;
    const bool moved = placed && ::renameat(AT_FDCWD, from.c_str(), folder, to.name.c_str()) == 0;
    const int failure = errno;
    ::close(in);
    // One file system by its device, two by its mounts (a folder bound in from elsewhere).
    if (placed && !moved && failure == EXDEV) return copyFileReplacing(from, to);
    errno = failure;
    return moved;
}

FileSetAside::FileSetAside(const HeldFile& file) : folder_(file.folder), name_(file.name) {
    if (!folder_) return;
    const int folder = folder_->descriptor();
    // What a writer killed while it held the file aside left goes first, as a save's leftovers do.
    removeLeftoversOf(name_, folder);
    // Held before it is moved, so that no sweep takes it while it waits.
    fd_ = ::openat(folder, name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        ok_ = errno == ENOENT;
        return;
    }
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
    for (int attempt = 0; attempt < kAttempts && asideName_.empty(); ++attempt) {
        std::string name = temporaryPrefix(name_) + uniquePart();
        if (renameWithoutReplacing(folder, name_.c_str(), name.c_str())) asideName_ = std::move(name);
        else if (errno != EEXIST) break;
    }
    ok_ = !asideName_.empty();
}

FileSetAside::~FileSetAside() {
    if (!asideName_.empty()) ::unlinkat(folder_->descriptor(), asideName_.c_str(), 0);
    if (fd_ >= 0) ::close(fd_);
}

bool FileSetAside::putBack() {
    if (asideName_.empty()) return ok_;
    const int folder = folder_->descriptor();
    if (!renameWithoutReplacing(folder, asideName_.c_str(), name_.c_str())) return false;
    asideName_.clear();
    return true;
}

void removeLeftoverSaves(const fs::path& folder) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (isTemporaryName(it->path().filename().string()) && it->is_regular_file(typeError) &&
            !it->is_symlink(typeError))
            if (const std::shared_ptr<const HeldFolder> folder = HeldFolder::open(it->path().parent_path()))
                removeWhenUnheld(folder->descriptor(), it->path().filename().c_str());
    }
}

// Cut only when the file was longer: truncating a file, even an empty one, makes ext4 write its
// blocks out when it is closed, and a report writes thousands of page files it deletes unread by disk.
bool overwriteFileContents(const fs::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && writeAll(fd, text);
    if (ok && st.st_size > static_cast<off_t>(text.size())) ok = ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

}  // namespace qrv
