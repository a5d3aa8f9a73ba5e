#pragma once
// The databases that hold the record files: one SQLite database per company, in the company's
// data folder ("company.sqlite"), and one in the control folder ("control.sqlite") for the
// installation-wide files. A record descriptor's store() says which one a file lives in.
//
// Each thread has its own connection to each database file, opened on first use. When the thread
// ends its connections are kept (a few, idle) for the next thread that opens the same file, so a
// report or a procedure started on a new thread does not open and prepare everything again. Connections run in WAL mode with foreign keys off and synchronous=FULL; a write
// outside a transaction waits up to Database::kDefaultBusyMs for the write lock. A connection reads
// its file through a memory map (runtime/records/page_cache.h). The write-ahead log is cut back to
// Database::kLogKeptBytes when a writer begins it again once it has been checked back into the
// database: a log that grew while a report held its reading does not keep its largest size.
//
// Rule for code that uses a connection directly: reset every statement before returning, so that
// no read stays open between calls (an open read would pin the thread's view of the database and
// keep a transaction from beginning).

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/records/database_error.h"
#include "runtime/records/record.h"
#include "runtime/records/statement_cache.h"

namespace qrv {

// The process-wide folders (the data dictionary's DATAPATH and CONTROLPATH). Changing a folder
// affects files opened afterwards; files already open keep their database.
void setDataFolder(std::string folder);
void setControlFolder(std::string folder);
std::string dataFolder();
std::string controlFolder();
// The database file of a store in its current folder ("." when the folder is blank).
std::string databasePath(Store store);

inline constexpr const char* kCompanyDatabaseName = "company.sqlite";
inline constexpr const char* kControlDatabaseName = "control.sqlite";

struct TableHandle;

class Database {
public:
    static constexpr int kDefaultBusyMs = 5000;
    // SQLite's own checkpoint comes at 1,000 pages of 4 KiB: a log of everyday commits never reaches it.
    static constexpr int64_t kLogKeptBytes = 4 * 1024 * 1024;

    // This thread's connection to the store's database in its current folder, or to a path.
    // Throws DatabaseError when the database cannot be opened.
    static Database& forStore(Store store);
    static Database& forPath(const std::string& path);

    explicit Database(const std::string& path);  // use forPath(): a connection belongs to one thread
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_; }
    const std::string& path() const { return path_; }

    // The connection's prepared statements (runtime/records/statement_cache.h). Both throw DatabaseError.
    // A statement prepared once and kept for the connection's life; the caller resets it after use.
    sqlite3_stmt* statement(const std::string& sql) { return statements_.fixed(db_, sql); }
    // A query run again and again with other values, kept prepared among the connection's recent
    // ones. Hold it in a TakenStatement, which resets it.
    sqlite3_stmt* recentStatement(const std::string& sql) { return statements_.recent(db_, sql); }
    // Runs SQL without results; returns SQLite's result code.
    int exec(const char* sql);
    std::string lastMessage() const { return sqlite3_errmsg(db_); }

    void setBusyTimeout(int ms);
    bool inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
    // Whether the connection holds a reading's one state (runtime/records/read_snapshot.h): nothing
    // is to be written through it meanwhile.
    bool readsSnapshot() const { return readsSnapshot_; }

    // The record layer's state of one table on this connection (statements, schema checked).
    // Throws DatabaseError when the table cannot be created or brought up to its descriptor.
    TableHandle& table(const RecordDesc& desc);

    // A counter per table that every write through the record layer raises, so readers that keep
    // rows ahead know to read again. Code that writes a table with its own SQL calls tableChanged().
    uint64_t* tableVersion(const std::string& table) { return &versions_[table]; }
    void tableChanged(const std::string& table) { ++versions_[table]; }
    // After a rollback: read-ahead rows may hold what was undone, and tables created inside the
    // transaction are gone; they are made again. Throws DatabaseError.
    void rolledBack();

    // Where the columns the unit checks watch (runtime/records/unit_check.h) stand in this connection's tables.
    struct WatchedColumns {
        int64_t schemaVersion = -1;  // of the database when they were last found
        std::vector<std::vector<int>> places;  // by watched table; empty while a table or column is missing
    };
    WatchedColumns& watchedColumns() { return watchedColumns_; }

private:
    friend class ReadSnapshot;

    std::string path_;
    sqlite3* db_ = nullptr;
    bool readsSnapshot_ = false;
    StatementCache statements_;
    std::unordered_map<std::string, uint64_t> versions_;
    std::unordered_map<const RecordDesc*, std::unique_ptr<TableHandle>> tables_;
    WatchedColumns watchedColumns_;
};

}  // namespace qrv
