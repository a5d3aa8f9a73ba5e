// The fixed cost of a report: a one-page transaction listing (the 40 lines of 20 journal entries)
// from a saved limit set of a generated ledger, printed to a PDF 20 times in one process. Prints each run's
// time and processor time, the first run apart (it reads the fonts and opens the files) and the
// median of the rest; the aim is a median under 10 ms. The load average goes beside them.
//
//     bench_one_page_report DATADIR [RUNS]
//
// DATADIR holds the output of make-ledger.py; the entries are loaded once by the benchmarks' ledger
// loader into DATADIR/qrv-one-page (kept for later runs; remove it to load again).
//
// Build with -DCMAKE_BUILD_TYPE=Release.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ledger_loader/ledger_loader.h"
#include "ledger_loader/timed_report.h"
#include "runtime/records/local_record.h"
#include "suite/records/limits.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t kSet = 1;

// The lines of journal entries 1000 to 1019, read by their journal numbers: the same work whatever
// the size of the ledger.
void addLimitSet() {
    qrvbench::addLimitSet(kSet, "Transaction File Listing", "Twenty journal entries", [](qrv::GLLIMITSRecord& s) {
        s.SELECTEDJOURNALS = 1;
        s.JOURNALFROM = 1000;
        s.JOURNALTO = 1019;
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATADIR [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::max(2, std::atoi(argv[2])) : 20;
    const fs::path data = fs::absolute(argv[1]);
    const fs::path folder = data / "qrv-one-page";
    try {
        if (!fs::exists(folder / "loaded")) {
            fs::remove_all(folder);
            fs::create_directories(folder);
            qrvbench::useFolder(folder);
            const qrvbench::LoadedLedger ledger = qrvbench::loadLedger(data);
            addLimitSet();
            std::ofstream(folder / "loaded") << ledger.lines << "\n";
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "loading %s: %s\n", data.string().c_str(), e.what());
        return 1;
    }
    std::printf("load average %s\n", qrvbench::loadAverage().c_str());
    std::vector<double> elapsed, processor;
    for (int run = 0; run < runs; ++run) {
        const fs::path pdf = data / ("one-page-" + std::to_string(run) + ".pdf");
        fs::remove(pdf);  // a file already there would be asked about
        const auto start = Clock::now();
        const double processorStart = qrvbench::processorSeconds();
        if (qrvbench::printToPdf(folder, "PRINTGLTRANS", kSet, pdf.string()) != 0) {
            std::fprintf(stderr, "run %d: the report failed\n", run + 1);
            return 1;
        }
        elapsed.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        processor.push_back((qrvbench::processorSeconds() - processorStart) * 1000);
        if (run > 0) fs::remove(pdf);
    }
    const bool sound = qrvbench::pdfIsSound(data / "one-page-0.pdf");
    std::printf("first run %.1f ms (%.1f ms processor)\n", elapsed[0], processor[0]);
    std::printf("median of runs 2-%d: %.1f ms (%.1f ms processor); fastest %.1f ms, slowest %.1f ms; PDF %s\n", runs,
                qrvbench::median({elapsed.begin() + 1, elapsed.end()}),
                qrvbench::median({processor.begin() + 1, processor.end()}),
                *std::min_element(elapsed.begin() + 1, elapsed.end()),
                *std::max_element(elapsed.begin() + 1, elapsed.end()),
                sound ? "passes qpdf --check" : "FAILS qpdf --check");
    std::printf("load average %s\n", qrvbench::loadAverage().c_str());
    return sound ? 0 : 1;
}
