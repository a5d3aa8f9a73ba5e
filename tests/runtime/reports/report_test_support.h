#pragma once
// Helpers of the report tests: a measurer with fixed character widths, so that wrapping and
// positions are exact, and a small listing report.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/reports/report_page_files.h"

#include "runtime/reports/report.h"

namespace qrv::testing {

// Every character is 100 units wide at 10 points (scaled by the size); a line is 200 high.
class FixedMeasurer : public TextMeasurer {
public:
    double width(std::string_view text, const ReportFont& font) override {
        size_t chars = 0;
        for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
        return static_cast<double>(chars) * 10.0 * font.size;
    }
    double lineHeight(const ReportFont& font) override { return 20.0 * font.size; }
};

// Records the pages it is asked to write, and writes nothing.
class RecordingWriter : public PageWriter {
public:
    void write(const Page& page, const std::string& path) override { written.push_back({page.number, path}); }
    std::vector<std::pair<int, std::string>> written;
};

// A letter-size listing: header at the top, footer with "Page:" and the page number, details of
// 200 units in a detail area 1000 high (five details a page).
inline void buildListing(Report& rpt, std::string* detailText) {
    rpt.setTextMeasurer(std::make_shared<FixedMeasurer>());
    rpt.area = {500, 1000, 7500, 1000};
    auto& header = rpt.addBand(BandKind::PageHeader, "Header", {500, 500, 7500, 400});
    header.add({.name = "?Title", .at = {0, 0, 4000, 200}, .text = "Listing"});
    auto& footer = rpt.addBand(BandKind::PageFooter, "Footer", {500, 2100, 7500, 300});
    footer.add({.name = "?PagePrompt", .at = {6000, 0, 600, 200}, .text = "Page:"});
    footer.add({.name = "?PageNo", .at = {6600, 0, 600, 200}, .special = ControlSpecial::PageNumber});
    auto& detail = rpt.addBand(BandKind::Detail, "Detail", {0, 0, 7500, 200});
    detail.add({.name = "?Line", .at = {100, 0, 5000, 200}, .use = [detailText] { return Value(*detailText); }});
}

// Runs `work` in a child process whose files may grow to `bytes` at most (a disk that fills up): a
// write past that ends the child (SIGXFSZ) where it stands, as a process killed midway through a
// save. True when the child ended so.
inline bool endedByTheFileSizeLimit(rlim_t bytes, const std::function<void()>& work) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        work();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

// The names in a folder that are not hidden.
inline std::vector<std::string> visibleNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(folder, ec))
        if (!e.path().filename().string().starts_with(".")) names.push_back(e.path().filename().string());
    return names;
}

// A private folder removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder() : path_(makePrivateTempFolder("qrvtest-")) {}
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A stand-in for an output program: keeps its arguments (NUL-separated) in "<name>.args" and its
// standard input in "<name>.stdin" beside itself, then ends with `exitCode`.
inline std::string writeFakeProgram(const TempFolder& folder, const std::string& name, int exitCode = 0) {
    std::string path = folder / name;
    writeFile(path,
              "#!/bin/sh\n"
              "printf '%s\\0' \"$@\" > \"$0.args\"\n"
              "cat > \"$0.stdin\"\n"
              "exit " +
                  std::to_string(exitCode) + "\n");
    ::chmod(path.c_str(), 0700);
    return path;
}

inline std::vector<std::string> fakeProgramArgs(const std::string& program) {
    std::string raw = readFile(program + ".args");
    std::vector<std::string> args;
    size_t start = 0;
    for (size_t nul; (nul = raw.find('\0', start)) != std::string::npos; start = nul + 1)
        args.push_back(raw.substr(start, nul - start));
    return args;
}

}  // namespace qrv::testing
