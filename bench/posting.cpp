// Posting the ledger that make-ledger.py writes at 1, 2 and 4 times its default set (100,000 entries
// of two lines, 200 accounts, 24 periods) through the posting engine, against raw SQLite inserting
// the same posted entries, posted lines and balance rows with prepared statements into a database
// with the same tables, indexes and page cache, in one run. For each size it prints the elapsed and
// processor time and the peak memory of both, their ratios, the growth from the first size, and the
// load average when the size was done (the machine may be shared: compare processor times).
//
// Aims: the engine's time at 4 times the set within 4.4 times its time at the set; within 1.2 times
// raw SQLite at every size; the set's 200,000 lines in at most 2 seconds of processor time.
//
//     bench_posting MAKE_LEDGER_PY [FACTOR...]     (factors 1 2 4 when none are given)
//
// Build with -DCMAKE_BUILD_TYPE=Release.

#include <sqlite3.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ledger_loader/ledger_loader.h"
#include "runtime/database.h"
#include "runtime/page_cache.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr const char* kPostedTables[] = {"GLTGRPP", "GLTRANS", "GLBAL"};
constexpr int kDefaultEntries = 100000;

void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string what = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(sql + ": " + what);
    }
}

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
    return s;
}

struct Measure {
    double elapsed = 0;
    double processor = 0;
    long peakKiB = 0;
    long growthKiB = 0;  // the most added to what was resident when the work began
};

std::vector<std::string> schemaOf(sqlite3* db, const char* table) {
    std::vector<std::string> schema;
    sqlite3_stmt* s =
        prepare(db, "SELECT sql FROM sqlite_schema WHERE tbl_name = ? AND sql IS NOT NULL ORDER BY type DESC");
    sqlite3_bind_text(s, 1, table, -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) schema.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return schema;
}

// Steps through every row of the posted tables of `source`, handing each row's statement to `row`.
template <class Row>
void forEachPostedRow(sqlite3* source, Row row) {
    for (const char* table : kPostedTables) {
        sqlite3_stmt* rows = prepare(source, std::string("SELECT * FROM \"") + table + "\" ORDER BY rowid");
        while (sqlite3_step(rows) == SQLITE_ROW) row(table, rows);
        sqlite3_finalize(rows);
    }
}

// Raw SQLite copying the posted rows of the company's database into a new database with the same
// tables and indexes, row by row with prepared inserts, in one transaction. The rows are read from
// the company's database as they are inserted (holding them all would take gigabytes at 4 times);
// the time of a pass that only reads them is taken off.
Measure rawInsert(const std::string& companyPath, const std::string& path, int64_t cacheBytes) {
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(companyPath.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + companyPath);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
    exec(db, "PRAGMA journal_mode=WAL");
    exec(db, "PRAGMA synchronous=FULL");
    exec(db, "PRAGMA cache_size=-" + std::to_string(cacheBytes / 1024));
    for (const char* table : kPostedTables)
        for (const std::string& sql : schemaOf(source, table)) exec(db, sql);

    int64_t readSum = 0;
    auto start = Clock::now();
    double processorStart = qrvbench::processorSeconds();
    forEachPostedRow(source, [&](const char*, sqlite3_stmt* rows) {
        for (int c = 0; c < sqlite3_column_count(rows); ++c) readSum += sqlite3_column_bytes(rows, c);
    });
    const double readElapsed = since(start), readProcessor = qrvbench::processorSeconds() - processorStart;

    qrvbench::resetPeakMemory();
    const long resident = qrvbench::residentKiB();
    start = Clock::now();
    processorStart = qrvbench::processorSeconds();
    exec(db, "BEGIN IMMEDIATE");
    std::string table;
    sqlite3_stmt* insert = nullptr;
    forEachPostedRow(source, [&](const char* name, sqlite3_stmt* rows) {
        const int columns = sqlite3_column_count(rows);
        if (table != name) {
            sqlite3_finalize(insert);
            table = name;
            std::string sql = "INSERT INTO \"" + table + "\" VALUES (";
            for (int c = 0; c < columns; ++c) sql += c ? ",?" : "?";
            insert = prepare(db, sql + ")");
        }
        for (int c = 0; c < columns; ++c) sqlite3_bind_value(insert, c + 1, sqlite3_column_value(rows, c));
        if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(insert);
    });
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    Measure m{since(start) - readElapsed, qrvbench::processorSeconds() - processorStart - readProcessor,
              qrvbench::peakMemoryKiB(), qrvbench::peakMemoryKiB() - resident};
    sqlite3_close(db);
    sqlite3_close(source);
    if (readSum < 0) std::printf("?");  // keeps the read pass
    return m;
}

