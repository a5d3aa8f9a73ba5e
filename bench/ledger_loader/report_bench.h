#pragma once
// What the report benchmarks share: a company loaded once from make-ledger.py's files (kept in
// DATADIR/qrv for later runs), a report run in a process of its own under /usr/bin/time (its
// elapsed and processor time and peak memory are the report's alone) to a PDF from its preview,
// the peers' figures from peers.sh, and the load average to read elapsed times by.
//
//     int main(int argc, char** argv) {
//         return qrvbench::reportBenchmark(argc, argv, {"trial-balance", "PRINTGLTRIALBALANCE", addSet});
//     }

#include <filesystem>
#include <functional>
#include <string>

namespace qrvbench {

struct ReportBench {
    std::string report;  // the peers' report name: "trial-balance"
    std::string procedure;  // the exported procedure that prints it
    std::function<void()> addLimitSet;  // stores set 1, which the report prints
};

// The company of make-ledger.py's files in DATADIR `data`, loaded into `folder` with the limit set
// the first time (kept, and marked "loaded", for later runs); false when it could not be loaded.
bool loadOnce(const std::filesystem::path& data, const std::filesystem::path& folder,
              const std::function<void()>& addLimitSet);

// `bench DATADIR [PEERS]`, and `bench --report FOLDER PDF` for the timed child.
int reportBenchmark(int argc, char** argv, const ReportBench& bench);

}  // namespace qrvbench
