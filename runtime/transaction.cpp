/*
 * Holds a write transaction on every distinct database behind a list of files, or on none of them.
 * Both constructors go through begin(), which fills databases_; that list is what opened() tests
 * and what finish() walks for commit(), rollback() and the destructor. A thread-wide flag refuses
 * a second transaction, and error_ keeps the reason for a failure at either end.
 */
#include "runtime/transaction.h"

#include <algorithm>
#include <string_view>

#include "runtime/database.h"

namespace qrv {
namespace {
// Set once begin() holds its databases and cleared by finish(). It belongs to the thread, so a
// transaction has to be ended on the thread that began it.
thread_local bool threadInTransaction = false;

FileError driverError(Database& db, int rc, std::string file) {
    FileError e;
    e.code = FileErrorCode::DriverError;
    e.driverCode = std::to_string(rc);
    e.driverText = db.lastMessage();
    e.text = e.driverText;
    e.file = std::move(file);
    return e;
}
}  // namespace

bool inTransaction() { return threadInTransaction; }

Transaction::Transaction(std::initializer_list<const RecordDesc*> files, std::chrono::milliseconds timeout) {
    begin(std::vector<const RecordDesc*>(files), timeout);
}

Transaction::Transaction(const std::vector<const RecordDesc*>& files, std::chrono::milliseconds timeout) {
    begin(files, timeout);
}

Transaction::~Transaction() {
    if (opened()) rollback();
}

void Transaction::begin(const std::vector<const RecordDesc*>& files, std::chrono::milliseconds timeout) {
    if (threadInTransaction) {
        error_.code = FileErrorCode::DriverError;
        error_.text = error_.driverText = "a transaction is already open on this thread";
        error_.driverCode = "0";
        return;
    }
    std::string names;
    for (const RecordDesc* f : files) names += (names.empty() ? "" : ", ") + f->fileName();
    for (const RecordDesc* f : files) {
        Database* db = nullptr;
        try {
            db = &Database::forStore(f->store());
        } catch (const DatabaseError& e) {
            error_.code = FileErrorCode::DriverError;
            error_.driverCode = std::to_string(e.code);
            error_.text = error_.driverText = e.what();
            error_.file = names;
            break;
        }
        // Files may share a database, and SQLite refuses a BEGIN inside an open transaction, so
        // each database is begun once.
        if (std::find(databases_.begin(), databases_.end(), db) != databases_.end()) continue;
        // The caller's time-out covers the BEGIN alone. The default is put back before rc is
        // looked at, so a failed BEGIN restores it too.
        db->setBusyTimeout(int(timeout.count()));
        int rc = db->exec("BEGIN IMMEDIATE");
        db->setBusyTimeout(Database::kDefaultBusyMs);
        if (rc != SQLITE_OK) {
            error_ = driverError(*db, rc, names);
            break;
        }
        databases_.push_back(db);
    }
    if (error_.code) {
        // Not every database could be held: none is.
        for (Database* db : databases_) db->exec("ROLLBACK");
        databases_.clear();
        return;
    }
    // An empty file list reaches this point with no database held, so the flag stays false.
    threadInTransaction = opened();
}

int Transaction::finish(const char* sql) {
    if (!opened()) return 0;
    int result = 0;
    for (Database* db : databases_) {
        int rc = db->exec(sql);
        if (rc != SQLITE_OK) {
            // The first failure is the one reported. Its message is read before the ROLLBACK
            // below, which could replace it.
            if (!result) error_ = driverError(*db, rc, "");
            result = FileErrorCode::DriverError;
            // SQLite ends the transaction itself on some errors, so ROLLBACK is sent only while
            // one is still open.
            if (db->inTransaction()) db->exec("ROLLBACK");
        }
        // Rows read ahead may hold what was undone.
        if (rc != SQLITE_OK || std::string_view(sql) != "COMMIT") {
            try {
                db->rolledBack();
            } catch (const DatabaseError& e) {
                if (!result) {
                    error_.code = FileErrorCode::DriverError;
                    error_.driverCode = std::to_string(e.code);
                    error_.text = error_.driverText = e.what();
                }
                result = FileErrorCode::DriverError;
            }
        }
    }
    databases_.clear();
    threadInTransaction = false;
    return result;
}

int Transaction::commit() { return finish("COMMIT"); }

int Transaction::rollback() { return finish("ROLLBACK"); }

}  // namespace qrv
