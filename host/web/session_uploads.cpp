/*
 * Takes files from a browser into a folder per session, within limits per file, per session and on
 * how many arrive at once. SessionUploads::begin() checks the name and limits, reserves bytes and
 * opens a hidden partial file; the caller then feeds write() and finishes with keep(), which moves
 * the file to its final name. An upload dropped before that discards itself. Both classes hold the
 * same Shared, whose mutex guards the byte counts and which outlives the session object while an
 * upload still runs. A separate sweep removes the folders of processes that have ended.
 */
#include "host/web/session_uploads.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "host/installation/host_managers.h"
#include "host/installation/installation_folders.h"
#include "runtime/files/installation_folder.h"
#include "runtime/values/text.h"

namespace qrv {
namespace fs = std::filesystem;

namespace {

constexpr size_t kLongestUploadName = 120;

// The whole text must be a number from 1 to 1048575: "25" gives 25 megabytes, while "25 MB" stops
// the parse after two characters and falls back to `otherwise`, as do an empty text, 0 and a
// number too large for stoll.
size_t megabytesSetting(const std::string& text, size_t otherwise) {
    const std::string t = clip(text);
    try {
        size_t used = 0;
        const long long mb = std::stoll(t, &used);
        if (used == t.size() && mb > 0 && mb < 1024 * 1024) return static_cast<size_t>(mb) * kMegabyte;
    } catch (const std::exception&) {}
    return otherwise;
}

// The device names the desktop's systems keep for themselves, with or without an extension: the
// console's, and the ports numbered 0 to 9 or with a superscript 1 to 3 ("COM\u00B9").
bool isDeviceName(std::string_view name) {
    static constexpr std::array<std::string_view, 6> kDevices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    static constexpr std::array<std::string_view, 3> kSuperscripts = {"\u00B9", "\u00B2", "\u00B3"};
    // Only what precedes the first dot counts, so "nul.tar.gz" is tested as "NUL".
    const std::string stem = upper(name.substr(0, name.find('.')));
    for (std::string_view d : kDevices)
        if (stem == d) return true;
    if (!stem.starts_with("COM") && !stem.starts_with("LPT")) return false;
    // "COM1" leaves "1" and is reserved; "COM10" leaves two digits and "COM" leaves nothing, so
    // both are ordinary names.
    const std::string_view number = std::string_view(stem).substr(3);
    return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') ||
           std::find(kSuperscripts.begin(), kSuperscripts.end(), number) != kSuperscripts.end();
}

// Cuts a name to the longest kept, its extension (up to 16 bytes) kept.
std::string shortened(std::string name) {
    if (name.size() <= kLongestUploadName) return name;
    const size_t dot = name.rfind('.');
    const std::string ext = dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot) : "";
    // The limit is in bytes and covers the extension: a 130-byte name ending in ".pdf" keeps 116
    // bytes of stem and the 4 of the extension, 120 in all.
    std::string stem = name.substr(0, kLongestUploadName - ext.size());
    while (!stem.empty() && (static_cast<unsigned char>(stem.back()) & 0xC0) == 0x80) stem.pop_back();  // whole UTF-8
    // The loop above stops at the lead byte of a multi-byte character that has lost its tail;
    // dropping that byte as well keeps half a character out of the name.
    if (!stem.empty() && static_cast<unsigned char>(stem.back()) >= 0xC0) stem.pop_back();
    return stem + ext;
}

std::atomic<long> sessionsOfThisProcess{0};

const std::string kBadName = "That file name cannot be used: it is empty, names a folder or holds a NUL character.";
const std::string kClimbingName = "That file name cannot be used: a name may not climb out of its folder (\"..\").";
const std::string kNotKept = "The file could not be kept on the server (is its disk full?). Nothing was kept.";

std::string sessionLimitReached(size_t limit) {
    return "The files brought in during this session have reached their limit of " + megabytesText(limit) +
           ". Sign out and in again to bring in more.";
}

// The bytes of the files kept in a session's folder (those on their way lie beside them, hidden).
size_t keptBytes(const fs::path& folder) {
    size_t bytes = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sizeError;
        // A kept file lies one level down, in its numbered folder, and so has depth 1; partial
        // files have depth 0 and are counted through `coming` instead. A folder that does not
        // exist yet gives 0.
        if (it.depth() > 0 && it->is_regular_file(sizeError)) bytes += static_cast<size_t>(it->file_size(sizeError));
    }
    return bytes;
}

// The process number a session's folder is named by ("<pid>-<n>"); nothing for any other name.
std::optional<pid_t> folderProcess(const std::string& name) {
    // "4711-2" gives 4711; "-2", "4711-" and "4711-2a" give nothing, so the sweep leaves folders
    // with such names alone.
    const size_t dash = name.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == name.size()) return std::nullopt;
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + dash, pid);
    if (ec != std::errc() || end != name.data() + dash || pid <= 0) return std::nullopt;
    for (size_t i = dash + 1; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    return pid;
}

