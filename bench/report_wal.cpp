// The company's write-ahead log while a report holds its reading beside a posting, and after it. The
// detail listing of every account and period of a generated ledger prints in a process of its own
// while another process posts the ledger's entries again, 1,000 at a time. The log cannot be
// checked back into the company past the report's reading, so it grows with the postings until the
// report ends; the first posting after it checks the log back. Printed: the log's size at its
// largest while the report reads, when it has ended, and after each of the next postings.
//
// Each round is done twice, one beside the other: with the connections as the program opens them
// (a log checked back is cut to the size they keep), and with the posting's connection keeping the
// log at its largest (SQLite's default, journal_size_limit -1), for comparison.
//
//     bench_report_wal DATADIR [--rounds N]
//
// DATADIR holds the output of make-ledger.py (its defaults give 100,000 entries of two lines; the
// 4x set, --entries 400000, reads for longer). The entries are loaded once by the benchmarks'
// ledger loader into DATADIR/qrv-wal (kept for later runs). Each round checks the log back into the
// company first, so that every round begins with an empty log.
//
// Build with -DCMAKE_BUILD_TYPE=Release.

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ledger_loader/ledger_loader.h"
#include "ledger_loader/report_bench.h"
#include "ledger_loader/timed_report.h"
#include "runtime/records/database.h"
#include "runtime/reports/report_command.h"
#include "suite/records/limits.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kEntriesPerPosting = 1000;
constexpr int kLastPeriod = 999;  // every period of the ledger
constexpr int kPostingsAfter = 2;  // the postings watched once the report has ended
constexpr auto kSampleEvery = std::chrono::milliseconds(10);

double megabytes(uintmax_t bytes) { return static_cast<double>(bytes) / 1e6; }

uintmax_t logBytes(const fs::path& folder) {
    std::error_code ec;
    const uintmax_t bytes = fs::file_size(folder / (std::string(qrv::kCompanyDatabaseName) + "-wal"), ec);
    return ec ? 0 : bytes;
}

// The posting process: posts until the stop file exists, a line "<seconds> <log bytes>" appended
// to the log file after each posting.
int postUntilStopped(const fs::path& folder, const fs::path& data, const fs::path& stop, const fs::path& log,
                     bool keepLargest) {
    qrvbench::useFolder(folder);
    if (keepLargest && qrv::Database::forStore(qrv::Store::Company).exec("PRAGMA journal_size_limit=-1") != SQLITE_OK)
        return 1;
    try {
        qrvbench::postAgain(
            data, kEntriesPerPosting, [&] { return !fs::exists(stop); },
            [&](double seconds) {
                std::ofstream(log, std::ios::app) << seconds << " " << logBytes(folder) << "\n" << std::flush;
            });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "posting: %s\n", e.what());
        return 1;
    }
    return 0;
}

struct Posting {
    double seconds = 0;
    uintmax_t logBytes = 0;
};

std::vector<Posting> postingsLogged(const fs::path& log) {
    std::vector<Posting> postings;
    std::ifstream in(log);
    for (Posting p; in >> p.seconds >> p.logBytes;) postings.push_back(p);
    return postings;
}

// Checks the whole log back into the company and empties it.
bool emptyLog(const fs::path& folder) {
    sqlite3* db = nullptr;
    const bool done = sqlite3_open((folder / qrv::kCompanyDatabaseName).c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

void waitForPostings(const fs::path& log, size_t count) {
    while (postingsLogged(log).size() < count) std::this_thread::sleep_for(kSampleEvery);
}

// One round: the report beside the postings; false when a part failed.
bool round(const char* self, const fs::path& data, const fs::path& folder, bool keepLargest) {
    if (!emptyLog(folder)) return false;
    const fs::path stop = folder / "posting.stop", log = folder / "posting.log", pdf = data / "wal-detail.pdf";
    fs::remove(stop);
    fs::remove(log);
    std::atomic<bool> postingFailed = false;
    std::thread posting([&] {
        postingFailed = !qrv::runCommand({self, "--post", folder.string(), data.string(), stop.string(), log.string(),
                                          keepLargest ? "keep" : "cut"})
                             .ok;
    });
    waitForPostings(log, 1);  // the posting process is under way

    std::atomic<bool> reportEnded = false;
    bool reportFailed = false;
    const auto start = Clock::now();
    std::thread report([&] {
        reportFailed = !qrv::runCommand({self, "--report", folder.string(), pdf.string()}).ok;
        reportEnded = true;
    });
    uintmax_t largest = 0;
    while (!reportEnded) {
        largest = std::max(largest, logBytes(folder));
        std::this_thread::sleep_for(kSampleEvery);
    }
    report.join();
    const double reportSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    const uintmax_t atEnd = logBytes(folder);
    const size_t meanwhile = postingsLogged(log).size();
    waitForPostings(log, meanwhile + kPostingsAfter);
    std::ofstream(stop) << "stop\n";
    posting.join();
    if (reportFailed || postingFailed) {
        std::fprintf(stderr, "the %s failed\n", reportFailed ? "report" : "posting");
        return false;
    }

    const std::vector<Posting> postings = postingsLogged(log);
    std::vector<double> seconds;
    for (const Posting& p : postings) seconds.push_back(p.seconds);
    std::printf("%-22s report %.2f s beside %zu postings | log largest while it read %.1f MB, at its end %.1f MB",
                keepLargest ? "log kept at its largest" : "log cut back (program)", reportSeconds, meanwhile,
                megabytes(largest), megabytes(atEnd));
    for (size_t i = meanwhile; i < meanwhile + kPostingsAfter && i < postings.size(); ++i)
        std::printf(", after posting %zu %.1f MB", i - meanwhile + 1, megabytes(postings[i].logBytes));
    std::printf(" | posting median %.3f s (load %s)\n", qrvbench::median(seconds), qrvbench::loadAverage().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--report")
        return qrvbench::printToPdf(argv[2], "PRINTGLDETAIL", 1, argv[3]);
    if (argc == 7 && std::string(argv[1]) == "--post")
        return postUntilStopped(argv[2], argv[3], argv[4], argv[5], std::string(argv[6]) == "keep");
    int rounds = 1;
    if (argc == 4 && std::string(argv[2]) == "--rounds") rounds = std::atoi(argv[3]);
    if ((argc != 2 && argc != 4) || rounds < 1) {
        std::fprintf(stderr, "usage: %s DATADIR [--rounds N]\n", argv[0]);
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const fs::path data = fs::absolute(argv[1]);
    const fs::path folder = data / "qrv-wal";
    const auto everyPeriod = [](qrv::GLLIMITSRecord& s) {
        s.SELECTEDFP = 1;
        s.FPFROM = 1;
        s.FPTO = kLastPeriod;
    };
    if (!qrvbench::loadOnce(data, folder, [&] {
            qrvbench::addLimitSet(1, "General Ledger Detail", "Every account and period", everyPeriod);
        }))
        return 1;
    for (int r = 0; r < rounds; ++r)
        for (const bool keepLargest : {false, true})
            if (!round(argv[0], data, folder, keepLargest)) return 1;
    return 0;
}
