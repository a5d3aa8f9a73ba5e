// Posting the ledger that make-ledger.py writes at 1, 2 and 4 times its default set (100,000 entries
// of two lines, 200 accounts, 24 periods) through the posting engine, against raw SQLite inserting
// the same posted entries, posted lines and balance rows with prepared statements into a database
// with the same tables, indexes and page cache, in one run; and raw SQLite doing what posting does
// to the file (reading the unposted entries and lines, inserting them as posted, deleting them), the
// file work any posting must do. Every size is measured in each of several rounds (3 unless given;
// a round takes the sizes in turn), and for each size it prints the medians of the rounds: the
// elapsed and processor time and the peak memory of each, their ratios, the growth from the first
// size, and the highest load average seen while the size was done (the machine may be shared:
// compare processor times).
//
// Aims: the engine within 1.15 times raw SQLite doing posting's file work at every size; its growth
// from 1 to 4 times the set at most 4.2 times.
//
//     bench_posting [--rounds N] [--only engine|raw-posting] [--without-checks] MAKE_LEDGER_PY [FACTOR...]
//
// Factors 1 2 4 when none are given. --only measures one part at each size (the engine, or raw
// SQLite doing posting's file work), for counting its instructions apart from the loading around
// it; --without-checks posts with the checks at a unit's commit off (the connection hands no row
// changes to them), to weigh what the checks cost. Under callgrind one round, so that one child
// process (callgrind.out.<its pid>) holds the count, e.g.
//
//     valgrind --tool=callgrind --collect-atstart=no --toggle-collect='qrv::postBatches*'
//         bench_posting --rounds 1 --only engine MAKE_LEDGER_PY 1
//     valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*postRawly*'
//         bench_posting --rounds 1 --only raw-posting MAKE_LEDGER_PY 1
//
// Build with -DCMAKE_BUILD_TYPE=Release.

#include <sqlite3.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ledger_loader/ledger_loader.h"
#include "runtime/records/database.h"
#include "runtime/records/page_cache.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr std::initializer_list<const char*> kPostedTables = {"GLTGRPP", "GLTRANS", "GLBAL"};
constexpr std::initializer_list<const char*> kPostingTables = {"GLTGRPP", "GLTRANS", "GLBAL", "GLTRANSGROUP",
                                                               "GLTRANSB"};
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

// The company's database, read only, and a new database with `tables` as the company has them (their
// indexes too), set as posting sets its own: write-ahead log, full sync, the cache given and the
// memory map every connection has.
struct RawDatabases {
    sqlite3* source = nullptr;
    sqlite3* db = nullptr;

    RawDatabases(const std::string& companyPath, const std::string& path, int64_t cacheBytes,
                 std::initializer_list<const char*> tables) {
        try {
            if (sqlite3_open_v2(companyPath.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
                throw std::runtime_error("cannot open " + companyPath);
            if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
            exec(db, "PRAGMA journal_mode=WAL");
            exec(db, "PRAGMA synchronous=FULL");
            exec(db, "PRAGMA cache_size=-" + std::to_string(cacheBytes / 1024));
            exec(db, "PRAGMA mmap_size=" + std::to_string(qrv::kMappedBytes));
            for (const char* table : tables)
                for (const std::string& sql : schemaOf(source, table)) exec(db, sql);
        } catch (...) {
            close();
            throw;
        }
    }
    ~RawDatabases() { close(); }
    void close() {
        sqlite3_close(db);
        sqlite3_close(source);
        db = source = nullptr;
    }
    RawDatabases(const RawDatabases&) = delete;
    RawDatabases& operator=(const RawDatabases&) = delete;
};

void stepDone(sqlite3* db, sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(s);
}

// An insert of every column of `table`, in the table's order.
std::string insertInto(sqlite3* db, const char* table) {
    sqlite3_stmt* s = prepare(db, std::string("SELECT * FROM \"") + table + "\"");
    std::string sql = std::string("INSERT INTO \"") + table + "\" VALUES (";
    for (int c = 0; c < sqlite3_column_count(s); ++c) sql += c ? ",?" : "?";
    sqlite3_finalize(s);
    return sql + ")";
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
    const RawDatabases raw(companyPath, path, cacheBytes, kPostedTables);
    sqlite3* const source = raw.source;
    sqlite3* const db = raw.db;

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
        if (table != name) {
            sqlite3_finalize(insert);
            table = name;
            insert = prepare(db, insertInto(db, name));
        }
        for (int c = 0; c < sqlite3_column_count(rows); ++c)
            sqlite3_bind_value(insert, c + 1, sqlite3_column_value(rows, c));
        stepDone(db, insert);
    });
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    Measure m{since(start) - readElapsed, qrvbench::processorSeconds() - processorStart - readProcessor,
              qrvbench::peakMemoryKiB(), qrvbench::peakMemoryKiB() - resident};
    if (readSum < 0) std::printf("?");  // keeps the read pass
    return m;
}