// When the running process `pid` started; nothing when none runs (one that has ended but was not
// yet waited for included).
std::optional<std::chrono::system_clock::time_point> processStart(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    const size_t name = line.rfind(')');  // the program's name may hold blanks
    if (name == std::string::npos) return std::nullopt;
    // Skipping the bracket and the blank after it puts the stream at the third field, the process
    // state, which is why the count below starts at 3.
    std::istringstream fields(line.substr(name + 2));
    std::string field;
    unsigned long long ticks = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 3 && (field == "Z" || field == "X")) return std::nullopt;
        if (i == 22) ticks = std::stoull(field);  // clock ticks after the machine started
    }
    std::ifstream machine("/proc/stat");
    long long bootTime = -1;
    for (std::string key; machine >> key;)
        if (key == "btime" && machine >> bootTime) break;
    if (bootTime < 0 || ticks == 0) return std::nullopt;
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    // The ticks count from boot, so they are turned into milliseconds and added to the boot time:
    // 250 ticks at 100 per second are 2.5 seconds after it.
    return std::chrono::system_clock::time_point(std::chrono::seconds(bootTime)) +
           std::chrono::milliseconds(static_cast<long long>(ticks * 1000 / static_cast<unsigned long long>(perSecond)));
}

// Whether the session that wrote `folder` may still run: its process runs and had started when the
// folder was last written (the machine's start time is known to the second).
bool sessionMayRun(pid_t pid, const fs::path& folder) {
    // A running pid alone proves nothing, since the system reuses numbers. If the folder was last
    // written at 10:00 and the process now bearing its number started at 11:00, the folder belongs
    // to an earlier process and may go.
    const std::optional<std::chrono::system_clock::time_point> started = processStart(pid);
    if (!started) return false;
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(folder, ec);
    // When the folder's time cannot be read, the answer leans towards keeping the files.
    if (ec) return true;
    return *started <= std::chrono::file_clock::to_sys(written) + std::chrono::seconds(2);
}

}  // namespace

// Shared by the session and each of its uploads. The mutex guards kept, coming and next; folder
// and limits never change, and inFlight keeps its own atomic count.
struct SessionUploads::Shared {
    Shared(fs::path f, UploadLimits l) : folder(std::move(f)), limits(l) {}
    const fs::path folder;
    const UploadLimits limits;
    UploadsInFlight inFlight;
    std::mutex mu;
    size_t kept = 0;  // the bytes of the files in the folder, as last counted
    size_t coming = 0;  // the bytes reserved by the files on their way
    long next = 0;
};

UploadLimits uploadLimitsSetting(const std::string& perFileText, const std::string& perSessionText) {
    UploadLimits l;
    l.perFile = megabytesSetting(perFileText, kDefaultUploadLimit);
    // With no session setting, the session limit rises to at least the per-file limit, so that one
    // file of the allowed size fits. A session limit that is set explicitly is taken as it stands,
    // even below the per-file one.
    l.perSession = megabytesSetting(perSessionText, std::max(kDefaultSessionUploadLimit, l.perFile));
    return l;
}

UploadLimits uploadLimitsOf(const fs::path& hostSettingsFile) {
    HostSettingsManager settings;
    settings.Init(hostSettingsFile);
    UploadLimits l =
        uploadLimitsSetting(settings.Fetch("Web", "UploadLimitMB"), settings.Fetch("Web", "UploadSessionLimitMB"));
    settings.Kill();
    return l;
}

