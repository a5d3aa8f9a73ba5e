/*
 * Makes database and file writes fail on purpose and reads back what the database holds, so a test
 * can compare its contents before and after a failed save. Failures come in three ways: a fault
 * armed in the record layer that strikes a chosen write, a trigger that refuses matching writes,
 * and a limit on file size. The last two last as long as their objects; the armed fault is cleared
 * when failEachWriteOf returns.
 */
#include "support/write_faults.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>

#include "runtime/records/database.h"
#include "runtime/records/write_fault.h"

namespace qrvtest {
namespace {

constexpr int kMostWrites = 1000;

std::vector<std::string> contentsOf(const std::string& path) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    // A procedure's thread that just ended may still be closing its connection: wait for it.
    sqlite3_busy_timeout(db, 5000);
    std::vector<std::string> tables;
    sqlite3_stmt* list = nullptr;
    // Sorting by name keeps the table order the same between two readings, so their lists can be
    // compared directly.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    for (const std::string& table : tables) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &rows, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            std::string row = table + ":";
            for (int c = 0; c < sqlite3_column_count(rows); ++c) {
                // SQLite turns a number into text for this call, so it comes before
                // sqlite3_column_bytes, which then gives the length of that text.
                const void* bytes = sqlite3_column_blob(rows, c);
                row +=
                    " " + (bytes ? std::string(static_cast<const char*>(bytes), size_t(sqlite3_column_bytes(rows, c)))
                                 : std::string("NULL"));
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return out;
}

}  // namespace

std::vector<std::string> companyContents() { return contentsOf(qrv::databasePath(qrv::Store::Company)); }
std::vector<std::string> controlContents() { return contentsOf(qrv::databasePath(qrv::Store::Control)); }

// For a save of three writes, k = 0, 1 and 2 each strike and call afterFailure; at k = 3 the fault
// is still pending after the save, so the answer is 3.
int failEachWriteOf(const std::function<void()>& save, const std::function<void()>& afterFailure) {
    struct Disarm {
        ~Disarm() { qrv::failWriteAfter(-1); }  // also when an assertion ends the test early
    } disarm;
    for (int k = 0; k < kMostWrites; ++k) {
        SCOPED_TRACE(testing::Message() << "the write failing is number " << k + 1);
        qrv::failWriteAfter(k);
        save();
        if (qrv::writeFaultPending()) return k;
        afterFailure();
    }
    ADD_FAILURE() << "the save never ended";
    return kMostWrites;
}

namespace {

// Runs SQL on a connection of its own, as another program would; its failure fails the test.
void execOn(const std::string& database, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK) << database;
    sqlite3_busy_timeout(db, 10000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << "\n"
                                                                                  << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

}  // namespace

RefusedWrites::RefusedWrites(std::string database, const std::string& table, const std::string& operation,
                             const std::string& when)
    : database_(std::move(database)) {
    static std::atomic<int> made{0};
    // The running number lets several refusals live in one database at once.
    trigger_ = "refused_" + std::to_string(++made);
    // The trigger is stored in the schema, so it binds other connections too. ABORT undoes the
    // refused statement but leaves an open transaction for the writer to end.
    execOn(database_, "CREATE TRIGGER " + trigger_ + " BEFORE " + operation + " ON " + table + " WHEN " + when +
                          " BEGIN SELECT RAISE(ABORT, '" + kRefusedWrite + "'); END;");
}

// Dropping a table drops its triggers as well, hence IF EXISTS.
RefusedWrites::~RefusedWrites() { execOn(database_, "DROP TRIGGER IF EXISTS " + trigger_); }

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    // Ignored before the limit drops, because SIGXFSZ by default ends the process; the write then
    // fails with an error instead.
    signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before_;
    // Only the soft limit is lowered, since an unprivileged process could not raise a hard limit
    // again.
    small.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
}

// The limit is lifted before the signal's earlier handling returns, the reverse of the
// constructor's order.
FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signalBefore_);
}

}  // namespace qrvtest
