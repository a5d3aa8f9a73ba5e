// The detail by account of every account and period of generated ledgers to one PDF, beside the
// plain-text ledger programs reporting the same entries and beside SQLite's own read of the rows
// (the floor), in one run. Prints the seconds and peak memory of each run, then per data set the
// medians and the ratios of this system's time to the peers' (the aim: at most a third of ledger's
// time) and to the floor's (the aim: at most 2.5), and its peak memory against the first data set's
// (the aim: flat, within a fifth, as the ledger grows). The peak compared is the report's own: the
// peak resident memory less the pages of the company file it read through its memory map, which
// are the system's file cache (shared with every process reading the file) and grow with the file.
//
// The floor is the sqlite3 shell (its default settings) selecting from the company file the columns
// the listing prints of every posted line, in the listing's order (account, period, row), its
// output thrown away: what any program printing these lines must at least read.
//
//     bench_detail_listing DATADIR... [--peers PEERS] [--rounds N]
//
// Each DATADIR holds the output of make-ledger.py (accounts.csv, periods.csv, entries.csv,
// journal.ledger; its defaults give 100,000 entries of two lines; give the sets from the smallest
// up, as 1x, 2x and 4x of the defaults). The entries are loaded once by the benchmarks' ledger
// loader (unposted batches posted by the posting engine) into DATADIR/qrv (kept for later runs;
// remove it to load again). The report then runs in a process of its own under /usr/bin/time, so
// that its time, processor time (user + system) and peak memory are the report's alone, as the
// peers' are theirs; the load average is printed beside them, as elapsed time means little on a
// busy machine. PEERS is the script that times the peers (peers.sh; without it only this system's
// figures are printed). The report, the floor and the peers take turns, N rounds per data set (1
// unless given): a machine whose speed drifts then slows them alike.
//
// Build with -DCMAKE_BUILD_TYPE=Release.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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

// The company of a data set, loaded from its files the first time; answers the number of lines, 0
// when it could not be loaded.
long long companyOf(const fs::path& data) {
    const fs::path folder = data / "qrv";
    long long lines = 0;
    if (std::ifstream(folder / "loaded") >> lines) return lines;
    fs::remove_all(folder);
    const auto start = Clock::now();
    try {
        lines = loadLedger(data, folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "loading %s: %s\n", data.string().c_str(), e.what());
        return 0;
    }
    std::ofstream(folder / "loaded") << lines << "\n";
    std::printf("loaded %lld lines in %.1f s\n", lines, std::chrono::duration<double>(Clock::now() - start).count());
    return lines;
}

struct Arguments {
    std::vector<fs::path> data;
    std::string peers;
    int rounds = 1;
};

std::optional<Arguments> argumentsOf(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--peers" && i + 1 < argc) a.peers = argv[++i];
        else if (arg == "--rounds" && i + 1 < argc) a.rounds = std::atoi(argv[++i]);
        else if (arg.starts_with("--")) return std::nullopt;
        else a.data.push_back(fs::absolute(arg));
    }
    if (a.data.empty() || a.rounds < 1) return std::nullopt;
    return a;
}

// The figures of one data set's rounds: this system's, and each peer's by "<program> <report>".
struct DataSetFigures {
    fs::path data;
    std::string name;
    long long lines = 0;
    std::vector<qrvbench::Figure> ours, floor;
    std::map<std::string, std::vector<qrvbench::Figure>> peers;
};

double medianOf(const std::vector<qrvbench::Figure>& figures, double (*value)(const qrvbench::Figure&)) {
    std::vector<double> values;
    for (const qrvbench::Figure& f : figures) values.push_back(value(f));
    return qrvbench::median(values);
}
double secondsOf(const qrvbench::Figure& f) { return f.seconds; }
double processorOf(const qrvbench::Figure& f) { return f.processorSeconds; }
double megabytesOf(const qrvbench::Figure& f) { return static_cast<double>(f.kilobytes) / 1000; }
double ownMegabytesOf(const qrvbench::Figure& f) { return static_cast<double>(f.ownKilobytes()) / 1000; }

// One turn of the report on a data set; answers whether its PDF is sound, none when it failed.
std::optional<bool> reportRound(const char* self, DataSetFigures& set) {
    const fs::path folder = set.data / "qrv";
    const fs::path pdf = set.data / "detail.pdf";  // never in the data folder
    fs::remove(pdf);
    const std::optional<qrvbench::Figure> ours =
        qrvbench::timedRun(self, {"--report", folder.string(), pdf.string()}, folder / "report.time");
    if (!ours) {
        std::fprintf(stderr, "the detail listing of %s failed\n", set.name.c_str());
        return std::nullopt;
    }
    set.ours.push_back(*ours);
    const bool sound = qrvbench::pdfIsSound(pdf);
    std::printf(
        "%s qrvgl detail-by-account %.2f s %ld KB (%ld KB of them the mapped company file), processor %.2f s "
        "(PDF %.1f MB, %s; load %s)\n",
        set.name.c_str(), ours->seconds, ours->kilobytes, ours->mappedKilobytes, ours->processorSeconds,
        static_cast<double>(fs::file_size(pdf)) / 1e6, sound ? "qpdf --check passes" : "qpdf --check FAILS",
        qrvbench::loadAverage().c_str());
    return sound;
}

