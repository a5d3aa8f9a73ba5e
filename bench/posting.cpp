// Posting the ledger that make-ledger.py writes (by default 100,000 entries, 200,000 lines, 200
// accounts, 24 periods) through the posting engine, against raw SQLite inserting the same posted
// entries, posted lines and balance rows with prepared statements into the same tables, in one
// run. Prints both times, elapsed and processor, their ratio and the load average (the machine may
// be shared: compare processor times); the aim is under 2 seconds and within 2 times raw SQLite.
//
//     python3 make-ledger.py /tmp/ledger-data
//     bench_posting /tmp/ledger-data      (build with -DCMAKE_BUILD_TYPE=Release)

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

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr const char* kPostedTables[] = {"GLTGRPP", "GLTRANS", "GLBAL"};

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

// One table as the posting left it: its schema (table and indexes) and its rows' values.
struct Table {
    std::string name;
    std::vector<std::string> schema;
    int columns = 0;
    std::vector<std::vector<sqlite3_value*>> rows;
    ~Table() {
        for (auto& row : rows)
            for (sqlite3_value* v : row) sqlite3_value_free(v);
    }
};

void readTable(sqlite3* db, Table& table) {
    sqlite3_stmt* schema = prepare(db, "SELECT sql FROM sqlite_schema WHERE tbl_name = ? AND sql IS NOT NULL ORDER BY type DESC");
    sqlite3_bind_text(schema, 1, table.name.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(schema) == SQLITE_ROW) table.schema.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(schema, 0)));
    sqlite3_finalize(schema);
    sqlite3_stmt* rows = prepare(db, "SELECT * FROM \"" + table.name + "\"");
    table.columns = sqlite3_column_count(rows);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        std::vector<sqlite3_value*> row;
        for (int c = 0; c < table.columns; ++c) row.push_back(sqlite3_value_dup(sqlite3_column_value(rows, c)));
        table.rows.push_back(std::move(row));
    }
    sqlite3_finalize(rows);
}

struct Timing {
    double elapsed = 0;
    double processor = 0;
};

// The time raw SQLite takes to insert the tables' rows into a new database set up as the company's.
Timing rawInsertTime(const std::vector<Table>& tables, const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
    exec(db, "PRAGMA journal_mode=WAL");
    exec(db, "PRAGMA synchronous=FULL");
    for (const Table& t : tables)
        for (const std::string& sql : t.schema) exec(db, sql);
    const auto start = Clock::now();
    const double processorStart = qrvbench::processorSeconds();
    exec(db, "BEGIN IMMEDIATE");
    for (const Table& t : tables) {
        std::string sql = "INSERT INTO \"" + t.name + "\" VALUES (";
        for (int c = 0; c < t.columns; ++c) sql += c ? ",?" : "?";
        sqlite3_stmt* insert = prepare(db, sql + ")");
        for (const auto& row : t.rows) {
            for (int c = 0; c < t.columns; ++c) sqlite3_bind_value(insert, c + 1, row[size_t(c)]);
            if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    exec(db, "COMMIT");
    const Timing time{since(start), qrvbench::processorSeconds() - processorStart};
    sqlite3_close(db);
    return time;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_posting CSV_FOLDER   (the folder make-ledger.py wrote)\n");
        return 2;
    }
    std::string scratch = (std::filesystem::temp_directory_path() / "qrvbench-posting.XXXXXX").string();
    if (!::mkdtemp(scratch.data())) return 2;
    const std::filesystem::path folder = scratch;
    int rc = 0;
    try {
        std::filesystem::create_directories(folder / "company");
        qrv::setDataFolder((folder / "company").string());
        const qrvbench::LoadedLedger ledger = qrvbench::loadLedger(argv[1]);
        const std::string wrong = qrvbench::balancesDisagreeing(ledger);
        if (!wrong.empty()) throw std::runtime_error("the balances disagree with the files:\n" + wrong);

        std::vector<Table> tables(std::size(kPostedTables));
        sqlite3* company = nullptr;
        sqlite3_open_v2(qrv::databasePath(qrv::Store::Company).c_str(), &company, SQLITE_OPEN_READONLY, nullptr);
        size_t rows = 0;
        for (size_t i = 0; i < tables.size(); ++i) {
            tables[i].name = kPostedTables[i];
            readTable(company, tables[i]);
            rows += tables[i].rows.size();
        }
        sqlite3_close(company);
        const Timing raw = rawInsertTime(tables, (folder / "raw.sqlite").string());
        double load[3] = {0, 0, 0};
        getloadavg(load, 3);

        std::printf("loaded %d accounts, %d periods, %d entries, %d lines (set-up %.3f s, unposted batches %.3f s)\n",
                    ledger.accounts, ledger.periods, ledger.entries, ledger.lines, ledger.setUpSeconds, ledger.batchSeconds);
        std::printf("                  elapsed  processor\n");
        std::printf("posting engine    %7.3f s  %7.3f s  (%d postings, %d lines)\n", ledger.postingSeconds,
                    ledger.postingProcessorSeconds, ledger.postings, ledger.lines);
        std::printf("raw SQLite        %7.3f s  %7.3f s  (%zu rows: posted entries, posted lines, balance rows)\n",
                    raw.elapsed, raw.processor, rows);
        std::printf("ratio             %7.2f x  %7.2f x\n", ledger.postingSeconds / raw.elapsed,
                    ledger.postingProcessorSeconds / raw.processor);
        std::printf("load average      %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_posting: %s\n", e.what());
        rc = 1;
    }
    std::filesystem::remove_all(folder);
    return rc;
}
