#include "runtime/files/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace qrv {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSavingMark = ".saving.";
constexpr size_t kUniquePart = 6;  // the XXXXXX mkstemp fills
constexpr int kAttempts = 8;
constexpr size_t kCopyPart = 64 * 1024;

bool writeAll(int fd, std::string_view text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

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

// Removes the temporary file when no writer holds it. It is removed under the lock and only while
// its name still leads to the file locked, so a writer that made it a moment ago sees that it went
// (and makes another), and a name that has since become the saved file is left alone.
void removeWhenUnheld(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        ::lstat(file.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        ::unlink(file.c_str());
    ::close(fd);
}

void removeLeftoversOf(const fs::path& file, const fs::path& folder) {
    const std::string prefix = temporaryPrefix(file);
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() == prefix.size() + kUniquePart && name.starts_with(prefix) &&
            isUniquePart(std::string_view(name).substr(prefix.size())))
            removeWhenUnheld(e.path());
    }
}

}  // namespace

FileReplacement::FileReplacement(fs::path path, Durability durability)
    : path_(std::move(path)), durability_(durability) {
    fs::path folder = path_.parent_path();
    if (folder.empty()) folder = ".";
    removeLeftoversOf(path_, folder);
    for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
        std::string name = (folder / (temporaryPrefix(path_) + std::string(kUniquePart, 'X'))).string();
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return;
        // Held before anything is written. A file system without locks leaves it unheld: no sweep
        // can hold it either, so none removes it.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_nlink == 0) {  // swept away before it was held
            ::close(fd);
            continue;
        }
        fd_ = fd;
        temporary_ = std::move(name);
    }
    if (fd_ < 0) return;
    struct stat st {};
    const mode_t mode = ::stat(path_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    if (::fchmod(fd_, mode) != 0) abandon();
}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0) abandon();
}

// errno stays the failed step's, for the caller's message.
void FileReplacement::abandon() {
    const int failure = errno;
    ::unlink(temporary_.c_str());
    ::close(fd_);
    fd_ = -1;
    errno = failure;
}

bool FileReplacement::write(std::string_view text) {
    if (fd_ < 0) return false;
    if (!writeAll(fd_, text)) abandon();
    return fd_ >= 0;
}

// Renamed while still held: the lock goes only once the temporary name is gone.
bool FileReplacement::commit() {
    if (fd_ < 0) return false;
    if ((durability_ == Durability::Synced && ::fsync(fd_) != 0) || ::rename(temporary_.c_str(), path_.c_str()) != 0) {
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

bool copyFileReplacing(const fs::path& from, const fs::path& to, Durability durability) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    FileReplacement r(to, durability);
    std::string part(kCopyPart, '\0');
    bool whole = false;
    for (;;) {
        const ssize_t n = ::read(in, part.data(), part.size());
        if (n < 0 && errno == EINTR) continue;
        whole = n == 0;
        if (n <= 0 || !r.write(std::string_view(part.data(), static_cast<size_t>(n)))) break;
    }
    ::close(in);
    return whole && r.commit();
}

void removeLeftoverSaves(const fs::path& folder) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (isTemporaryName(it->path().filename().string()) && it->is_regular_file(typeError) &&
            !it->is_symlink(typeError))
            removeWhenUnheld(it->path());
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
