#include "ledger_loader/report_bench.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ledger_loader/ledger_loader.h"
#include "runtime/database.h"
#include "runtime/local_record.h"
#include "runtime/preview.h"
#include "runtime/report_command.h"
#include "runtime/ui_driver.h"
#include "suite/data/limits.h"
#include "suite/globals.h"
#include "suite/procedure_registry.h"

namespace qrvbench {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

void useFolder(const fs::path& folder) {
    qrv::setDataFolder(folder.string());
    qrv::setControlFolder(folder.string());
    qrv::DATAPATH.set(qrv::Str<255>(folder.string()));
}

// The entries of the files as posted by the posting engine (the loader), then the limit set.
// Answers the number of lines.
long long loadLedger(const fs::path& csvFolder, const fs::path& folder, const ReportBench& bench) {
    fs::create_directories(folder);
    useFolder(folder);
    const LoadedLedger ledger = qrvbench::loadLedger(csvFolder);
    const std::string wrong = balancesDisagreeing(ledger);
    if (!wrong.empty()) throw std::runtime_error("the balances disagree with the files:\n" + wrong);
    bench.addLimitSet();
    std::printf("posted %d entries, %d lines (posting engine %.1f s)\n", ledger.entries, ledger.lines,
                ledger.postingSeconds);
    return ledger.lines;
}

// The preview of the benchmark: presses "Generate PDF File" and keeps nothing of the pages.
class PdfButtonPreview : public qrv::PreviewSink {
public:
    qrv::PreviewChoice showPages(const qrv::PreviewRequest& request) override {
        pages = request.pageFiles.size();
        qrv::PreviewChoice choice;
        for (size_t i = 0; i < request.buttons.size(); ++i)
            if (request.buttons[i].caption == "Generate PDF File") choice.pressed.push_back(i);
        return choice;
    }
    void notice(const std::string& title, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
    bool showsPageFrames() const override { return false; }
    size_t pages = 0;
};

// The child: the report on the loaded ledger, previewed, written to the PDF from the preview.
int runReport(const fs::path& folder, const std::string& pdf, const std::string& procedure) {
    useFolder(folder);
    qrv::USERID.set(qrv::Str<3>("BEN"));
    qrv::COMPANYNAME.set(qrv::Str<50>("Bench Builders"));
    qrv::GLO_PRINTPREVIEW = 1;
    auto preview = std::make_shared<PdfButtonPreview>();
    qrv::setPreviewSink(preview);
    qrv::REPORTFILTER.set(qrv::Str<3000>("1"));
    qrv::UiDriver::Options options;
    options.timeout = std::chrono::minutes(30);
    auto ui = qrv::UiDriver::start([procedure] { qrv::ProcedureRegistry::instance().call(procedure); }, options);
    ui.answerFile(pdf);
    ui.answer("&No");   // not viewed
    const bool done = ui.finished();
    std::printf("pages %zu\n", preview->pages);
    qrv::setPreviewSink(nullptr);
    return done && fs::exists(pdf) ? 0 : 1;
}

struct Figure {
    double seconds = 0;
    long kilobytes = 0;
    double processorSeconds = 0;   // user + system: steadier than `seconds` on a busy machine
};

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// "peer <program> <report> <seconds> <max-resident-KB>" lines of the peers' script.
std::map<std::string, Figure> peerFigures(const std::string& script, const fs::path& data) {
    std::map<std::string, Figure> figures;
    const std::string command = "bash '" + script + "' '" + data.string() + "'";   // the bench's own paths
    FILE* out = popen(command.c_str(), "r");
    if (!out) return figures;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    pclose(out);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string peer, program, report;
        Figure f;
        if (words >> peer >> program >> report >> f.seconds >> f.kilobytes && peer == "peer")
            figures[program + " " + report] = f;
    }
    return figures;
}

std::optional<Figure> timedReport(const char* self, const fs::path& folder, const fs::path& pdf) {
    const fs::path times = folder / "report.time";
    const qrv::CommandResult r = qrv::runCommand(
        {"/usr/bin/time", "-o", times.string(), "-f", "%e %M %U %S", self, "--report", folder.string(), pdf.string()});
    std::ifstream in(times);
    Figure f;
    double user = 0, system = 0;
    if (!r.ok || !(in >> f.seconds >> f.kilobytes >> user >> system)) return std::nullopt;
    f.processorSeconds = user + system;
    return f;
}

}  // namespace

int reportBenchmark(int argc, char** argv, const ReportBench& bench) {
    if (argc == 4 && std::string(argv[1]) == "--report") return runReport(argv[2], argv[3], bench.procedure);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATADIR [PEERS]\n", argv[0]);
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const fs::path folder = data / ("qrv-" + bench.report);
    if (!fs::exists(folder / "loaded")) {
        fs::remove_all(folder);
        const auto start = Clock::now();
        long long lines = 0;
        try {
            lines = loadLedger(data, folder, bench);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "loading %s: %s\n", data.string().c_str(), e.what());
            return 1;
        }
        std::ofstream(folder / "loaded") << lines << "\n";
        std::printf("loaded %lld lines in %.1f s\n", lines,
                    std::chrono::duration<double>(Clock::now() - start).count());
    }
    const fs::path pdf = data / (bench.report + ".pdf");   // never in the data folder
    fs::remove(pdf);
    const std::optional<Figure> ours = timedReport(argv[0], folder, pdf);
    if (!ours) {
        std::fprintf(stderr, "the %s failed\n", bench.report.c_str());
        return 1;
    }
    const bool sound = qrv::runCommand({"sh", "-c", "qpdf --check \"$0\" > /dev/null", pdf.string()}).ok;
    std::printf("qrvgl %s %.2f s %ld KB, processor %.2f s (PDF %.1f MB, %s; load %s)\n", bench.report.c_str(), ours->seconds,
                ours->kilobytes, ours->processorSeconds, static_cast<double>(fs::file_size(pdf)) / 1e6,
                sound ? "qpdf --check passes" : "qpdf --check FAILS", loadAverage().c_str());
    if (argc < 3) return sound ? 0 : 1;
    for (const auto& [name, f] : peerFigures(argv[2], data)) {
        std::printf("%s %.2f s %ld KB", name.c_str(), f.seconds, f.kilobytes);
        if (name.ends_with(bench.report) && f.seconds > 0 && f.kilobytes > 0)
            std::printf("  -> qrvgl/%s: time %.2f, memory %.2f", name.substr(0, name.find(' ')).c_str(),
                        ours->seconds / f.seconds, static_cast<double>(ours->kilobytes) / f.kilobytes);
        std::printf("\n");
    }
    return sound ? 0 : 1;
}

}  // namespace qrvbench
