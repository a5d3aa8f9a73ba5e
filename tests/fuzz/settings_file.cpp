// Fuzz driver: settings files. The input is a whole settings file. Every section and entry in it
// is read; then one entry is written, whose value is the input's first line: a write that is
// refused leaves the file as it was, one that is made reads back exactly, and every entry of the
// other sections reads as before.

#include <stdlib.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/files/ini_file.h"

namespace {

using namespace qrv;
namespace fs = std::filesystem;

constexpr std::string_view kSection = "Fuzz Section";
constexpr std::string_view kKey = "Written";

class Folder {
public:
    Folder() {
        char tmpl[] = "/tmp/qrv_fuzz_ini_XXXXXX";
        if (!::mkdtemp(tmpl)) std::abort();
        path_ = tmpl;
    }
    ~Folder() { fs::remove_all(path_); }
    static Folder& instance() {
        static Folder folder;
        return folder;
    }
    fs::path file() const { return path_ / "Fuzz.ini"; }

private:
    fs::path path_;
};

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The section names as the file writes them: what is between '[' and ']' on a line starting with '['.
std::vector<std::string> sectionNames(std::string_view text) {
    std::vector<std::string> names;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (!line.empty() && line.front() == '[') {
            const size_t close = line.find(']');
            names.emplace_back(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        }
        at = end + 1;
    }
    return names;
}

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "settings fuzz: %s\n", what);
    std::abort();
}

// Whether a section name may name the section the driver writes (letter case and blanks aside).
bool isWrittenSection(std::string_view name) {
    std::string folded;
    for (char c : name) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded.find("fuzz") != std::string::npos;
}

using Sections = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

// Every section but the one written, as read (names that differ only in letter case or blanks
// read as one section).
Sections readAll(const IniFile& ini, const std::vector<std::string>& names) {
    Sections all;
    for (const std::string& name : names) {
        auto entries = ini.readSection(name);
        for (const auto& entry : entries) {
            if (!ini.find(name, entry.first)) fault("an entry of a section is not found by its key");
            (void)ini.read(name, entry.first, "", 3);
        }
        all[name] = std::move(entries);
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const fs::path path = Folder::instance().file();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    IniFile ini(path);
    std::vector<std::string> names = sectionNames(input);
    std::erase_if(names, [](const std::string& n) { return isWrittenSection(n); });
    const Sections before = readAll(ini, names);

    const std::string value = input.substr(0, input.find('\n'));
    const std::string fileBefore = contents(path);
    if (!ini.write(kSection, kKey, value)) {
        if (contents(path) != fileBefore) fault("a refused write changed the file");
        return 0;
    }
    const auto back = ini.find(kSection, kKey);
    if (!back || *back != value) fault("a written value does not read back as written");
    if (readAll(ini, names) != before) fault("a write changed entries of other sections");
    return 0;
}
