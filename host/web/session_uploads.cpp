#include "host/web/session_uploads.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <fstream>
#include <system_error>

#include "host/installation/host_managers.h"
#include "runtime/values/text.h"

namespace qrv {
namespace fs = std::filesystem;

namespace {

constexpr size_t kLongestUploadName = 120;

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
    const std::string stem = upper(name.substr(0, name.find('.')));
    for (std::string_view d : kDevices)
        if (stem == d) return true;
    if (!stem.starts_with("COM") && !stem.starts_with("LPT")) return false;
    const std::string_view number = std::string_view(stem).substr(3);
    return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') ||
           std::find(kSuperscripts.begin(), kSuperscripts.end(), number) != kSuperscripts.end();
}

// Cuts a name to the longest kept, its extension (up to 16 bytes) kept.
std::string shortened(std::string name) {
    if (name.size() <= kLongestUploadName) return name;
    const size_t dot = name.rfind('.');
    const std::string ext = dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot) : "";
    std::string stem = name.substr(0, kLongestUploadName - ext.size());
    while (!stem.empty() && (static_cast<unsigned char>(stem.back()) & 0xC0) == 0x80) stem.pop_back();  // whole UTF-8
    if (!stem.empty() && static_cast<unsigned char>(stem.back()) >= 0xC0) stem.pop_back();
    return stem + ext;
}

std::atomic<long> sessionsOfThisProcess{0};

}  // namespace

UploadLimits uploadLimitsSetting(const std::string& perFileText, const std::string& perSessionText) {
    UploadLimits l;
    l.perFile = megabytesSetting(perFileText, kDefaultUploadLimit);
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
    if (bytes >= kMegabyte)
        return std::to_string(bytes / kMegabyte) + "." + std::to_string(bytes % kMegabyte * 10 / kMegabyte) + " MB";
    return std::to_string(bytes) + " bytes";
}

std::string uploadTooLarge(size_t limit) {
    return "The file is larger than " + megabytesText(limit) + ", the limit for a file brought in from this computer.";
}

std::optional<std::string> safeUploadName(std::string_view sent) {
    if (sent.empty() || sent.find('\0') != std::string_view::npos) return std::nullopt;
    // Any part that climbs ("..") makes the name one no browser sends: refused, not guessed at.
    for (size_t from = 0; from <= sent.size();) {
        const size_t end = sent.find_first_of("/\\", from);
        const std::string_view part = sent.substr(from, end == std::string_view::npos ? sent.npos : end - from);
        if (part == "..") return std::nullopt;
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    const size_t slash = sent.find_last_of("/\\");
    std::string name(slash == std::string_view::npos ? sent : sent.substr(slash + 1));
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    while (!name.empty() && name.front() == '.') name.erase(name.begin());
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    if (name.empty()) return std::nullopt;
    if (isDeviceName(name)) name = "_" + name;
    return shortened(std::move(name));
}

fs::path uploadsFolder(const fs::path& home) { return home / "uploads"; }

std::string uploadFolderPrefix(pid_t pid) { return std::to_string(pid) + "-"; }

void removeUploadsOf(const fs::path& home, pid_t pid) {
    std::error_code ec;
    const std::string prefix = uploadFolderPrefix(pid);
    for (const fs::directory_entry& e : fs::directory_iterator(uploadsFolder(home), ec)) {
        std::error_code removeError;
        if (e.path().filename().string().starts_with(prefix) && !e.is_symlink(removeError))
            fs::remove_all(e.path(), removeError);
    }
}

SessionUploads::SessionUploads(const fs::path& home, UploadLimits limits)
    : folder_(uploadsFolder(home) / (uploadFolderPrefix(::getpid()) + std::to_string(++sessionsOfThisProcess))),
      limits_(limits) {}

SessionUploads::~SessionUploads() { clear(); }

Result SessionUploads::store(std::string_view sentName, std::string_view bytes, Stored& stored) {
    const std::optional<std::string> name = safeUploadName(sentName);
    if (!name)
        return Result::failed("That file name cannot be used: it is empty, names a folder or holds a NUL character.");
    if (bytes.size() > limits_.perFile) return Result::failed(uploadTooLarge(limits_.perFile));
    fs::path partial, kept;
    {
        std::lock_guard lk(mu_);
        if (total_ + bytes.size() > limits_.perSession)
            return Result::failed("The files brought in during this session have reached their limit of " +
                                  megabytesText(limits_.perSession) + ". Sign out and in again to bring in more.");
        total_ += bytes.size();
        const std::string number = std::to_string(++next_);
        partial = folder_ / ("." + number + ".partial");
        kept = folder_ / number / *name;
    }
    std::error_code ec;
    fs::create_directories(kept.parent_path(), ec);
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, ec);
    bool written = false;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        written = out.good();
    }
    if (written) fs::rename(partial, kept, ec);
    if (!written || ec) {
        fs::remove(partial, ec);
        fs::remove_all(kept.parent_path(), ec);
        std::lock_guard lk(mu_);
        total_ -= bytes.size();
        return Result::failed("The file could not be kept on the server (is its disk full?). Nothing was kept.");
    }
    stored = {kept, *name};
    return {};
}

void SessionUploads::clear() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
    std::lock_guard lk(mu_);
    total_ = 0;
}

}  // namespace qrv
