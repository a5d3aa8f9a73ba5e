/*
 * Remembers for each field name whether its text is kept as typed, put in capitals or capitalized
 * word by word, and applies that choice to text. The choices are three-letter codes in one section
 * of a settings file. A request comes in through GETCASE, is split into code and field name, and
 * reaches the file through LetterCaseStore, which reads the file again on each call. A store
 * rewrites the whole file under a lock shared by the process; lookups take no lock.
 */
#include "suite/letter_case.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <system_error>
#include <vector>

#include "data/globals.h"
#include "runtime/text.h"

namespace qrv {

namespace {

// ---- a settings file with the profile-file layout ("[section]", "key=value") -----------------
// Kept to the two calls this store needs; names compare regardless of ASCII letter case.

constexpr std::uintmax_t kMaxSettingsFileBytes = 1u << 20;

// Held from reading the old lines until the rename, so two stores in this process cannot start
// from the same lines and lose one entry. Other processes are not held back by it.
std::mutex settingsWriteMutex;

// '\r' counts as blank because getline leaves it on the lines of a CRLF file. The result is a view
// into the caller's text.
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The name ends at the first ']' and the rest of the line is ignored: "[ Case ] x" gives "Case".
std::optional<std::string> sectionOf(std::string_view line) {
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return std::string(trimmed(line.substr(1, close - 1)));
}

// Splits at the first '=', so the value may contain more of them.
bool isEntryOf(std::string_view line, std::string_view key, std::string* value = nullptr) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || !sameTextNoCase(trimmed(line.substr(0, eq)), key)) return false;
    if (value) {
        std::string_view v = trimmed(line.substr(eq + 1));
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        *value = std::string(v);
    }
    return true;
}

// The file's lines; an empty list for a missing file, none for a file that cannot or must not be read.
std::optional<std::vector<std::string>> readLines(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::vector<std::string>{};
    const auto size = std::filesystem::file_size(file, ec);
    // Refusing the file makes a lookup find nothing and a store fail, so an oversized file is left
    // as it is.
    if (ec || size > kMaxSettingsFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(outsideTextToUtf8(line));
    return lines;
}

std::optional<std::string> readSettingsEntry(const std::filesystem::path& file, std::string_view section,
                                             std::string_view key) {
    const auto lines = readLines(file);
    if (!lines) return std::nullopt;
    bool inSection = false;
    for (const std::string& line : *lines) {
        if (auto name = sectionOf(line)) {
            if (inSection) return std::nullopt;   // the first section of that name holds the entries
            inSection = sameTextNoCase(*name, section);
            continue;
        }
        std::string value;
        if (inSection && isEntryOf(line, key, &value)) return value;
    }
    return std::nullopt;
}

// Fills a temporary file beside the target and renames it over the target, so a reader finds
// either the old or the new contents. It must be in the same folder because rename does not cross
// file systems.
bool writeWholeFile(const std::filesystem::path& file, const std::string& content) {
    std::string tmpl = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return false;
    // mkstemp creates the file for its owner only, so the target's permission bits are carried
    // over; a new file gets 0644.
    struct stat st {};
    ::fchmod(fd, ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    size_t done = 0;
    // write may take fewer bytes than asked, so each round goes on from done.
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // Flushed before the rename, so the file's name does not come to stand for data not yet on
    // disk.
    const bool written = done == content.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(tmpl.c_str(), file.c_str()) != 0) {
        ::unlink(tmpl.c_str());
        return false;
    }
    return true;
}

bool writeSettingsEntry(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value) {
    std::lock_guard lock(settingsWriteMutex);
    auto lines = readLines(file);
    if (!lines) return false;
    // The first line decides the line ending for added lines. Only the '\r' is needed here, as the
    // '\n' is put back when the lines are joined.
    const std::string eol = !lines->empty() && !lines->front().empty() && lines->front().back() == '\r' ? "\r" : "";
    const std::string entry = std::string(key) + "=" + std::string(value) + eol;
    std::optional<size_t> insertAt;   // where the entry goes in its section; none: no such section
    bool replaced = false;
    for (size_t i = 0; i < lines->size() && !replaced; ++i) {
        if (auto name = sectionOf((*lines)[i])) {
            if (insertAt) break;
            if (sameTextNoCase(*name, section)) insertAt = i + 1;
            continue;
        }
        if (!insertAt) continue;
        if (isEntryOf((*lines)[i], key)) {
            (*lines)[i] = entry;
            replaced = true;
        } else if (!trimmed((*lines)[i]).empty()) {
            // Moves past each non-blank line, so a new entry lands before the blank lines that
            // close the section. With "[S]", "a=UPR", "", "[T]" it goes from 1 to 2, and the entry
            // is inserted above the blank line.
            insertAt = i + 1;
        }
    }
    if (!insertAt) {
        if (!lines->empty() && !trimmed(lines->back()).empty()) lines->push_back(eol);
        lines->push_back("[" + std::string(section) + "]" + eol);
        lines->push_back(entry);
    } else if (!replaced) {
        lines->insert(lines->begin() + static_cast<std::ptrdiff_t>(*insertAt), entry);
    }
    std::string content;
    for (const std::string& line : *lines) content += line + "\n";
    return writeWholeFile(file, content);
}

// ---- letter case -----------------------------------------------------------------------------

size_t sequenceLength(unsigned char c) {
    // The high bits of a UTF-8 lead byte give the length: 0xC3 >> 5 is 6, so 2 bytes. A stray
    // continuation byte counts as 1, which keeps the caller's loop moving.
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
}

// Whether a word goes on after this character: letters, digits, apostrophes and every character
// beyond ASCII.
bool continuesWord(unsigned char c) {
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'';
}

// Refuses names that would not read back as the same key: '=' would end the key early, a leading
// '[' could pass for a section, and a line break would split the entry.
bool isFieldName(std::string_view name) {
    if (name.empty() || charCount(name) > LetterCaseStore::kMaxFieldNameChars) return false;
    if (name.front() == ';' || name.front() == '#') return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '=' || c == '[' || c == ']' || c == '\n' || c == '\r' || c == '\0';
    });
}

}  // namespace

