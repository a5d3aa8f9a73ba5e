// The detail by account of every account and period of a generated ledger to one PDF, beside the
// plain-text ledger programs reporting the same entries, in one run. Prints the seconds and peak
// memory of each, and the ratios of this system's figures to theirs (the aim: at most a third of
// ledger's time).
//
//     bench_detail_listing DATADIR [PEERS]
//
// DATADIR holds the output of make-ledger.py (accounts.csv, periods.csv, entries.csv,
// journal.ledger; its defaults give 100,000 entries of two lines). The entries are loaded once by
// the benchmarks' ledger loader (unposted batches posted by the posting engine) into DATADIR/qrv
// (kept for later runs; remove it to load again). The report then runs in a process of its own
// under /usr/bin/time, so that its time, processor time (user + system) and peak memory are the
// report's alone, as the peers' are theirs; the load average is printed beside them, as elapsed
// time means little on a busy machine. PEERS is the script that times the peers (peers.sh;
// without it only this system's figures are printed).
//
// Build with -DCMAKE_BUILD_TYPE=Release.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ledger_loader/ledger_loader.h"
#include "ledger_loader/timed_report.h"
#include "runtime/local_record.h"
#include "suite/data/limits.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The entries of the files as posted by the posting engine (the loader), then the limit set.
// Answers the number of lines.
long long loadLedger(const fs::path& csvFolder, const fs::path& folder) {
    fs::create_directories(folder);
    qrvbench::useFolder(folder);
    const qrvbench::LoadedLedger ledger = qrvbench::loadLedger(csvFolder);
    const std::string wrong = qrvbench::balancesDisagreeing(ledger);
    if (!wrong.empty()) throw std::runtime_error("the balances disagree with the files:\n" + wrong);
    qrvbench::addLimitSet(1, "General Ledger Detail", "Every account and period");  // in the Detail format
    std::printf("posted %d entries, %d lines (posting engine %.1f s)\n", ledger.entries, ledger.lines,
                ledger.postingSeconds);
    return ledger.lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--report")
        return qrvbench::printToPdf(argv[2], "PRINTGLDETAIL", 1, argv[3]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATADIR [PEERS]\n", argv[0]);
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const fs::path folder = data / "qrv";
    if (!fs::exists(folder / "loaded")) {
        fs::remove_all(folder);
        const auto start = Clock::now();
        long long lines = 0;
        try {
            lines = loadLedger(data, folder);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "loading %s: %s\n", data.string().c_str(), e.what());
            return 1;
        }
        std::ofstream(folder / "loaded") << lines << "\n";
        std::printf("loaded %lld lines in %.1f s\n", lines,
                    std::chrono::duration<double>(Clock::now() - start).count());
    }
    const fs::path pdf = data / "detail.pdf";  // never in the data folder
    fs::remove(pdf);
    const std::optional<qrvbench::Figure> ours =
        qrvbench::timedRun(argv[0], {"--report", folder.string(), pdf.string()}, folder / "report.time");
    if (!ours) {
        std::fprintf(stderr, "the detail listing failed\n");
        return 1;
    }
    const bool sound = qrvbench::pdfIsSound(pdf);
    std::printf("qrvgl detail-by-account %.2f s %ld KB, processor %.2f s (PDF %.1f MB, %s; load %s)\n", ours->seconds,
                ours->kilobytes, ours->processorSeconds, static_cast<double>(fs::file_size(pdf)) / 1e6,
                sound ? "qpdf --check passes" : "qpdf --check FAILS", qrvbench::loadAverage().c_str());
    if (argc < 3) return sound ? 0 : 1;
    for (const auto& [name, f] : qrvbench::peerFigures(argv[2], data)) {
        std::printf("%s %.2f s %ld KB", name.c_str(), f.seconds, f.kilobytes);
        if (name.ends_with("detail-by-account") && f.seconds > 0 && f.kilobytes > 0)
            std::printf("  -> qrvgl/%s: time %.2f, memory %.2f", name.substr(0, name.find(' ')).c_str(),
                        ours->seconds / f.seconds, static_cast<double>(ours->kilobytes) / f.kilobytes);
        std::printf("\n");
    }
    return sound ? 0 : 1;
}
