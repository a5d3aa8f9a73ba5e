/*
 * Opens SQLite databases and gives each thread a connection of its own to a path. A store becomes
 * a path from the two folder values, which all threads share under one mutex; the path is then
 * looked up in the thread's map and opened at first use. Changing a folder later leads to another
 * path and so to another connection, while the old one stays open until its thread ends.
 */
#include "runtime/database.h"

#include <mutex>

#include "runtime/in_use_marks.h"
#include "runtime/number_holds.h"
#include "runtime/sqlite_schema.h"

namespace qrv {
namespace {

std::mutex folderMutex;
std::string dataFolderValue, controlFolderValue;

std::string joinPath(std::string folder, const char* name) {
    while (folder.size() > 1 && folder.back() == ' ') folder.pop_back();
    // The loop above stops at one character, so a folder of spaces arrives here as a single space
    // and becomes "./", while "data  " gives "data/" and "/" stays as it is.
    if (folder.empty() || folder == " ") folder = ".";
    if (folder.back() != '/') folder += '/';
    return folder + name;
}

// Connections of the calling thread by path, closed when the thread ends.
std::unordered_map<std::string, std::unique_ptr<Database>>& threadDatabases() {
    thread_local std::unordered_map<std::string, std::unique_ptr<Database>> databases;
    return databases;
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
    // A constructor that throws leaves the map as it was, so the next call tries again.
    auto db = std::make_unique<Database>(path);
    Database& ref = *db;
    dbs.emplace(path, std::move(db));
    return ref;
}

Database::Database(const std::string& path) : path_(path) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // SQLite can hand out a connection even when opening fails; it is closed only after its
        // message was copied.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DatabaseError(rc, msg + ": " + path);
    }
    sqlite3_extended_result_codes(db_, 1);
    setBusyTimeout(kDefaultBusyMs);
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=OFF", "PRAGMA synchronous=FULL"}) {
        rc = sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr);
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
    } catch (...) {
        // The destructor does not run when a constructor throws, so statements prepared so far are
        // finalized here.
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

Database::~Database() {
    tables_.clear();
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

// The statement stays owned by the connection, and the same SQL gives the same one, so a caller
// must not finalize it or use it in two places at once.
sqlite3_stmt* Database::statement(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) throw DatabaseError(rc, lastMessage());
    statements_.emplace(sql, stmt);
    return stmt;
}

int Database::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

void Database::setBusyTimeout(int ms) { sqlite3_busy_timeout(db_, ms); }

TableHandle& Database::table(const RecordDesc& desc) {
    auto it = tables_.find(&desc);
    if (it != tables_.end()) return *it->second;
    const TableSchema& schema = TableSchema::of(desc);
    ensureTable(*this, schema);
    auto handle = std::make_unique<TableHandle>(*this, schema);
    TableHandle& ref = *handle;
    tables_.emplace(&desc, std::move(handle));
    return ref;
}

void Database::rolledBack() {
    for (auto& [name, version] : versions_) ++version;
    // A rollback also undoes tables created in the transaction, so the known ones are ensured
    // again.
    for (auto& [desc, handle] : tables_) ensureTable(*this, handle->schema);
}

}  // namespace qrv