// How a row of one table fills a row of another: for each column of the target, the source column
// of the same name (letter case aside), or its default when the source has none; the row number is
// left to the target.
struct ColumnMap {
    static constexpr int kDefault = -1;  // the source has no such column
    static constexpr int kRowNumber = -2;  // the target numbers the row itself
    std::vector<int> source;  // a source column, or one of the above
    std::vector<bool> text;  // the target column holds text
    int sourceRowNumber = -1;  // the source's row-number column
};

ColumnMap mapColumns(sqlite3* fromDb, const std::string& from, sqlite3* toDb, const std::string& to) {
    const auto namesOf = [&](sqlite3* db, const std::string& table, std::vector<std::string>& names,
                             std::vector<bool>* text) {
        sqlite3_stmt* s = prepare(db, "SELECT * FROM " + table);
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            std::string name = sqlite3_column_name(s, c);
            for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
            names.push_back(name);
            if (text) text->push_back(std::string(sqlite3_column_decltype(s, c)) == "TEXT");
        }
        sqlite3_finalize(s);
    };
    std::vector<std::string> sourceNames, targetNames;
    ColumnMap map;
    namesOf(fromDb, from, sourceNames, nullptr);
    namesOf(toDb, to, targetNames, &map.text);
    constexpr const char* kRowNumberColumn = "qrv_row";
    for (const std::string& name : targetNames) {
        const auto found = std::find(sourceNames.begin(), sourceNames.end(), name);
        map.source.push_back(name == kRowNumberColumn     ? ColumnMap::kRowNumber
                             : found == sourceNames.end() ? ColumnMap::kDefault
                                                          : int(found - sourceNames.begin()));
    }
    const auto row = std::find(sourceNames.begin(), sourceNames.end(), kRowNumberColumn);
    if (row == sourceNames.end()) throw std::runtime_error(from + " has no row-number column");
    map.sourceRowNumber = int(row - sourceNames.begin());
    return map;
}

// Binds the row a query is on to an insert through `map`.
void bindMapped(sqlite3_stmt* insert, const ColumnMap& map, sqlite3_stmt* row) {
    for (size_t c = 0; c < map.source.size(); ++c) {
        const int from = map.source[c];
        const int at = int(c) + 1;
        if (from >= 0) sqlite3_bind_value(insert, at, sqlite3_column_value(row, from));
        else if (from == ColumnMap::kRowNumber) sqlite3_bind_null(insert, at);
        else if (map.text[c]) sqlite3_bind_text(insert, at, "", 0, SQLITE_STATIC);
        else sqlite3_bind_int(insert, at, 0);
    }
}

// Steps through a query's rows, inserting each through `map` and keeping its row number in `rows`.
void postEach(sqlite3* db, sqlite3_stmt* query, sqlite3_stmt* insert, const ColumnMap& map,
              std::vector<int64_t>& rows) {
    rows.clear();
    while (sqlite3_step(query) == SQLITE_ROW) {
        bindMapped(insert, map, query);
        stepDone(db, insert);
        rows.push_back(sqlite3_column_int64(query, map.sourceRowNumber));
    }
    sqlite3_reset(query);
}

void deleteEach(sqlite3* db, sqlite3_stmt* drop, const std::vector<int64_t>& rows) {
    for (int64_t row : rows) {
        sqlite3_bind_int64(drop, 1, row);
        stepDone(db, drop);
    }
}

