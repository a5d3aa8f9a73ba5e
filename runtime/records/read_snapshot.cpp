#include "runtime/records/read_snapshot.h"

#include <sqlite3.h>

#include "runtime/records/database.h"

namespace qrv {

namespace {

// The read that fixes the transaction's state: the schema, on the database's first page.
bool firstRead(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &stmt, nullptr) != SQLITE_OK) return false;
    const bool read = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return read;
}

}  // namespace

ReadSnapshot::ReadSnapshot(Store store) {
    try {
        database_ = &Database::forStore(store);
    } catch (const DatabaseError&) { return; }
    connection_ = database_->handle();
    begin();
}

ReadSnapshot::ReadSnapshot(sqlite3* connection) : connection_(connection) { begin(); }

void ReadSnapshot::begin() {
    if (sqlite3_get_autocommit(connection_) == 0) return;  // a part of the transaction open already
    if (sqlite3_exec(connection_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    if (!firstRead(connection_)) {
        sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    began_ = true;
    if (database_) database_->readsSnapshot_ = true;
}

ReadSnapshot::~ReadSnapshot() {
    if (!began_) return;
    if (database_) database_->readsSnapshot_ = false;
    // A read has nothing to keep; a table first made inside the reading is kept.
    if (sqlite3_exec(connection_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!database_) return;
    try {
        database_->rolledBack();
    } catch (const DatabaseError&) {  // the next use of the table meets it again
    }
}

}  // namespace qrv