std::string_view letterCaseCode(LetterCase c) {
    switch (c) {
    case LetterCase::Capitals: return "UPR";
    case LetterCase::Capitalized: return "CAP";
    case LetterCase::AsTyped: break;
    }
    return "DEF";
}

std::optional<LetterCase> letterCaseFromCode(std::string_view code) {
    const std::string c = upper(trimmed(code));
    if (c == "UPR") return LetterCase::Capitals;
    if (c == "CAP") return LetterCase::Capitalized;
    if (c == "DEF") return LetterCase::AsTyped;
    return std::nullopt;
}

// Raises only the first character of each word and leaves the others alone: "o'brien mary-ann"
// becomes "O'brien Mary-Ann", since an apostrophe continues a word and a hyphen ends it.
std::string capitalizeWords(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inWord = false;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A sequence cut off by the end of the text is shortened to the bytes that are left.
        const size_t len = std::min(sequenceLength(c), text.size() - i);
        const std::string_view ch = text.substr(i, len);
        out += inWord ? std::string(ch) : upper(ch);
        inWord = continuesWord(c);
        i += len;
    }
    return out;
}

std::string applyLetterCase(LetterCase c, std::string_view text) {
    switch (c) {
    case LetterCase::Capitals: return upper(text);
    case LetterCase::Capitalized: return capitalizeWords(text);
    case LetterCase::AsTyped: break;
    }
    return std::string(text);
}

// A stored AsTyped also wins over both attributes, so it differs from having nothing stored.
LetterCase effectiveLetterCase(std::optional<LetterCase> stored, bool upperAttribute, bool capitalizeAttribute) {
    if (stored) return *stored;
    if (upperAttribute) return LetterCase::Capitals;
    if (capitalizeAttribute) return LetterCase::Capitalized;
    return LetterCase::AsTyped;
}

// The order must match letterCaseFromMenuChoice, which counts these items from 1.
std::array<std::string, 3> letterCaseMenuItems(LetterCase current) {
    static constexpr std::string_view kBullet = "\xE2\x80\xA2 ";   // U+2022, the bullet of the Windows code page
    static constexpr std::string_view kPlain = "   ";
    const auto item = [&](LetterCase c, std::string_view text) {
        return std::string(c == current ? kBullet : kPlain) + std::string(text);
    };
    return {item(LetterCase::AsTyped, "small text"), item(LetterCase::Capitalized, "Capitalized Text"),
            item(LetterCase::Capitals, "ALL CAPS")};
}

std::optional<LetterCase> letterCaseFromMenuChoice(int choice) {
    switch (choice) {
    case 1: return LetterCase::AsTyped;
    case 2: return LetterCase::Capitalized;
    case 3: return LetterCase::Capitals;
    default: return std::nullopt;
    }
}

// ---- the store -------------------------------------------------------------------------------

LetterCaseStore LetterCaseStore::inFolder(std::string_view settingsFolder) {
    return LetterCaseStore(std::filesystem::path(std::string(clip(settingsFolder))) / std::string(kFileName));
}

// An unusable name, an unreadable file, a missing entry and an unknown code all give no value.
std::optional<LetterCase> LetterCaseStore::find(std::string_view fieldName) const {
    const std::string_view name = trimmed(fieldName);
    if (!isFieldName(name)) return std::nullopt;
    const auto code = readSettingsEntry(file_, kSection, name);
    return code ? letterCaseFromCode(*code) : std::nullopt;
}

bool LetterCaseStore::store(std::string_view fieldName, LetterCase c) {
    const std::string_view name = trimmed(fieldName);
    if (!isFieldName(name)) return false;
    return writeSettingsEntry(file_, kSection, name, letterCaseCode(c));
}

// "CAPCity" stores CAP for field "City" and returns "CAP"; "000City" only looks up and returns the
// stored code. An empty result means nothing stored, a bad request or a failed write.
std::string getCaseIn(std::string_view settingsFolder, std::string_view request) {
    // Without a folder the path would be the bare file name, taken relative to the working
    // directory.
    if (request.size() < 3 || clip(settingsFolder).empty()) return "";
    const std::string_view code = request.substr(0, 3);
    const std::string_view field = request.substr(3);
    LetterCaseStore store = LetterCaseStore::inFolder(settingsFolder);
    if (code == "000") {
        const auto stored = store.find(field);
        return stored ? std::string(letterCaseCode(*stored)) : "";
    }
    const auto wanted = letterCaseFromCode(code);
    if (!wanted || !store.store(field, *wanted)) return "";
    return std::string(letterCaseCode(*wanted));
}

std::string GETCASE(std::string_view request) { return getCaseIn(INIPATH.get().str(), request); }

}  // namespace qrv