// Raw SQLite doing to the file what posting does: the unposted tables are first filled, untimed,
// with the company's posted entries and lines; then, in one transaction, the entries and their lines
// are read run by run through the entry number, each inserted as a posted entry or line and deleted
// from the unposted tables by its row number once the run is read, and the balance rows inserted.
// The timed part of rawPost: one transaction over the filled unposted tables. Kept out of line, so
// that a profiler can count it alone.
[[gnu::noinline]] void postRawly(sqlite3* source, sqlite3* db) {
    const ColumnMap entryMap = mapColumns(db, "GLTRANSGROUP", db, "GLTGRPP");
    const ColumnMap lineMap = mapColumns(db, "GLTRANSB", db, "GLTRANS");
    const ColumnMap balanceMap = mapColumns(source, "GLBAL", db, "GLBAL");
    exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* entriesOfRun =
        prepare(db, "SELECT * FROM GLTRANSGROUP WHERE GROUPID BETWEEN ?1 AND ?2 ORDER BY GROUPID");
    sqlite3_stmt* linesOfRun =
        prepare(db, "SELECT * FROM GLTRANSB WHERE GROUPID BETWEEN ?1 AND ?2 ORDER BY GROUPID, rowid");
    sqlite3_stmt* postEntry = prepare(db, insertInto(db, "GLTGRPP"));
    sqlite3_stmt* postLine = prepare(db, insertInto(db, "GLTRANS"));
    sqlite3_stmt* dropEntry = prepare(db, "DELETE FROM GLTRANSGROUP WHERE rowid = ?");
    sqlite3_stmt* dropLine = prepare(db, "DELETE FROM GLTRANSB WHERE rowid = ?");
    sqlite3_stmt* highest = prepare(db, "SELECT max(GROUPID) FROM GLTRANSGROUP");
    sqlite3_step(highest);
    const int64_t last = sqlite3_column_int64(highest, 0);
    sqlite3_finalize(highest);
    std::vector<int64_t> entries, lines;
    for (int64_t low = 0; low <= last; low += 256) {
        for (sqlite3_stmt* q : {entriesOfRun, linesOfRun}) {
            sqlite3_bind_int64(q, 1, low);
            sqlite3_bind_int64(q, 2, low + 255);
        }
        postEach(db, entriesOfRun, postEntry, entryMap, entries);
        postEach(db, linesOfRun, postLine, lineMap, lines);
        deleteEach(db, dropLine, lines);
        deleteEach(db, dropEntry, entries);
    }
    sqlite3_stmt* balances = prepare(source, "SELECT * FROM GLBAL ORDER BY rowid");
    sqlite3_stmt* postBalance = prepare(db, insertInto(db, "GLBAL"));
    postEach(db, balances, postBalance, balanceMap, lines);  // the balance rows stay: their numbers go unused
    for (sqlite3_stmt* s : {entriesOfRun, linesOfRun, postEntry, postLine, dropEntry, dropLine, balances, postBalance})
        sqlite3_finalize(s);
    exec(db, "COMMIT");
}

Measure rawPost(const std::string& companyPath, const std::string& path, int64_t cacheBytes) {
    const RawDatabases raw(companyPath, path, cacheBytes, kPostingTables);
    sqlite3* const source = raw.source;
    sqlite3* const db = raw.db;
    exec(db, "BEGIN");
    std::vector<int64_t> filled;  // their row numbers, not needed
    for (const auto& [from, to] : {std::pair{"GLTGRPP", "GLTRANSGROUP"}, std::pair{"GLTRANS", "GLTRANSB"}}) {
        sqlite3_stmt* rows = prepare(source, std::string("SELECT * FROM ") + from + " ORDER BY rowid");
        sqlite3_stmt* insert = prepare(db, insertInto(db, to));
        postEach(db, rows, insert, mapColumns(source, from, db, to), filled);
        sqlite3_finalize(insert);
        sqlite3_finalize(rows);
    }
    exec(db, "COMMIT");
    exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");

    qrvbench::resetPeakMemory();
    const long resident = qrvbench::residentKiB();
    const auto start = Clock::now();
    const double processorStart = qrvbench::processorSeconds();
    postRawly(source, db);
    return {since(start), qrvbench::processorSeconds() - processorStart, qrvbench::peakMemoryKiB(),
            qrvbench::peakMemoryKiB() - resident};
}

