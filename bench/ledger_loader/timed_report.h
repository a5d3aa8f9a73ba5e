#pragma once
// Timing a report of the benchmarks in a process of its own, beside the plain-text ledger programs
// (peers.sh) in one run: the report runs under /usr/bin/time so that its time, processor time and
// peak memory are its own, as the peers' are theirs.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/reports/preview.h"
#include "suite/records/limits.h"

namespace qrvbench {

struct Figure {
    double seconds = 0;
    long kilobytes = 0;
    double processorSeconds = 0;  // user + system: steadier than `seconds` on a busy machine
    // Of `kilobytes`, the pages of the company file the report read through its memory map: the
    // system's file cache, which every process reading the file shares, not memory of the report's
    // own (0 when the run does not tell).
    long mappedKilobytes = 0;
    long ownKilobytes() const { return kilobytes - mappedKilobytes; }
};

// The preview of a benchmark: presses "Generate PDF File" and keeps nothing of the pages.
class PdfButtonPreview : public qrv::PreviewSink {
public:
    qrv::PreviewChoice showPages(const qrv::PreviewRequest& request) override;
    void notice(const std::string& title, const std::string& text) override;
    bool showsPageFrames() const override { return false; }
    size_t pages = 0;
};

// The machine's load average, "1 5 15".
std::string loadAverage();

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double median(std::vector<double> values);

// The peers' figures by "<program> <report>", from the lines "peer <program> <report> <seconds>
// <max-resident-KB>" of the peers' script run on the data folder.
std::map<std::string, Figure> peerFigures(const std::string& script, const std::filesystem::path& data);

// The resident pages of this process's memory maps of company files, in KB: the system's file
// cache, shared with every process reading the file.
long mappedCompanyKilobytes();

// Makes `folder` the company's data and control folder.
void useFolder(const std::filesystem::path& folder);

// The child of a timed run: prints the exported report `procedure` on the saved set `limitId` of
// the company in `folder`, previewed and written to `pdf` from the preview. Answers 0 when the PDF
// was written, 1 otherwise (the exit code of the child).
int printToPdf(const std::filesystem::path& folder, const char* procedure, uint32_t limitId, const std::string& pdf);

// Adds the saved set `limitId` of the family `report`, with every line type ticked and account numbers
// printed; `more` sets the rest (the ranges) before it is added. Throws std::runtime_error.
void addLimitSet(uint32_t limitId, const char* report, const char* title,
                 const std::function<void(qrv::GLLIMITSRecord&)>& more = nullptr);

// Whether qpdf finds the PDF sound.
bool pdfIsSound(const std::filesystem::path& pdf);

// Runs `command` (argv[0] looked up in PATH) under /usr/bin/time; none when it failed.
std::optional<Figure> timedCommand(const std::vector<std::string>& command, const std::filesystem::path& timesFile);

// Runs this program again with `arguments` under /usr/bin/time; none when it failed. A child that
// calls printToPdf tells the pages of the company file it has mapped.
std::optional<Figure> timedRun(const char* self, const std::vector<std::string>& arguments,
                               const std::filesystem::path& timesFile);

}  // namespace qrvbench