std::string megabytesText(size_t bytes) {
    if (bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
    // The one decimal is cut off, not rounded: 1.99 megabytes reads "1.9 MB".
    if (bytes >= kMegabyte)
        return std::to_string(bytes / kMegabyte) + "." + std::to_string(bytes % kMegabyte * 10 / kMegabyte) + " MB";
    return std::to_string(bytes) + " bytes";
}

std::string uploadTooLarge(size_t limit) {
    return "The file is larger than " + megabytesText(limit) + ", the limit for a file brought in from this computer.";
}

std::string uploadsStillComing() {
    return std::to_string(kUploadsInFlight) +
           " files of this session are still on their way from this computer: send this one once they have arrived.";
}

std::unique_ptr<UploadsInFlight::Place> UploadsInFlight::take() {
    // A failed exchange reloads n with the current count, so the limit is tested again on each
    // round and two threads cannot both take the last place.
    int n = count_->load();
    do {
        if (n >= kUploadsInFlight) return nullptr;
    } while (!count_->compare_exchange_weak(n, n + 1));
    return std::make_unique<Place>(count_);
}

// Compares whole parts between slashes of either kind: "a/../b" and "..\\b" climb, while "a..b"
// does not.
bool climbsOutOfItsFolder(std::string_view sent) {
    for (size_t from = 0; from <= sent.size();) {
        const size_t end = sent.find_first_of("/\\", from);
        if (sent.substr(from, end == std::string_view::npos ? sent.npos : end - from) == "..") return true;
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    return false;
}

std::optional<std::string> safeUploadName(std::string_view sent) {
    if (sent.empty() || sent.find('\0') != std::string_view::npos) return std::nullopt;
    // Any part that climbs makes the name one no browser sends: refused, not guessed at.
    if (climbsOutOfItsFolder(sent)) return std::nullopt;
    // Both separators count, so "C:\\docs\\report.pdf" becomes "report.pdf". A name ending in a
    // separator leaves nothing and is refused below.
    const size_t slash = sent.find_last_of("/\\");
    std::string name(slash == std::string_view::npos ? sent : sent.substr(slash + 1));
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    while (!name.empty() && name.front() == '.') name.erase(name.begin());
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    if (name.empty()) return std::nullopt;
    // Tested only after the trimming, because "CON." becomes a device name once its last dot is
    // gone.
    if (isDeviceName(name)) name = "_" + name;
    return shortened(std::move(name));
}

fs::path uploadsFolder(const fs::path& home) { return InstallationFolders(home).uploads(); }

// folderProcess() reads this form back, so the two have to change together.
std::string uploadFolderPrefix(pid_t pid) { return std::to_string(pid) + "-"; }

void removeUploadsOfEndedSessions(const fs::path& home) {
    if (folderLeadingOutside(uploadsFolder(home), home)) return;  // never swept through a link out
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(uploadsFolder(home), ec)) {
        std::error_code removeError;
        const std::optional<pid_t> pid = folderProcess(e.path().filename().string());
        // Links are passed over, and so is any folder whose process may still run, which includes
        // the sessions of other live workers.
        if (pid && !e.is_symlink(removeError) && !sessionMayRun(*pid, e.path())) fs::remove_all(e.path(), removeError);
    }
}

// The counter sets apart several sessions of one process: process 4711 gets "4711-1", then
// "4711-2".
SessionUploads::SessionUploads(const fs::path& home, UploadLimits limits)
    : home_(home),
      shared_(std::make_shared<Shared>(
          uploadsFolder(home) / (uploadFolderPrefix(::getpid()) + std::to_string(++sessionsOfThisProcess)), limits)),
      folder_(shared_->folder),
      limits_(limits) {}

SessionUploads::~SessionUploads() { clear(); }

std::variant<std::unique_ptr<IncomingUpload>, UploadRefusal> SessionUploads::begin(std::string_view sentName,
                                                                                   std::optional<uint64_t> length) {
    const std::optional<std::string> name = safeUploadName(sentName);
    if (!name) return UploadRefusal{400, climbsOutOfItsFolder(sentName) ? kClimbingName : kBadName};
    if (std::optional<std::string> outside = folderLeadingOutside(folder_, home_))
        return UploadRefusal{403, std::move(*outside)};
    if (length && *length > limits_.perFile) return UploadRefusal{413, uploadTooLarge(limits_.perFile)};
    // Taken before any bytes are reserved, so each refusal from here on gives the place back as
    // the pointer goes out of scope.
    std::unique_ptr<UploadsInFlight::Place> place = shared_->inFlight.take();
    if (!place) return UploadRefusal{429, uploadsStillComing()};
    // An unstated length reserves nothing here; write() then reserves as the bytes arrive.
    const size_t reserved = static_cast<size_t>(length.value_or(0));
    long number = 0;
    {
        std::lock_guard lk(shared_->mu);
        shared_->kept = keptBytes(folder_);  // what left the folder meanwhile no longer counts
        // Files still coming count at their reserved size, so parallel uploads cannot pass the
        // limit together. With a limit of 100 MB, 60 kept and 30 coming, a file of 10 MB still
        // fits and one of 11 is refused.
        if (shared_->kept + shared_->coming + reserved > limits_.perSession)
            return UploadRefusal{413, sessionLimitReached(limits_.perSession)};
        shared_->coming += reserved;
        number = ++shared_->next;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Set explicitly, because create_directories() follows the umask and leaves an existing
    // folder's rights as they were.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, ec);
    const fs::path partial = folder_ / ("." + std::to_string(number) + ".partial");
    // O_EXCL makes the open fail if anything, even a link, already has this name. Errors from the
    // two steps before are not looked at: if the folder is missing, this open fails and gives the
    // 500.
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    auto incoming = std::make_unique<IncomingUpload>(shared_, std::move(place), *name, number, fd, reserved);
    if (fd < 0) return UploadRefusal{500, kNotKept};  // the reservation goes with `incoming`
    return incoming;
}

void SessionUploads::remove(const fs::path& kept) {
    std::error_code ec;
    // Only a path of the form folder/number/name is accepted, because the whole numbered folder is
    // removed with the file. Anything else is ignored.
    if (kept.parent_path().parent_path() != folder_ || folderLeadingOutside(folder_, home_)) return;
    fs::remove_all(kept.parent_path(), ec);
    std::lock_guard lk(shared_->mu);
    shared_->kept = keptBytes(folder_);
}

void SessionUploads::clear() {
    std::error_code ec;
    if (!folderLeadingOutside(folder_, home_)) fs::remove_all(folder_, ec);
    std::lock_guard lk(shared_->mu);
    // `coming` stays, because each running upload gives back its own reservation. Its partial file
    // went with the folder, so a later keep() fails and answers 500.
    shared_->kept = 0;
}

IncomingUpload::IncomingUpload(std::shared_ptr<SessionUploads::Shared> session,
                               std::unique_ptr<UploadsInFlight::Place> place, std::string name, long number, int fd,
                               size_t reserved)
    : session_(std::move(session)),
      place_(std::move(place)),
      name_(std::move(name)),
      number_(number),
      fd_(fd),
      reserved_(reserved) {}

IncomingUpload::~IncomingUpload() { discard(); }

fs::path IncomingUpload::partial() const { return session_->folder / ("." + std::to_string(number_) + ".partial"); }

// Nothing of the file stays, and it no longer counts.
void IncomingUpload::discard() {
    // A closed descriptor marks an upload as finished, so a second call, such as the destructor's
    // after keep(), touches no file and subtracts 0.
    if (fd_ >= 0) {
        ::close(fd_);
        std::error_code ec;
        fs::remove(partial(), ec);
        fd_ = -1;
    }
    std::lock_guard lk(session_->mu);
    session_->coming -= reserved_;
    reserved_ = 0;
    place_.reset();
}

std::optional<UploadRefusal> IncomingUpload::write(std::string_view piece) {
    if (fd_ < 0) return UploadRefusal{500, kNotKept};
    const UploadLimits& limits = session_->limits;
    if (written_ + piece.size() > limits.perFile) {
        discard();
        return UploadRefusal{413, uploadTooLarge(limits.perFile)};
    }
    // Only the part beyond the reservation is asked for. With no stated length, a first piece of
    // 1000 bytes reserves 1000; with a correct one, this never reserves more.
    if (written_ + piece.size() > reserved_ && !reserveMore(written_ + piece.size() - reserved_)) {
        discard();
        return UploadRefusal{413, sessionLimitReached(limits.perSession)};
    }
    // write() may take only part of a piece, so the loop goes on from where it stopped, and an
    // interrupted call is simply repeated.
    for (size_t done = 0; done < piece.size();) {
        const ssize_t n = ::write(fd_, piece.data() + done, piece.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            discard();
            return UploadRefusal{500, kNotKept};
        }
        done += static_cast<size_t>(n);
    }
    written_ += piece.size();
    return std::nullopt;
}

// A body of no stated length counts as it comes.
bool IncomingUpload::reserveMore(size_t more) {
    // The lock is released on return, before write() calls discard(), which takes the same
    // non-recursive mutex.
    std::lock_guard lk(session_->mu);
    if (session_->kept + session_->coming + more > session_->limits.perSession) return false;
    session_->coming += more;
    reserved_ += more;
    return true;
}

std::variant<IncomingUpload::Stored, UploadRefusal> IncomingUpload::keep() {
    if (fd_ < 0) return UploadRefusal{500, kNotKept};
    const fs::path kept = session_->folder / std::to_string(number_) / name_;
    std::error_code ec;
    // Closed before the rename because close() can still report a failed write; such a file is not
    // kept.
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (closed) fs::create_directory(kept.parent_path(), ec);
    // Both paths lie in the session's folder, so the file appears under its final name in one step
    // and never half written.
    if (closed && !ec) fs::rename(partial(), kept, ec);
    if (!closed || ec) {
        // The partial file is removed here because fd_ is already -1 and discard() will only give
        // back the reservation and the place.
        fs::remove(partial(), ec);
        fs::remove_all(kept.parent_path(), ec);
        discard();
        return UploadRefusal{500, kNotKept};
    }
    {
        std::lock_guard lk(session_->mu);
        session_->kept += written_;  // counted as kept now, no longer as coming
        session_->coming -= reserved_;
        reserved_ = 0;
    }
    place_.reset();
    return Stored{kept, name_};
}

}  // namespace qrv
