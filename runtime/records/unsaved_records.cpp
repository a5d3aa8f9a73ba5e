/*
 * Keeps the notes of unsaved records as rows of one SQLite table, keyed by file and record.
 * Writing and dropping a note share one helper, which binds the texts to a statement from the
 * store's connection, steps it and turns any database failure into a failed Result. Reading the
 * notes and creating the table throw DatabaseError instead. The table must exist before a note is
 * written or read, so prepareUnsavedRecords comes first.
 */
#include "runtime/records/unsaved_records.h"

#include "runtime/records/database.h"
#include "runtime/records/number_holds.h"
#include "runtime/records/transaction.h"

namespace qrv {
namespace {

constexpr const char* kUnsavedCreateSql =
    "CREATE TABLE IF NOT EXISTS qrv_unsaved (file TEXT NOT NULL, record TEXT NOT NULL, user TEXT NOT NULL, "
    "holder TEXT NOT NULL, PRIMARY KEY (file, record)) WITHOUT ROWID";
// Noting a record a second time replaces the user and holder of its first note, where a plain
// INSERT would fail on the primary key.
constexpr const char* kNoteSql =
    "INSERT OR REPLACE INTO qrv_unsaved (file, record, user, holder) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kForgetSql = "DELETE FROM qrv_unsaved WHERE file = ?1 AND record = ?2";
constexpr const char* kOfFileSql = "SELECT record, user, holder FROM qrv_unsaved WHERE file = ?1 ORDER BY record";

// A failed write of a note fails the thread's unit, as a failed record write does.
Result noteWriteFailed(Database& db, int rc, std::string_view file) {
    const FileError e = driverFileError(rc, db.lastMessage(), std::string(file), db.path());
    unitWriteFailed(e);
    return Result::failed(e.text + " (the unsaved-record notes of " + std::string(file) + ")");
}

// Runs a write of notes over (file, record[, user, holder]).
Result writeNote(Store store, const char* sql, std::string_view file, std::string_view record,
                 std::string_view user = {}) {
    try {
        Database& db = Database::forStore(store);
        sqlite3_stmt* stmt = db.statement(sql);
        bindHolderTableText(stmt, 1, file);
        bindHolderTableText(stmt, 2, record);
        // The insert takes four parameters and the delete two, so the statement itself tells
        // whether user and holder are to be bound.
        if (sqlite3_bind_parameter_count(stmt) > 2) {
            bindHolderTableText(stmt, 3, user);
            bindHolderTableText(stmt, 4, thisHolder());
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        // A delete that finds no row also ends with SQLITE_DONE, so dropping a missing note
        // succeeds.
        if (rc != SQLITE_DONE) return noteWriteFailed(db, rc, file);
        return {};
    } catch (const DatabaseError& e) { return Result::failed(e.what()); }
}

}  // namespace

Result noteUnsaved(Store store, std::string_view file, std::string_view record, std::string_view user) {
    return writeNote(store, kNoteSql, file, record, user);
}

Result forgetUnsaved(Store store, std::string_view file, std::string_view record) {
    return writeNote(store, kForgetSql, file, record);
}

std::vector<UnsavedRecord> unsavedRecords(Store store, std::string_view file) {
    return heldRecordsOf(store, kOfFileSql, file);
}

void prepareUnsavedRecords(Database& db) {
    if (int rc = db.exec(kUnsavedCreateSql); rc != SQLITE_OK)
        throw DatabaseError(rc, db.lastMessage() + ": " + db.path());
}

}  // namespace qrv
