#pragma once
// Settings files with the semantics of Windows profile files:
//   - section and key names are compared regardless of letter case;
//   - a missing entry gives the caller's default; an entry that is present but empty gives "";
//   - blanks around keys and values are ignored, and one pair of matching quotes around a value
//     is taken off;
//   - the first of several equal sections or keys wins;
//   - a value is cut to the caller's size (characters, not bytes).
// Writes keep every other line of the file as it was (comments, order, line ends) and go through
// a temporary file in the same folder that is then renamed over the file, so a reader never sees
// half a file. Writes are serialised, within the process and with other processes (a lock on the
// file's folder); an entry that already holds the value is not rewritten.
//
// A file that is not valid UTF-8 is read as Windows-1252. A file larger than kMaxFileBytes is not
// read (defaults are given) and never rewritten.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qrv {

// Joins a folder and a Windows-style name ("\Quorvel.ini", ".\QRVGL.INI", "ZUVAZAZU.INI",
// "MSpell\sol.ini") into a path: backslashes become '/', a leading "\" or ".\" names the folder
// itself, and a folder ending in "\" or "/" gets no doubled separator. When the folder holds no
// file of that exact name but one that differs only in letter case, that one is named.
// Throws std::invalid_argument for a name with a ".." part or a drive letter.
std::filesystem::path joinWindowsPath(std::string_view folder, std::string_view name);

class IniFile {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
    static constexpr size_t kNoLimit = static_cast<size_t>(-1);

    explicit IniFile(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& path() const { return path_; }

    // The entry's value cut to `maxChars` characters, or `dflt` (also cut) when it is missing.
    std::string read(std::string_view section, std::string_view key, std::string_view dflt = "",
                     size_t maxChars = kNoLimit) const;
    // The entry's value, or nothing when it is missing.
    std::optional<std::string> find(std::string_view section, std::string_view key) const;
    // Every entry of a section in file order (key as written, value as read).
    std::vector<std::pair<std::string, std::string>> readSection(std::string_view section) const;

    // Sets an entry, creating the file, the section and the entry as needed. False when the
    // names or the value cannot be written safely (line breaks, "=" or "]" in a name, text that is
    // not UTF-8) or the file cannot be written; the file is then unchanged.
    bool write(std::string_view section, std::string_view key, std::string_view value);
    // Removes an entry; true when the file no longer holds it.
    bool removeEntry(std::string_view section, std::string_view key);

private:
    std::filesystem::path path_;
};

}  // namespace qrv
