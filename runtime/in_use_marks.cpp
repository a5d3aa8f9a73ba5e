/*
 * Records in the table qrv_in_use which user has which record open, one row for the life of each
 * InUseMark: the constructor inserts it and the destructor deletes it. Each row also names the
 * process that made it, and recordsInUse passes over rows whose process has ended.
 * prepareInUseMarks has to run on a database before the other statements can find the table.
 */
#include "runtime/in_use_marks.h"

#include <utility>

#include "runtime/database.h"
#include "runtime/number_holds.h"

namespace qrv {
namespace {

constexpr const char* kInUseCreateSql =
    "CREATE TABLE IF NOT EXISTS qrv_in_use (id INTEGER PRIMARY KEY, file TEXT NOT NULL, record TEXT NOT NULL, "
    "user TEXT NOT NULL, holder TEXT NOT NULL)";
constexpr const char* kInUseMarkSql = "INSERT INTO qrv_in_use (file, record, user, holder) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kInUseUnmarkSql = "DELETE FROM qrv_in_use WHERE id = ?1";
constexpr const char* kInUseOfFileSql = "SELECT record, user, holder FROM qrv_in_use WHERE file = ?1 ORDER BY id";

// SQLITE_TRANSIENT makes SQLite copy the text at once, so the view need not outlive the call.
void bindMarkText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string markColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

// Does not throw DatabaseError: a failure leaves its message in error_ and no row id, and the
// destructor then has nothing to delete.
InUseMark::InUseMark(Store store, std::string file, std::string record, std::string user) {
    try {
        Database& db = Database::forStore(store);
        databasePath_ = db.path();
        sqlite3_stmt* stmt = db.statement(kInUseMarkSql);
        bindMarkText(stmt, 1, file);
        bindMarkText(stmt, 2, record);
        bindMarkText(stmt, 3, user);
        bindMarkText(stmt, 4, thisHolder());
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc == SQLITE_DONE) id_ = sqlite3_last_insert_rowid(db.handle());
        else error_ = db.lastMessage();
    } catch (const DatabaseError& e) { error_ = e.what(); }
}

InUseMark::~InUseMark() {
    if (id_ == 0) return;
    try {
        // The id means something only in the database that gave it, so the row is sought by the
        // path kept at construction.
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
    Database& db = Database::forStore(store);
    sqlite3_stmt* stmt = db.statement(kInUseOfFileSql);
    bindMarkText(stmt, 1, file);
    std::vector<RecordInUse> marks;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        if (holderRuns(markColumnText(stmt, 2))) marks.push_back({markColumnText(stmt, 0), markColumnText(stmt, 1)});
    // Resetting ends the read before a throw can leave the function. rc keeps the code of the last
    // step, which tells a finished list from a failed one.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) throw DatabaseError(rc, db.lastMessage());
    return marks;
}

void prepareInUseMarks(Database& db) { prepareHolderTable(db, kInUseCreateSql, "qrv_in_use"); }

}  // namespace qrv
