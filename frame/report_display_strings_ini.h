#pragma once
// Reads one section of a Windows-style settings file ("[Section]" lines, "Key=Value" entries;
// section and key names compare without regard to case). A small local reader for the report
// texts, kept behind this one function so the suite's settings reader can replace it.

#include <map>
#include <string>

namespace qrv {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using SettingsSection = std::map<std::string, std::string, CaseInsensitiveLess>;

// The entries of `section`; empty when the file or the section is missing. Files above 1 MB and
// lines above 4096 characters are not read (the defaults then apply).
SettingsSection readSettingsSection(const std::string& file, const std::string& section);

}  // namespace qrv
