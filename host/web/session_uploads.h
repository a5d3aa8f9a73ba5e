#pragma once
// Files a signed-in user brings in from the browser's machine ("From this computer", or dropped on
// a window that takes files): kept in a folder of the session inside the installation
// (<home>/uploads/<session>/), each in a numbered folder of its own under its original name made
// safe, so that a procedure that reads it (or attaches it) sees the name the user gave it. The
// session's folder goes when the session ends.
//
// Limits: a file may be at most `perFile` bytes and the session's files together `perSession`
// bytes, counting the files in the folder and those on their way in; at most kUploadsInFlight of a
// session's files are on their way at once. A file is written as it arrives, under a temporary
// name, and renamed once whole: a write that fails, or a file that never arrives whole, leaves
// nothing behind and no longer counts.

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qrv {

inline constexpr size_t kMegabyte = 1024 * 1024;
inline constexpr size_t kDefaultUploadLimit = 20 * kMegabyte;
inline constexpr size_t kDefaultSessionUploadLimit = 100 * kMegabyte;
inline constexpr int kUploadsInFlight = 4;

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
// The refusal of a file while kUploadsInFlight of the session's are on their way.
std::string uploadsStillComing();

// Why a file brought in was not taken, for the user, and the HTTP status that says so.
struct UploadRefusal {
    int status = 400;
    std::string why;
};

// The places of one session's files on their way in.
class UploadsInFlight {
public:
    // Held while one file comes; gives its place back when it goes.
    class Place {
    public:
        explicit Place(std::shared_ptr<std::atomic<int>> count) : count_(std::move(count)) {}
        ~Place() { --*count_; }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        std::shared_ptr<std::atomic<int>> count_;
    };
    // A place; nothing when kUploadsInFlight are taken.
    std::unique_ptr<Place> take();

private:
    std::shared_ptr<std::atomic<int>> count_ = std::make_shared<std::atomic<int>>(0);
};

// The name a file brought in is kept under: the last part of what the browser sent (a browser may
// send "C:\fakepath\x.ofx"), control characters replaced, leading dots and trailing blanks and
// dots dropped, a device name of the desktop's systems ("CON", "NUL.txt") given a leading "_",
// and cut to 120 bytes keeping its extension. Nothing when the name cannot be used at all: empty,
// holding a NUL, or naming a folder ("..", "../x" climbs out).
std::optional<std::string> safeUploadName(std::string_view sent);
// Whether a part of the name sent climbs out of its folder ("..", "../x", "a\..\b").
bool climbsOutOfItsFolder(std::string_view sent);

// The folder in which the sessions keep what they bring in, and the prefix of the folders of
// the sessions served by the process `pid`.
std::filesystem::path uploadsFolder(const std::filesystem::path& home);
std::string uploadFolderPrefix(pid_t pid);
// Removes the folders of the sessions whose process has ended (killed, or gone with the machine): a
// folder whose process number is not running, or is running a process that started after the
// folder was last written (the number was given again).
void removeUploadsOfEndedSessions(const std::filesystem::path& home);

class IncomingUpload;

class SessionUploads {
public:
    // A session's folder of this process (made when the first file comes).
    SessionUploads(const std::filesystem::path& home, UploadLimits limits);
    ~SessionUploads();  // removes the folder
    SessionUploads(const SessionUploads&) = delete;
    SessionUploads& operator=(const SessionUploads&) = delete;

    const UploadLimits& limits() const { return limits_; }
    const std::filesystem::path& folder() const { return folder_; }

    // A file that starts to come under `sentName`, of `length` bytes when the request said: refused
    // when the name cannot be used, when the installation's folder of uploads leads outside it
    // (runtime/files/installation_folder.h: nothing is written, removed or swept through it), when
    // it is over either limit, or when kUploadsInFlight of the session's files are on their way.
    std::variant<std::unique_ptr<IncomingUpload>, UploadRefusal> begin(std::string_view sentName,
                                                                       std::optional<uint64_t> length);
    // Removes a file kept (with its numbered folder): it no longer counts.
    void remove(const std::filesystem::path& kept);
    // Removes every file and the folder.
    void clear();

    struct Shared;  // what the files on their way share with the session

private:
    const std::filesystem::path home_;
    std::shared_ptr<Shared> shared_;
    const std::filesystem::path folder_;
    const UploadLimits limits_;
};

// A file on its way in: written as its chunks come. Gone (and no longer counted) unless kept.
class IncomingUpload {
public:
    IncomingUpload(std::shared_ptr<SessionUploads::Shared> session, std::unique_ptr<UploadsInFlight::Place> place,
                   std::string name, long number, int fd, size_t reserved);
    ~IncomingUpload();
    IncomingUpload(const IncomingUpload&) = delete;
    IncomingUpload& operator=(const IncomingUpload&) = delete;

    // Writes the next piece; refused over either limit or when the disk takes no more (then
    // nothing is kept).
    std::optional<UploadRefusal> write(std::string_view piece);

    struct Stored {
        std::filesystem::path path;
        std::string name;  // as kept (safeUploadName)
    };
    // The file is whole: it takes its name, in a numbered folder of its own.
    std::variant<Stored, UploadRefusal> keep();

private:
    std::filesystem::path partial() const;
    bool reserveMore(size_t more);
    void discard();

    std::shared_ptr<SessionUploads::Shared> session_;
    std::unique_ptr<UploadsInFlight::Place> place_;
    const std::string name_;
    const long number_;
    int fd_;
    size_t written_ = 0;
    size_t reserved_;  // counted against the session's limit while it comes
};

}  // namespace qrv
