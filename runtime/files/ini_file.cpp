#include "runtime/files/ini_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "runtime/values/field_types.h"
#include "runtime/files/file_replace.h"
#include "runtime/values/text.h"

namespace qrv {

namespace fs = std::filesystem;

namespace {

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The file as lines (without their ends), with the line end it uses.
struct IniText {
    std::vector<std::string> lines;
    std::string eol = "\n";
    bool readable = true;  // false: present but too large or unreadable; never rewrite it
};

IniText load(const fs::path& path) {
    IniText t;
    std::error_code ec;
    if (!fs::exists(path, ec)) return t;
    const auto size = fs::file_size(path, ec);
    if (ec || size > IniFile::kMaxFileBytes) {
        t.readable = false;
        return t;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        t.readable = false;
        return t;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    const std::string text = outsideTextToUtf8(buf.str());
    if (text.find("\r\n") != std::string::npos) t.eol = "\r\n";
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        t.lines.emplace_back(line);
        start = end + 1;
    }
    return t;
}

// The section name when the line is a section header.
std::optional<std::string_view> sectionOf(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    if (size_t close = line.find(']'); close != std::string_view::npos) line = line.substr(0, close);
    return trim(line);
}

struct Entry {
    std::string_view key, value;
};

std::optional<Entry> entryOf(std::string_view line) {
    std::string_view t = trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    Entry e{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
    if (e.value.size() >= 2 && (e.value.front() == '"' || e.value.front() == '\'') &&
        e.value.back() == e.value.front()) {
        e.value = e.value.substr(1, e.value.size() - 2);
    }
    return e;
}

// Lines [first, last) of the first section of that name; nothing when it is absent.
std::optional<std::pair<size_t, size_t>> sectionRange(const IniText& t, std::string_view section) {
    for (size_t i = 0; i < t.lines.size(); ++i) {
        auto name = sectionOf(t.lines[i]);
        if (!name || !sameTextNoCase(*name, trim(section))) continue;
        size_t end = i + 1;
        while (end < t.lines.size() && !sectionOf(t.lines[end])) ++end;
        return std::make_pair(i + 1, end);
    }
    return std::nullopt;
}

std::optional<size_t> entryLine(const IniText& t, std::pair<size_t, size_t> range, std::string_view key) {
    for (size_t i = range.first; i < range.second; ++i) {
        if (auto e = entryOf(t.lines[i]); e && sameTextNoCase(e->key, trim(key))) return i;
    }
    return std::nullopt;
}

// Names and values are written as UTF-8: text that is not would make the whole file read as
// Windows-1252, changing every other entry that is not plain ASCII.
bool safeName(std::string_view s) {
    return !trim(s).empty() && s.find_first_of("\r\n=[]") == std::string_view::npos && trim(s).front() != ';' &&
           isValidUtf8(s);
}

bool safeValue(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos && isValidUtf8(s); }

// A value that reading would change (blanks at its ends, quotes around it) is written in quotes.
std::string quotedIfNeeded(std::string_view value) {
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    if (!quoted && trim(value).size() == value.size()) return std::string(value);
    return "\"" + std::string(value) + "\"";
}

// Writes the text and renames it over the file.
bool store(const fs::path& path, const IniText& t) {
    std::string text;
    for (const auto& line : t.lines) text += line + t.eol;
    return replaceFileContents(path, text);
}

std::mutex& writeMutex() {
    static std::mutex m;
    return m;
}

// Several processes write the same settings files (the office server's workers, one per user): a
// write reads, changes and renames its file holding a lock on the file's folder (the file itself
// is replaced by each write), so that no write is lost to another process's. Where the folder
// cannot be locked the write goes on as before, serialised within the process only.
class IniWriteLock {
public:
    explicit IniWriteLock(const fs::path& file) {
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
    }
    ~IniWriteLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    IniWriteLock(const IniWriteLock&) = delete;
    IniWriteLock& operator=(const IniWriteLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

fs::path joinWindowsPath(std::string_view folder, std::string_view name) {
    std::string base(folder);
    for (char& c : base) {
        if (c == '\\') c = '/';
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();

    std::string rel(name);
    for (char& c : rel) {
        if (c == '\\') c = '/';
    }
    if (rel.size() >= 2 && rel[1] == ':') throw std::invalid_argument("a drive letter in a settings name: " + rel);
    fs::path result = base.empty() ? fs::path() : fs::path(base);
    std::string_view rest = rel;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") throw std::invalid_argument("a name may not leave its folder: " + rel);
        result /= std::string(part);
    }

    std::error_code ec;
    if (!result.has_filename() || fs::exists(result, ec)) return result;
    const fs::path dir = result.has_parent_path() ? result.parent_path() : fs::path(".");
    const std::string wanted = result.filename().string();
    std::string match;  // the first in name order, when several differ only in case
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string found = it->path().filename().string();
        if (sameTextNoCase(found, wanted) && (match.empty() || found < match)) match = found;
    }
    return match.empty() ? result : result.parent_path() / match;
}

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const {
    const IniText t = load(path_);
    const auto range = sectionRange(t, section);
    if (!range) return std::nullopt;
    const auto line = entryLine(t, *range, key);
    if (!line) return std::nullopt;
    return std::string(entryOf(t.lines[*line])->value);
}

std::string IniFile::read(std::string_view section, std::string_view key, std::string_view dflt,
                          size_t maxChars) const {
    const auto value = find(section, key);
    return cutToChars(value ? std::string_view(*value) : dflt, maxChars);
}

std::vector<std::pair<std::string, std::string>> IniFile::readSection(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> out;
    const IniText t = load(path_);
    const auto range = sectionRange(t, section);
    if (!range) return out;
    for (size_t i = range->first; i < range->second; ++i) {
        auto e = entryOf(t.lines[i]);
        if (!e) continue;
        const bool seen =
            std::any_of(out.begin(), out.end(), [&](const auto& kv) { return sameTextNoCase(kv.first, e->key); });
        if (!seen) out.emplace_back(e->key, e->value);
    }
    return out;
}

bool IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
    if (!safeName(section) || !safeName(key) || !safeValue(value)) return false;
    std::lock_guard lock(writeMutex());
    IniWriteLock others(path_);
    IniText t = load(path_);
    if (!t.readable) return false;
    const std::string line = std::string(trim(key)) + "=" + quotedIfNeeded(value);
    const auto range = sectionRange(t, section);
    if (!range) {
        t.lines.push_back("[" + std::string(trim(section)) + "]");
        t.lines.push_back(line);
    } else if (const auto at = entryLine(t, *range, key)) {
        // An entry that already reads so is not written again: no rewrite, no wait for the disk.
        if (entryOf(t.lines[*at])->value == value) return true;
        t.lines[*at] = line;
    } else {
        size_t insertAt = range->second;
        while (insertAt > range->first && trim(t.lines[insertAt - 1]).empty()) --insertAt;
        t.lines.insert(t.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
    }
    return store(path_, t);
}

bool IniFile::removeEntry(std::string_view section, std::string_view key) {
    std::lock_guard lock(writeMutex());
    IniWriteLock others(path_);
    IniText t = load(path_);
    if (!t.readable) return false;
    const auto range = sectionRange(t, section);
    if (!range) return true;
    if (!entryLine(t, *range, key)) return true;
    for (auto r = range; r;) {
        const auto at = entryLine(t, *r, key);
        if (!at) break;
        t.lines.erase(t.lines.begin() + static_cast<std::ptrdiff_t>(*at));
        r = std::make_pair(r->first, r->second - 1);
    }
    return store(path_, t);
}

}  // namespace qrv
