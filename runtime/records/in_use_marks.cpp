/*
 * Ties a row of qrv_in_use to the lifetime of an InUseMark: the constructor inserts it and keeps
 * its id, the destructor deletes it by that id. A database failure never leaves the constructor as
 * a DatabaseError; it leaves id_ at 0 and the reason in error_, so callers must test held().
 */
#include "runtime/records/in_use_marks.h"

#include <utility>

#include "runtime/records/database.h"
#include "runtime/records/number_holds.h"

namespace qrv {
namespace {

constexpr const char* kInUseCreateSql =
    "CREATE TABLE IF NOT EXISTS qrv_in_use (id INTEGER PRIMARY KEY, file TEXT NOT NULL, record TEXT NOT NULL, "
    "user TEXT NOT NULL, holder TEXT NOT NULL)";
constexpr const char* kInUseMarkSql = "INSERT INTO qrv_in_use (file, record, user, holder) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kInUseUnmarkSql = "DELETE FROM qrv_in_use WHERE id = ?1";
constexpr const char* kInUseOfFileSql = "SELECT record, user, holder FROM qrv_in_use WHERE file = ?1 ORDER BY id";

}  // namespace

InUseMark::InUseMark(Store store, std::string file, std::string record, std::string user) {
    try {
        Database& db = Database::forStore(store);
        // The destructor reopens by this path, so the delete goes to the database that took the
        // insert.
        databasePath_ = db.path();
        sqlite3_stmt* stmt = db.statement(kInUseMarkSql);
        bindHolderTableText(stmt, 1, file);
        bindHolderTableText(stmt, 2, record);
        bindHolderTableText(stmt, 3, user);
        bindHolderTableText(stmt, 4, thisHolder());
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        // The rowid belongs to the connection's latest insert, so it is read before anything else
        // can insert there.
        if (rc == SQLITE_DONE) id_ = sqlite3_last_insert_rowid(db.handle());
        else error_ = db.lastMessage();
    } catch (const DatabaseError& e) { error_ = e.what(); }
}

InUseMark::~InUseMark() {
    if (id_ == 0) return;
    try {
        Database& db = Database::forPath(databasePath_);
        sqlite3_stmt* stmt = db.statement(kInUseUnmarkSql);
        sqlite3_bind_int64(stmt, 1, id_);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    } catch (const DatabaseError&) {
        // A mark that stays counts only while this process runs.
    }
}

std::vector<RecordInUse> recordsInUse(Store store, std::string_view file) {
    std::vector<RecordInUse> marks;
    // Rows of ended processes may still be in the table, so they are filtered out here.
    for (HeldRecord& r : heldRecordsOf(store, kInUseOfFileSql, file))
        if (r.holderRuns) marks.push_back({std::move(r.record), std::move(r.user)});
    return marks;
}

void prepareInUseMarks(Database& db) { prepareHolderTable(db, kInUseCreateSql, "qrv_in_use"); }

}  // namespace qrv