struct SizeResult {
    int factor = 0;
    int lines = 0;
    Measure engine, raw;
    double load = 0;  // the one-minute load average when the size was done
};

double loadAverage() {
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    return load[0];
}

SizeResult measureSize(const std::string& makeLedger, int factor, const fs::path& scratch) {
    const fs::path data = scratch / ("data-" + std::to_string(factor));
    const std::string command = "python3 '" + makeLedger + "' '" + data.string() + "' --entries " +
                                std::to_string(kDefaultEntries * factor) + " > /dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("make-ledger.py failed: " + command);
    const fs::path company = scratch / ("company-" + std::to_string(factor));
    fs::create_directories(company);
    qrv::setDataFolder(company.string());

    const qrvbench::LoadedLedger ledger = qrvbench::loadLedger(data);
    const std::string wrong = qrvbench::balancesDisagreeing(ledger);
    if (!wrong.empty()) throw std::runtime_error("the balances disagree with the files:\n" + wrong);
    SizeResult r;
    r.factor = factor;
    r.lines = ledger.lines;
    r.engine = {ledger.postingSeconds, ledger.postingProcessorSeconds, ledger.postingPeakKiB, ledger.postingGrowthKiB};
    // The cache the engine posts with, worked out from the posted database as the raw copy's is.
    const int64_t cache = qrv::pageCacheFor(qrv::Database::forStore(qrv::Store::Company));
    r.raw = rawInsert(qrv::databasePath(qrv::Store::Company), (scratch / ("raw-" + std::to_string(factor))).string(),
                      cache);
    r.load = loadAverage();
    std::printf("%dx: %d entries, %d lines, %d postings; set-up %.2f s, unposted batches %.2f s; cache %lld MiB\n",
                factor, ledger.entries, ledger.lines, ledger.postings, ledger.setUpSeconds, ledger.batchSeconds,
                static_cast<long long>(cache >> 20));
    std::fflush(stdout);
    fs::remove_all(data);
    return r;
}

void printLoad() {
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_posting MAKE_LEDGER_PY [FACTOR...]\n");
        return 2;
    }
    std::vector<int> factors;
    for (int i = 2; i < argc; ++i) factors.push_back(std::atoi(argv[i]));
    if (factors.empty()) factors = {1, 2, 4};
    std::string scratch = (fs::temp_directory_path() / "qrvbench-posting.XXXXXX").string();
    if (!::mkdtemp(scratch.data())) return 2;
    int rc = 0;
    try {
        printLoad();
        std::vector<SizeResult> results;
        for (int factor : factors) results.push_back(measureSize(argv[1], factor, scratch));
        std::printf("\n%-6s %8s | %-28s | %-28s | %s\n", "size", "lines", "engine: s  processor s  peak MB",
                    "raw SQLite: s  processor s  peak MB", "ratio elapsed processor | growth from first | load");
        const SizeResult& first = results.front();
        for (const SizeResult& r : results) {
            std::printf(
                "%4dx  %8d | %7.2f %9.2f %8.0f    | %7.2f %9.2f %8.0f        | %5.2f %5.2f | %5.2f x (%5.2f x "
                "processor) | %5.1f\n",
                r.factor, r.lines, r.engine.elapsed, r.engine.processor, r.engine.peakKiB / 1024.0, r.raw.elapsed,
                r.raw.processor, r.raw.peakKiB / 1024.0, r.engine.elapsed / r.raw.elapsed,
                r.engine.processor / r.raw.processor, r.engine.elapsed / first.engine.elapsed,
                r.engine.processor / first.engine.processor, r.load);
        }
        std::printf("memory added while posting (MB): engine");
        for (const SizeResult& r : results) std::printf(" %.0f", r.engine.growthKiB / 1024.0);
        std::printf(", raw SQLite");
        for (const SizeResult& r : results) std::printf(" %.0f", r.raw.growthKiB / 1024.0);
        std::printf("\n");
        printLoad();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_posting: %s\n", e.what());
        rc = 1;
    }
    fs::remove_all(scratch);
    return rc;
}
