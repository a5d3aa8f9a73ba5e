#pragma once
// Fills an empty company with the ledger that make-ledger.py writes (accounts.csv, periods.csv,
// entries.csv), for the benchmarks: every table made first, as the program makes a company's; the
// periods and accounts through the ledger core (each account with its balance rows), the entries as
// unposted batches (one batch per period, one journal entry per entry), posted by the posting
// engine. The company is the one in the current data folder.
//
//     qrv::setDataFolder(folder);
//     const qrvbench::LoadedLedger ledger = qrvbench::loadLedger("/tmp/ledger-data");

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "runtime/values/decimal.h"

namespace qrvbench {

struct LoadedLedger {
    int accounts = 0;
    int periods = 0;
    int entries = 0;
    int lines = 0;
    int postings = 0;  // calls of the posting engine (an unposted entry's number has 16 bits)
    double setUpSeconds = 0;  // periods and accounts
    double batchSeconds = 0;  // writing the unposted entries
    double postingSeconds = 0;  // the posting engine alone
    double postingProcessorSeconds = 0;  // its processor time (user and system)
    long postingPeakKiB = 0;  // the process's peak resident memory while posting
    long postingGrowthKiB = 0;  // the most the posting added to what was resident when it began
    // What the files say each account's activity is, by period (debits positive).
    std::map<std::pair<std::string, int>, qrv::Decimal> activity;
};

// Processor time this process has used so far (user and system), in seconds.
double processorSeconds();

// This process's resident memory now, and its peak since the last resetPeakMemory() (or its start),
// in KiB (Linux: /proc/self/status).
long residentKiB();
long peakMemoryKiB();
void resetPeakMemory();

// Throws std::runtime_error when a file cannot be read or a step fails.
LoadedLedger loadLedger(const std::filesystem::path& csvFolder);
// Only the periods, the accounts (with their balance rows) and the set-up record.
void setUpLedger(const std::filesystem::path& csvFolder, LoadedLedger& ledger);

// Posts make-ledger.py's entries again into the company loaded from them, `perPosting` entries at a
// time (written as unposted batches and posted by the posting engine, as the loader does), from the
// first entry on and round again, for as long as `goOn` (asked before each posting) answers true;
// `posted` is called after each posting with its seconds. Throws std::runtime_error.
void postAgain(const std::filesystem::path& csvFolder, size_t perPosting, const std::function<bool()>& goOn,
               const std::function<void(double)>& posted);

// Each breach of the ledger's balance rule (ledger/balance_rule.h) and each balance row that differs
// from the files' activity; empty when all agree.
std::string balancesDisagreeing(const LoadedLedger& ledger);

}  // namespace qrvbench