struct SizeResult {
    int factor = 0;
    int lines = 0;
    Measure engine, raw, rawPosting;
    double load = 0;  // the one-minute load average when the size was done
};

double loadAverage() {
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    return load[0];
}

// Which parts a size measures: all three, or one alone.
enum class Parts { All, Engine, RawPosting };

struct Options {
    Parts parts = Parts::All;
    bool withoutChecks = false;
    int rounds = 3;
    std::string makeLedger;
    std::vector<int> factors;
};

SizeResult measureSize(const Options& options, int factor, const fs::path& scratch) {
    const std::string& makeLedger = options.makeLedger;
    // each measurement on files of its own: a size comes again in each round
    const std::string tag = std::to_string(factor) + "-" + std::to_string(::getpid());
    const fs::path data = scratch / ("data-" + tag);
    const std::string command = "python3 '" + makeLedger + "' '" + data.string() + "' --entries " +
                                std::to_string(kDefaultEntries * factor) + " > /dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("make-ledger.py failed: " + command);
    const fs::path company = scratch / ("company-" + tag);
    fs::create_directories(company);
    qrv::setDataFolder(company.string());
    if (options.withoutChecks)
        sqlite3_preupdate_hook(qrv::Database::forStore(qrv::Store::Company).handle(), nullptr, nullptr);

    const qrvbench::LoadedLedger ledger = qrvbench::loadLedger(data);
    const std::string wrong = qrvbench::balancesDisagreeing(ledger);
    if (!wrong.empty()) throw std::runtime_error("the balances disagree with the files:\n" + wrong);
    SizeResult r;
    r.factor = factor;
    r.lines = ledger.lines;
    r.engine = {ledger.postingSeconds, ledger.postingProcessorSeconds, ledger.postingPeakKiB, ledger.postingGrowthKiB};
    // The cache the engine posts with, worked out from the posted database as the raw copy's is.
    const int64_t cache = qrv::pageCacheFor(qrv::Database::forStore(qrv::Store::Company));
    if (options.parts == Parts::All)
        r.raw = rawInsert(qrv::databasePath(qrv::Store::Company), (scratch / ("raw-" + tag)).string(), cache);
    if (options.parts != Parts::Engine)
        r.rawPosting =
            rawPost(qrv::databasePath(qrv::Store::Company), (scratch / ("raw-posting-" + tag)).string(), cache);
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

// The options, then the script and the factors; nullopt when the script is missing or a part unknown.
std::optional<Options> optionsOf(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--only" && i + 1 < argc) {
            const std::string part = argv[++i];
            if (part == "engine") options.parts = Parts::Engine;
            else if (part == "raw-posting") options.parts = Parts::RawPosting;
            else return std::nullopt;
        } else if (arg == "--rounds" && i + 1 < argc) {
            options.rounds = std::atoi(argv[++i]);
            if (options.rounds < 1) return std::nullopt;
        } else if (arg == "--without-checks") options.withoutChecks = true;
        else if (options.makeLedger.empty()) options.makeLedger = arg;
        else options.factors.push_back(std::atoi(arg.c_str()));
    }
    if (options.makeLedger.empty()) return std::nullopt;
    if (options.factors.empty()) options.factors = {1, 2, 4};
    return options;
}

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each figure of a size the median of its rounds; the load the highest seen.
SizeResult medianOfRounds(const std::vector<SizeResult>& rounds) {
    SizeResult m = rounds.front();
    auto median = [&](auto figure) {
        std::vector<double> values;
        for (const SizeResult& r : rounds) values.push_back(static_cast<double>(figure(r)));
        return medianOf(std::move(values));
    };
    for (Measure SizeResult::*part : {&SizeResult::engine, &SizeResult::raw, &SizeResult::rawPosting}) {
        (m.*part).elapsed = median([&](const SizeResult& r) { return (r.*part).elapsed; });
        (m.*part).processor = median([&](const SizeResult& r) { return (r.*part).processor; });
        (m.*part).peakKiB = static_cast<long>(median([&](const SizeResult& r) { return (r.*part).peakKiB; }));
        (m.*part).growthKiB = static_cast<long>(median([&](const SizeResult& r) { return (r.*part).growthKiB; }));
    }
    for (const SizeResult& r : rounds) m.load = std::max(m.load, r.load);
    return m;
}

