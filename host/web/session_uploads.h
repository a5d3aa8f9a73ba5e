#pragma once
// Files a signed-in user brings in from the browser's machine ("From this computer", or dropped on
// a window that takes files): kept in a folder of the session inside the installation
// (<home>/uploads/<session>/), each in a numbered folder of its own under its original name made
// safe, so that a procedure that reads it (or attaches it) sees the name the user gave it. The
// session's folder goes when the session ends.
//
// Limits: a file may be at most `perFile` bytes and the session's files together `perSession`
// bytes. A file is written under a temporary name and renamed once whole: a write that fails
// leaves nothing behind.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/result.h"

namespace qrv {

inline constexpr size_t kMegabyte = 1024 * 1024;
inline constexpr size_t kDefaultUploadLimit = 20 * kMegabyte;
inline constexpr size_t kDefaultSessionUploadLimit = 100 * kMegabyte;

struct UploadLimits {
    size_t perFile = kDefaultUploadLimit;
    size_t perSession = kDefaultSessionUploadLimit;
};

// The limits of the installation's settings: section [Web], UploadLimitMB and
// UploadSessionLimitMB (whole megabytes; the default when absent, unreadable or not above 0).
UploadLimits uploadLimitsSetting(const std::string& perFileText, const std::string& perSessionText);

// The same read from the installation's host settings file.
UploadLimits uploadLimitsOf(const std::filesystem::path& hostSettingsFile);

// "20 MB": a limit as a user reads it.
std::string megabytesText(size_t bytes);

// The refusal of a file over the limit, naming it.
std::string uploadTooLarge(size_t limit);

// The name a file brought in is kept under: the last part of what the browser sent (a browser may
// send "C:\fakepath\x.ofx"), control characters replaced, leading dots and trailing blanks and
// dots dropped, a device name of the desktop's systems ("CON", "NUL.txt") given a leading "_",
// and cut to 120 bytes keeping its extension. Nothing when the name cannot be used at all: empty,
// holding a NUL, or naming a folder ("..", "../x" climbs out).
std::optional<std::string> safeUploadName(std::string_view sent);

// The folder in which the sessions keep what they bring in, and the prefix of the folders of
// the sessions served by the process `pid` (removed by whoever sees that process end).
std::filesystem::path uploadsFolder(const std::filesystem::path& home);
std::string uploadFolderPrefix(pid_t pid);
// Removes the folders of every session of the process `pid`.
void removeUploadsOf(const std::filesystem::path& home, pid_t pid);

class SessionUploads {
public:
    // A session's folder of this process (made when the first file comes).
    SessionUploads(const std::filesystem::path& home, UploadLimits limits);
    ~SessionUploads();  // removes the folder
    SessionUploads(const SessionUploads&) = delete;
    SessionUploads& operator=(const SessionUploads&) = delete;

    const UploadLimits& limits() const { return limits_; }
    const std::filesystem::path& folder() const { return folder_; }

    struct Stored {
        std::filesystem::path path;
        std::string name;  // as kept (safeUploadName)
    };
    // Keeps the bytes as a file of the session, `stored`; a failure says why not (for the user).
    Result store(std::string_view sentName, std::string_view bytes, Stored& stored);
    // Removes every file and the folder; the session's total starts again.
    void clear();

private:
    const std::filesystem::path folder_;
    const UploadLimits limits_;
    std::mutex mu_;
    size_t total_ = 0;
    long next_ = 0;
};

}  // namespace qrv
