#include "runtime/in_use_marks.h"

#include <utility>

#include "runtime/database.h"
#include "runtime/number_holds.h"

namespace qrv {
namespace {

constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS qrv_in_use (id INTEGER PRIMARY KEY, file TEXT NOT NULL, record TEXT NOT NULL, "
    "user TEXT NOT NULL, holder TEXT NOT NULL)";
constexpr const char* kHoldersSql = "SELECT DISTINCT holder FROM qrv_in_use";
constexpr const char* kDropHolderSql = "DELETE FROM qrv_in_use WHERE holder = ?1";
constexpr const char* kMarkSql = "INSERT INTO qrv_in_use (file, record, user, holder) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kUnmarkSql = "DELETE FROM qrv_in_use WHERE id = ?1";
constexpr const char* kMarksOfFileSql = "SELECT record, user, holder FROM qrv_in_use WHERE file = ?1 ORDER BY id";

void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

InUseMark::InUseMark(Store store, std::string file, std::string record, std::string user) {
    try {
        Database& db = Database::forStore(store);
        databasePath_ = db.path();
        sqlite3_stmt* stmt = db.statement(kMarkSql);
        bindText(stmt, 1, file);
        bindText(stmt, 2, record);
        bindText(stmt, 3, user);
        bindText(stmt, 4, thisHolder());
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc == SQLITE_DONE) id_ = sqlite3_last_insert_rowid(db.handle());
        else error_ = db.lastMessage();
    } catch (const DatabaseError& e) {
        error_ = e.what();
    }
}

InUseMark::~InUseMark() {
    if (id_ == 0) return;
    try {
        Database& db = Database::forPath(databasePath_);
        sqlite3_stmt* stmt = db.statement(kUnmarkSql);
        sqlite3_bind_int64(stmt, 1, id_);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    } catch (const DatabaseError&) {
        // A mark that stays counts only while this process runs.
    }
}

std::vector<RecordInUse> recordsInUse(Store store, std::string_view file) {
    Database& db = Database::forStore(store);
    sqlite3_stmt* stmt = db.statement(kMarksOfFileSql);
    bindText(stmt, 1, file);
    std::vector<RecordInUse> marks;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        if (holderRuns(columnText(stmt, 2))) marks.push_back({columnText(stmt, 0), columnText(stmt, 1)});
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) throw DatabaseError(rc, db.lastMessage());
    return marks;
}

void prepareInUseMarks(Database& db) {
    if (int rc = db.exec(kCreateSql); rc != SQLITE_OK) throw DatabaseError(rc, db.lastMessage() + ": " + db.path());
    std::vector<std::string> ended;
    sqlite3_stmt* holders = db.statement(kHoldersSql);
    while (sqlite3_step(holders) == SQLITE_ROW) {
        std::string holder = columnText(holders, 0);
        if (!holderRuns(holder)) ended.push_back(std::move(holder));
    }
    sqlite3_reset(holders);
    // Tidying only: a mark of an ended process counts for nothing whether or not it is removed.
    sqlite3_stmt* drop = db.statement(kDropHolderSql);
    for (const std::string& holder : ended) {
        bindText(drop, 1, holder);
        sqlite3_step(drop);
        sqlite3_reset(drop);
    }
}

}  // namespace qrv