// One size measured in a child process of its own, so that no round inherits the memory, page
// caches or open companies of the rounds before it.
SizeResult measureSizeApart(const Options& options, int factor, const fs::path& scratch) {
    std::fflush(stdout);
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("no pipe for a round");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("no process for a round");
    if (child == 0) {
        ::close(channel[0]);
        int status = 0;
        try {
            const SizeResult r = measureSize(options, factor, scratch);
            if (::write(channel[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) status = 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_posting: %s\n", e.what());
            status = 1;
        }
        std::fflush(stdout);
        ::_exit(status);
    }
    ::close(channel[1]);
    SizeResult r;
    const ssize_t got = ::read(channel[0], &r, sizeof r);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof r) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("a round at " + std::to_string(factor) + "x failed");
    return r;
}

// Every size in each round, the sizes taken in turn; the medians per size.
std::vector<SizeResult> measureRounds(const Options& options, const fs::path& scratch) {
    std::vector<std::vector<SizeResult>> rounds(options.factors.size());
    for (int round = 0; round < options.rounds; ++round)
        for (size_t i = 0; i < options.factors.size(); ++i)
            rounds[i].push_back(measureSizeApart(options, options.factors[i], scratch));
    std::vector<SizeResult> results;
    for (const std::vector<SizeResult>& size : rounds) results.push_back(medianOfRounds(size));
    return results;
}

void printOnePart(const std::vector<SizeResult>& results, Parts part) {
    std::printf("\n%-6s %8s | %s: s  processor s  peak MB | load\n", "size", "lines",
                part == Parts::Engine ? "engine" : "raw posting");
    for (const SizeResult& r : results) {
        const Measure& m = part == Parts::Engine ? r.engine : r.rawPosting;
        std::printf("%4dx  %8d | %7.2f %9.2f %8.0f    | %5.1f\n", r.factor, r.lines, m.elapsed, m.processor,
                    m.peakKiB / 1024.0, r.load);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = optionsOf(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: bench_posting [--rounds N] [--only engine|raw-posting] [--without-checks] MAKE_LEDGER_PY "
                     "[FACTOR...]\n");
        return 2;
    }
    std::string scratch = (fs::temp_directory_path() / "qrvbench-posting.XXXXXX").string();
    if (!::mkdtemp(scratch.data())) return 2;
    int rc = 0;
    try {
        printLoad();
        if (options->withoutChecks) std::printf("the checks at a unit's commit are off\n");
        const std::vector<SizeResult> results = measureRounds(*options, scratch);
        std::printf("\nmedians of %d round%s:\n", options->rounds, options->rounds == 1 ? "" : "s");
        if (options->parts != Parts::All) {
            printOnePart(results, options->parts);
            printLoad();
            fs::remove_all(scratch);
            return 0;
        }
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
        std::printf(
            "\nraw SQLite doing posting's work on the file (reading the unposted entries and lines by entry,\n"
            "inserting them as posted, deleting them from the unposted tables, inserting the balance rows):\n");
        std::printf("%-6s %8s | %-28s | %s\n", "size", "lines", "raw posting: s  processor s  peak MB",
                    "engine's ratio elapsed processor | raw posting / raw SQLite processor");
        for (const SizeResult& r : results)
            std::printf("%4dx  %8d | %7.2f %9.2f %8.0f         | %5.2f %5.2f                      | %5.2f\n", r.factor,
                        r.lines, r.rawPosting.elapsed, r.rawPosting.processor, r.rawPosting.peakKiB / 1024.0,
                        r.engine.elapsed / r.rawPosting.elapsed, r.engine.processor / r.rawPosting.processor,
                        r.rawPosting.processor / r.raw.processor);
        std::printf("memory added while posting (MB): engine");
        for (const SizeResult& r : results) std::printf(" %.0f", r.engine.growthKiB / 1024.0);
        std::printf(", raw SQLite");
        for (const SizeResult& r : results) std::printf(" %.0f", r.raw.growthKiB / 1024.0);
        std::printf(", raw posting");
        for (const SizeResult& r : results) std::printf(" %.0f", r.rawPosting.growthKiB / 1024.0);
        std::printf("\n");
        printLoad();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_posting: %s\n", e.what());
        rc = 1;
    }
    fs::remove_all(scratch);
    return rc;
}