// The columns the listing prints of every posted line, in its order.
constexpr const char* kFloorQuery =
    "SELECT AccountNumber, FiscalPeriodLabel, TransDate, JournalID, JournalNo, LineNo, CheckNo, Description, "
    "SubsidiaryID, JobID, CostCode, CostType, CostGroup, EquipmentID, CostCategory, ITEMID, CreditDebit, Amount, "
    "RecordID FROM GLTRANS ORDER BY AccountNumber, FiscalPeriod, qrv_row";

// One turn of the floor on a data set; false when it failed.
bool floorRound(DataSetFigures& set) {
    const fs::path folder = set.data / "qrv";
    const std::optional<qrvbench::Figure> floor =
        qrvbench::timedCommand({"sh", "-c", "exec sqlite3 -readonly \"$0\" \"$1\" > /dev/null",
                                (folder / "company.sqlite").string(), kFloorQuery},
                               folder / "floor.time");
    if (!floor || floor->seconds <= 0) {
        std::fprintf(stderr, "the floor query on %s failed (is sqlite3 installed?)\n", set.name.c_str());
        return false;
    }
    set.floor.push_back(*floor);
    std::printf("%s sqlite3 floor %.2f s %ld KB, processor %.2f s  -> qrvgl/floor: time %.2f (load %s)\n",
                set.name.c_str(), floor->seconds, floor->kilobytes, floor->processorSeconds,
                set.ours.back().seconds / floor->seconds, qrvbench::loadAverage().c_str());
    return true;
}

void peersRound(const std::string& script, DataSetFigures& set) {
    const qrvbench::Figure& ours = set.ours.back();
    for (const auto& [name, f] : qrvbench::peerFigures(script, set.data)) {
        set.peers[name].push_back(f);
        std::printf("%s %s %.2f s %ld KB", set.name.c_str(), name.c_str(), f.seconds, f.kilobytes);
        if (name.ends_with("detail-by-account") && f.seconds > 0 && f.kilobytes > 0)
            std::printf("  -> qrvgl/%s: time %.2f, memory %.2f", name.substr(0, name.find(' ')).c_str(),
                        ours.seconds / f.seconds, static_cast<double>(ours.ownKilobytes()) / f.kilobytes);
        std::printf("\n");
    }
}

void printMedians(const std::vector<DataSetFigures>& sets, int rounds) {
    std::printf("\nmedians of %d round%s per data set (load now %s):\n", rounds, rounds == 1 ? "" : "s",
                qrvbench::loadAverage().c_str());
    const double firstPeak = medianOf(sets.front().ours, ownMegabytesOf);
    for (const DataSetFigures& set : sets) {
        const double seconds = medianOf(set.ours, secondsOf);
        const double peak = medianOf(set.ours, ownMegabytesOf);
        std::printf(
            "%-8s %9lld lines | qrvgl %.2f s (%.2f s processor), peak %.1f MB (%.1f MB less the mapped file), "
            "%.2f of the first",
            set.name.c_str(), set.lines, seconds, medianOf(set.ours, processorOf), medianOf(set.ours, megabytesOf),
            peak, peak / firstPeak);
        const double floor = medianOf(set.floor, secondsOf), floorProcessor = medianOf(set.floor, processorOf);
        std::printf(" | floor %.2f s (%.2f s processor): ratio %.2f (processor %.2f)", floor, floorProcessor,
                    floor > 0 ? seconds / floor : 0.0,
                    floorProcessor > 0 ? medianOf(set.ours, processorOf) / floorProcessor : 0.0);
        for (const auto& [name, figures] : set.peers) {
            if (!name.ends_with("detail-by-account")) continue;
            const double theirs = medianOf(figures, secondsOf);
            std::printf(" | %s %.2f s: ratio %.2f", name.substr(0, name.find(' ')).c_str(), theirs,
                        theirs > 0 ? seconds / theirs : 0.0);
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--report")
        return qrvbench::printToPdf(argv[2], "PRINTGLDETAIL", 1, argv[3]);
    const std::optional<Arguments> args = argumentsOf(argc, argv);
    if (!args) {
        std::fprintf(stderr, "usage: %s DATADIR... [--peers PEERS] [--rounds N]\n", argv[0]);
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each run's line as it ends: a run of all sizes takes a while
    std::vector<DataSetFigures> sets;
    for (const fs::path& data : args->data) {
        DataSetFigures set;
        set.data = data;
        set.name = (data.has_filename() ? data : data.parent_path()).filename().string();  // "1x" of ".../1x/"
        set.lines = companyOf(data);
        if (set.lines == 0) return 1;
        sets.push_back(std::move(set));
    }
    bool sound = true;
    for (DataSetFigures& set : sets)
        for (int round = 0; round < args->rounds; ++round) {
            const std::optional<bool> pdfSound = reportRound(argv[0], set);
            if (!pdfSound) return 1;
            sound = sound && *pdfSound;
            if (!floorRound(set)) return 1;
            if (!args->peers.empty()) peersRound(args->peers, set);
        }
    printMedians(sets, args->rounds);
    return sound ? 0 : 1;
}
