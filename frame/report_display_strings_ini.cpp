/*
 * Reads the entries of one named section from a settings file into a map that ignores case. Lines
 * are trimmed and taken one by one while a flag tells whether the wanted section is open.
 */
#include "frame/report_display_strings_ini.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "runtime/values/field_types.h"

namespace qrv {
namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const { return lower(a) < lower(b); }

SettingsSection readSettingsSection(const std::string& file, const std::string& section) {
    SettingsSection out;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > (1u << 20)) return out;
    std::ifstream in(file);
    std::string line;
    bool inSection = false;
    const std::string wanted = lower(section);
    while (std::getline(in, line)) {
        // One overlong line drops the entries gathered before it too, so the caller gets its
        // defaults throughout rather than a mixture.
        if (line.size() > 4096) return {};
        const std::string t = trimmed(line);
        if (t.empty() || t.front() == ';') continue;
        if (t.front() == '[') {
            const size_t close = t.find(']');
            // A heading without its closing bracket ends the current section.
            inSection = close != std::string::npos && lower(trimmed(t.substr(1, close - 1))) == wanted;
            continue;
        }
        if (!inSection) continue;
        const size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trimmed(t.substr(0, eq));
        // The first of duplicate keys stays. The split is at the first '=', so "A=b=c" gives the
        // value "b=c".
        if (!key.empty() && out.find(key) == out.end()) out.emplace(key, trimmed(t.substr(eq + 1)));
    }
    return out;
}

}  // namespace qrv
