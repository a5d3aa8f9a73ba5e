// The balance sheet and the income statement with year-to-date and compare columns of a generated
// ledger, to one PDF, beside the plain-text ledger programs' balance reports on the same entries,
// in one run. Prints the seconds and peak memory of each, and the ratio of this system's time to
// ledger's "bal" (the aim: under a twentieth).
//
//     bench_statements DATADIR [PEERS]
//
// DATADIR holds the output of make-ledger.py (its defaults give 100,000 entries of two lines, 200
// accounts, 24 months). The entries are loaded once by the benchmarks' ledger loader into
// DATADIR/qrv-statements, with a statement format made from the chart (accounts 1 assets, 2
// liabilities, 3 equity, 4 revenue, 5 expenses, and a current-earnings account) and a print
// format: December 2026, year to date, compared with December 2025. The statements then print in a
// process of their own under /usr/bin/time. PEERS is the script that times the peers (peers.sh).
//
// Build with -DCMAKE_BUILD_TYPE=Release.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "ledger_loader/chart_statements.h"
#include "ledger_loader/ledger_loader.h"
#include "ledger_loader/timed_report.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/limits.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kSet = 1;

// The statement format of the chart, the current-earnings account and the print format.
void designStatements() {
    qrvbench::layOutChartStatements(qrvbench::prepareChartForStatements(), qrvbench::writeSingleCompanyLine);
    qrvbench::addStatementSet(kSet, "Financial Statement", 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--report")
        return qrvbench::printToPdf(argv[2], "PRINTGLFINDEPTBUDGET", kSet, argv[3]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATADIR [PEERS]\n", argv[0]);
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const fs::path folder = data / "qrv-statements";
    if (!fs::exists(folder / "loaded")) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        qrvbench::useFolder(folder);
        try {
            const qrvbench::LoadedLedger ledger = qrvbench::loadLedger(data);
            const std::string wrong = qrvbench::balancesDisagreeing(ledger);
            if (!wrong.empty()) throw std::runtime_error("the balances disagree with the files:\n" + wrong);
            designStatements();
            std::printf("posted %d entries, %d lines (posting engine %.1f s)\n", ledger.entries, ledger.lines,
                        ledger.postingSeconds);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "loading %s: %s\n", data.string().c_str(), e.what());
            return 1;
        }
        std::ofstream(folder / "loaded") << "1\n";
    }
    const fs::path pdf = data / "statements.pdf";  // never in the data folder
    fs::remove(pdf);
    const std::optional<qrvbench::Figure> ours =
        qrvbench::timedRun(argv[0], {"--report", folder.string(), pdf.string()}, folder / "report.time");
    if (!ours) {
        std::fprintf(stderr, "the statements failed\n");
        return 1;
    }
    const bool sound = qrvbench::pdfIsSound(pdf);
    std::printf(
        "qrvgl statements %.2f s %ld KB (%ld KB of them the mapped company file), processor %.2f s (PDF "
        "%.1f KB, %s; load %s)\n",
        ours->seconds, ours->kilobytes, ours->mappedKilobytes, ours->processorSeconds,
        static_cast<double>(fs::file_size(pdf)) / 1e3, sound ? "qpdf --check passes" : "qpdf --check FAILS",
        qrvbench::loadAverage().c_str());
    if (argc < 3) return sound ? 0 : 1;
    for (const auto& [name, f] : qrvbench::peerFigures(argv[2], data)) {
        std::printf("%s %.2f s %ld KB", name.c_str(), f.seconds, f.kilobytes);
        if (name.ends_with("trial-balance") && f.seconds > 0)
            std::printf("  -> qrvgl/%s: time %.3f (aim: under 0.05)", name.substr(0, name.find(' ')).c_str(),
                        ours->seconds / f.seconds);
        std::printf("\n");
    }
    return sound ? 0 : 1;
}
