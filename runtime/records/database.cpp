#include "runtime/records/database.h"

#include <unistd.h>

#include <chrono>
#include <mutex>
#include <vector>

#include "runtime/records/in_use_marks.h"
#include "runtime/records/number_holds.h"
#include "runtime/records/page_cache.h"
#include "runtime/records/sqlite_schema.h"
#include "runtime/records/unsaved_records.h"
#include "runtime/records/unit_check.h"

namespace qrv {
namespace {

std::mutex folderMutex;
std::string dataFolderValue, controlFolderValue;

std::string joinPath(std::string folder, const char* name) {
    while (folder.size() > 1 && folder.back() == ' ') folder.pop_back();
    if (folder.empty() || folder == " ") folder = ".";
    if (folder.back() != '/') folder += '/';
    return folder + name;
}

// Connections of threads that have ended, kept for the next thread that opens the same database:
// opening a connection and preparing its statements costs more than a short report. A connection
// kept is idle (no statement open, no transaction); only one thread uses it at a time. A child
// made by fork() never uses, nor closes, what its parent kept: a connection must not cross a fork.
class IdleConnections {
public:
    static constexpr size_t kKept = 8;

    ~IdleConnections() {
        std::lock_guard lock(mutex_);
        leaveTheParents();
    }

    std::unique_ptr<Database> take(const std::string& path) {
        std::lock_guard lock(mutex_);
        leaveTheParents();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if ((*it)->path() == path) {
                std::unique_ptr<Database> db = std::move(*it);
                kept_.erase(it);
                return db;
            }
        return nullptr;
    }

    void giveBack(std::unique_ptr<Database> db) {
        if (db->inTransaction()) return;  // left open by a thread that ended abnormally: closed
        db->setBusyTimeout(Database::kDefaultBusyMs);
        std::lock_guard lock(mutex_);
        leaveTheParents();
        kept_.push_back(std::move(db));
        if (kept_.size() > kKept) kept_.erase(kept_.begin());
    }

private:
    // In a child of fork(): the connections kept are the parent's, left as they are.
    void leaveTheParents() {
        if (owner_ == ::getpid()) return;
        static auto* parents = new std::vector<Database*>;  // never closed, never freed
        for (std::unique_ptr<Database>& db : kept_) parents->push_back(db.release());
        kept_.clear();
        owner_ = ::getpid();
    }

    std::mutex mutex_;
    pid_t owner_ = ::getpid();
    std::vector<std::unique_ptr<Database>> kept_;  // oldest first
};

IdleConnections& idleConnections() {
    static IdleConnections idle;
    return idle;
}

// Connections of the calling thread by path; when the thread ends they are kept for the next one.
struct ThreadDatabases {
    std::unordered_map<std::string, std::unique_ptr<Database>> byPath;
    ~ThreadDatabases() {
        for (auto& [path, db] : byPath) idleConnections().giveBack(std::move(db));
    }
};

std::unordered_map<std::string, std::unique_ptr<Database>>& threadDatabases() {
    idleConnections();  // made before any thread's connections, so it outlives them all
    thread_local ThreadDatabases databases;
    return databases.byPath;
}

// Runs a statement that may begin as a read and go on to write: switching a new database to WAL
// reads its header and then writes it. SQLite does not wait for a busy database when a read turns
// into a write (the busy time-out applies only to a transaction begun as a writer), so another
// station making the same database at the same moment is waited for here, as long as the busy
// time-out would.
int execWaitingForWriters(sqlite3* db, const char* sql) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Database::kDefaultBusyMs);
    int rc;
    while (((rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr)) & 0xff) == SQLITE_BUSY &&
           std::chrono::steady_clock::now() < deadline)
        sqlite3_sleep(5);
    return rc;
}

}  // namespace

void setDataFolder(std::string folder) {
    std::lock_guard lock(folderMutex);
    dataFolderValue = std::move(folder);
}

void setControlFolder(std::string folder) {
    std::lock_guard lock(folderMutex);
    controlFolderValue = std::move(folder);
}

std::string dataFolder() {
    std::lock_guard lock(folderMutex);
    return dataFolderValue;
}

std::string controlFolder() {
    std::lock_guard lock(folderMutex);
    return controlFolderValue;
}

std::string databasePath(Store store) {
    return store == Store::Control ? joinPath(controlFolder(), kControlDatabaseName)
                                   : joinPath(dataFolder(), kCompanyDatabaseName);
}

Database& Database::forStore(Store store) { return forPath(databasePath(store)); }

Database& Database::forPath(const std::string& path) {
    auto& dbs = threadDatabases();
    auto it = dbs.find(path);
    if (it != dbs.end()) return *it->second;
    std::unique_ptr<Database> db = idleConnections().take(path);
    if (!db) db = std::make_unique<Database>(path);
    Database& ref = *db;
    dbs.emplace(path, std::move(db));
    return ref;
}

Database::Database(const std::string& path) : path_(path) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DatabaseError(rc, msg + ": " + path);
    }
    sqlite3_extended_result_codes(db_, 1);
    setBusyTimeout(kDefaultBusyMs);
    const std::string mapped = "PRAGMA mmap_size=" + std::to_string(kMappedBytes);
    const std::string logKept = "PRAGMA journal_size_limit=" + std::to_string(kLogKeptBytes);
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=OFF", "PRAGMA synchronous=FULL",
                               mapped.c_str(), logKept.c_str()}) {
        rc = execWaitingForWriters(db_, pragma);
        if (rc != SQLITE_OK) {
            std::string msg = sqlite3_errmsg(db_);
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw DatabaseError(rc, msg + ": " + path);
        }
    }
    try {
        prepareNumberHolds(*this);
        prepareInUseMarks(*this);
        prepareUnsavedRecords(*this);
        watchUnitChanges(*this);
    } catch (...) {
        statements_.clear();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

Database::~Database() {
    tables_.clear();
    statements_.clear();
    sqlite3_close_v2(db_);
}

int Database::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

void Database::setBusyTimeout(int ms) { sqlite3_busy_timeout(db_, ms); }

TableHandle& Database::table(const RecordDesc& desc) {
    auto it = tables_.find(&desc);
    if (it != tables_.end()) return *it->second;
    const TableSchema& schema = TableSchema::of(desc);
    ensureTable(*this, schema);
    tableReady(*this, desc.fileName());
    auto handle = std::make_unique<TableHandle>(*this, schema);
    TableHandle& ref = *handle;
    tables_.emplace(&desc, std::move(handle));
    return ref;
}

void Database::rolledBack() {
    for (auto& [name, version] : versions_) ++version;
    for (auto& [desc, handle] : tables_) ensureTable(*this, handle->schema);
}

}  // namespace qrv
