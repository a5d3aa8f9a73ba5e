/*
 * Runs one program in two roles. The parent loads the company if no finished load is there, starts
 * itself again with --report as the timed child, then checks the PDF and prints the figures,
 * beside the peers' when a script is given. The child only prints the report, so loading never
 * counts in its figures.
 */
#include "ledger_loader/report_bench.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "ledger_loader/ledger_loader.h"
#include "ledger_loader/timed_report.h"

namespace qrvbench {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The entries of the files as posted by the posting engine (the loader), then the limit set.
// Answers the number of lines.
long long loadLedger(const fs::path& csvFolder, const fs::path& folder, const std::function<void()>& addLimitSet) {
    fs::create_directories(folder);
    useFolder(folder);
    // The qualification is needed: inside this namespace the plain name finds only the
    // three-argument function above. The loader fills the current data folder, so useFolder comes
    // first.
    const LoadedLedger ledger = qrvbench::loadLedger(csvFolder);
    const std::string wrong = balancesDisagreeing(ledger);
    if (!wrong.empty()) throw std::runtime_error("the balances disagree with the files:\n" + wrong);
    addLimitSet();
    std::printf("posted %d entries, %d lines (posting engine %.1f s)\n", ledger.entries, ledger.lines,
                ledger.postingSeconds);
    return ledger.lines;
}

}  // namespace

bool loadOnce(const fs::path& data, const fs::path& folder, const std::function<void()>& addLimitSet) {
    // Only the marker's existence counts, not its contents. Changed CSV files are therefore not
    // noticed until the marker or folder is deleted. A folder without the marker is a load that
    // broke off, and is cleared.
    if (fs::exists(folder / "loaded")) return true;
    fs::remove_all(folder);
    const auto start = Clock::now();
    long long lines = 0;
    try {
        lines = loadLedger(data, folder, addLimitSet);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "loading %s: %s\n", data.string().c_str(), e.what());
        return false;
    }
    // Written last, after the balances agreed and the limit set was stored, so a failed load is
    // done again next time.
    std::ofstream(folder / "loaded") << lines << "\n";
    std::printf("loaded %lld lines in %.1f s\n", lines, std::chrono::duration<double>(Clock::now() - start).count());
    return true;
}

int reportBenchmark(int argc, char** argv, const ReportBench& bench) {
    if (argc == 4 && std::string(argv[1]) == "--report")
        return printToPdf(argv[2], bench.procedure.c_str(), 1, argv[3]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATADIR [PEERS]\n", argv[0]);
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    // One company per report, such as qrv-trial-balance, so each can keep its own limit set 1.
    const fs::path folder = data / ("qrv-" + bench.report);
    if (!loadOnce(data, folder, bench.addLimitSet)) return 1;
    const fs::path pdf = data / (bench.report + ".pdf");  // never in the data folder
    // The child's success depends on the PDF existing; an old one would hide a failure.
    fs::remove(pdf);
    const std::optional<Figure> ours =
        timedRun(argv[0], {"--report", folder.string(), pdf.string()}, folder / "report.time");
    if (!ours) {
        std::fprintf(stderr, "the %s failed\n", bench.report.c_str());
        return 1;
    }
    const bool sound = pdfIsSound(pdf);
    std::printf(
        "qrvgl %s %.2f s %ld KB (%ld KB of them the mapped company file), processor %.2f s (PDF %.1f MB, %s; "
        "load %s)\n",
        bench.report.c_str(), ours->seconds, ours->kilobytes, ours->mappedKilobytes, ours->processorSeconds,
        static_cast<double>(fs::file_size(pdf)) / 1e6, sound ? "qpdf --check passes" : "qpdf --check FAILS",
        loadAverage().c_str());
    if (argc < 3) return sound ? 0 : 1;
    for (const auto& [name, f] : peerFigures(argv[2], data)) {
        std::printf("%s %.2f s %ld KB", name.c_str(), f.seconds, f.kilobytes);
        // Ratios are ours over the peer's: 2 s against 4 s prints 0.50. Memory leaves out our
        // mapped company file pages.
        if (name.ends_with(bench.report) && f.seconds > 0 && f.kilobytes > 0)
            std::printf("  -> qrvgl/%s: time %.2f, memory %.2f", name.substr(0, name.find(' ')).c_str(),
                        ours->seconds / f.seconds, static_cast<double>(ours->ownKilobytes()) / f.kilobytes);
        std::printf("\n");
    }
    return sound ? 0 : 1;
}

}  // namespace qrvbench
