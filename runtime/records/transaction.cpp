/*
 * Groups a thread's writes into one unit of SQLite transactions, with nested transactions as
 * savepoints inside it. The outermost Transaction resets the thread-local unit and begins a write
 * transaction on each database it needs; an inner one adds the databases still lacking, then sets
 * a savepoint on each one held. Failures gather in the unit, so the outer commit turns into a
 * rollback once a part has failed. Transactions must end on their own thread, innermost first,
 * because depth and databases are shared there.
 */
#include "runtime/records/transaction.h"

#include <algorithm>

#include "runtime/records/database.h"
#include "runtime/records/read_snapshot.h"
#include "runtime/records/unit_check.h"

namespace qrv {
namespace {

// This thread's unit of work: the databases it began, how deep its transactions are, and whether a
// part of it failed.
struct Unit {
    // In the order they were begun, which is also the order they are committed in.
    std::vector<Database*> databases;
    int depth = 0;
    unsigned savepoints = 0;  // named so far, so that every savepoint has a name of its own
    bool failed = false;
    FileError failure;
    std::vector<UnitRollbackListener*> listeners;
};
thread_local Unit unit;

void markFailed(const FileError& e) {
    // The first failure stays, so the outer commit answers that one whatever fails after it.
    if (unit.depth == 0 || unit.failed) return;
    unit.failed = true;
    unit.failure = e;
    // commit() answers this code and 0 means kept, so a failure without a code is given one.
    if (!unit.failure.code) unit.failure.code = FileErrorCode::DriverError;
}

// After a rollback the rows a reader keeps ahead may hold what was undone.
void forgetReadAhead(Database& db, FileError& error) {
    try {
        db.rolledBack();
    } catch (const DatabaseError& e) {
        if (!error.code) error = driverFileError(e.code, e.what(), error.file, db.path());
    }
}

std::string namesOf(const std::vector<const RecordDesc*>& files) {
    std::string names;
    for (const RecordDesc* f : files) names += (names.empty() ? "" : ", ") + f->fileName();
    return names;
}

}  // namespace

bool inTransaction() { return unit.depth > 0; }

Transaction::Transaction(std::initializer_list<const RecordDesc*> files, std::chrono::milliseconds timeout) {
    begin(std::vector<const RecordDesc*>(files), timeout);
}

Transaction::Transaction(const std::vector<const RecordDesc*>& files, std::chrono::milliseconds timeout) {
    begin(files, timeout);
}

Transaction::~Transaction() {
    if (open_) rollback();
}

void Transaction::begin(const std::vector<const RecordDesc*>& files, std::chrono::milliseconds timeout) {
    const std::string names = namesOf(files);
    outer_ = unit.depth == 0;
    if (outer_) {
        unit = Unit{};
        endUnitChecks();
    }
    if (!outer_ && unit.failed) {
        // A failed unit takes no further part: it can only be rolled back.
        error_ = unit.failure;
    } else if (beginDatabases(files, timeout, names) && !outer_) {
        // The number only grows within a unit: a second inner transaction gets qrv_unit_2 even
        // after qrv_unit_1 was released. The savepoint goes on every database the unit holds, not
        // just those of `files`, so a rollback also undoes what this part wrote in the others.
        savepoint_ = "qrv_unit_" + std::to_string(++unit.savepoints);
        for (Database* db : unit.databases) {
            if (int rc = db->exec(("SAVEPOINT " + savepoint_).c_str()); rc != SQLITE_OK) {
                error_ = driverFileError(rc, db->lastMessage(), names, db->path());
                break;
            }
            // Listed only once its savepoint exists, so the clean-up below releases none that was
            // not made.
            savepointDatabases_.push_back(db);
        }
    }
    if (error_.code) {
        if (outer_) {
            for (Database* db : unit.databases) db->exec("ROLLBACK");  // not every database is held: none is
            unit.databases.clear();
        } else {
            // Databases this part added stay in the unit, their write transactions open, until the
            // outer transaction ends.
            for (Database* db : savepointDatabases_) db->exec(("RELEASE " + savepoint_).c_str());
            savepointDatabases_.clear();
            markFailed(error_);
        }
        setLastFileError(error_);
        return;
    }
    // Raised before unitNamesFiles(), which reaches openUnitCheck(), and that answers nullptr
    // while the depth is 0.
    ++unit.depth;
    open_ = true;
    unitNamesFiles(files);
}

// Begins a write transaction on each database of the files that the unit does not hold yet.
bool Transaction::beginDatabases(const std::vector<const RecordDesc*>& files, std::chrono::milliseconds timeout,
                                 const std::string& names) {
    for (const RecordDesc* f : files) {
        Database* db = nullptr;
        try {
            db = &Database::forStore(f->store());
        } catch (const DatabaseError& e) {
            error_ = driverFileError(e.code, e.what(), names, databasePath(f->store()));
            return false;
        }
        // Several files may share a database, and SQLite refuses a BEGIN inside a transaction.
        if (std::find(unit.databases.begin(), unit.databases.end(), db) != unit.databases.end()) continue;
        if (db->readsSnapshot()) {
            // BEGIN IMMEDIATE would fail, but only after taking the write lock for the reading.
            error_ = driverFileError(SQLITE_ERROR, std::string(kWriteWhileReadingSnapshot), names);
            return false;
        }
        // The time-out counts anew for each database: two of them at 5000 ms may wait about 10
        // seconds together.
        db->setBusyTimeout(int(timeout.count()));
        int rc = db->exec("BEGIN IMMEDIATE");
        db->setBusyTimeout(Database::kDefaultBusyMs);
        if (rc != SQLITE_OK) {
            error_ = driverFileError(rc, db->lastMessage(), names, db->path());
            return false;
        }
        // Listed before unitBegins() can throw, so the BEGIN just made is still rolled back: by
        // begin() for an outer transaction, at the unit's end for an inner one.
        unit.databases.push_back(db);
        try {
            unitBegins(*db);
        } catch (const DatabaseError& e) {
            error_ = driverFileError(e.code, e.what(), names, db->path());
            return false;
        }
    }
    return true;
}

int Transaction::finishInner(bool keep) {
    open_ = false;
    if (keep && unit.failed) keep = false;
    for (Database* db : savepointDatabases_) {
        if (!keep) {
            db->exec(("ROLLBACK TO " + savepoint_).c_str());
            forgetReadAhead(*db, error_);
        }
        // ROLLBACK TO leaves the savepoint itself standing, so the release follows either way.
        // Inside the outer BEGIN it commits nothing.
        db->exec(("RELEASE " + savepoint_).c_str());
    }
    savepointDatabases_.clear();
    if (!keep) {
        FileError undone = driverFileError(0, "a part of the change was undone", {});
        // In a unit that had already failed this changes nothing and error_ takes the earlier
        // failure; otherwise the rollback itself becomes the unit's failure.
        markFailed(unit.failed ? unit.failure : undone);
        error_ = unit.failure;
    }
    --unit.depth;
    return keep ? 0 : error_.code;
}

int Transaction::finishOuter(bool keep) {
    open_ = false;
    int result = 0;
    if (keep && unit.failed) {
        keep = false;
        error_ = unit.failure;
        result = error_.code;
    }
    if (keep) {
        // Runs while the write transactions are still open, so the checks read the unit's own
        // writes and a refusal can still roll them back.
        if (Result checked = runUnitChecks(); checked.failed()) {
            keep = false;
            error_ = driverFileError(0, checked.message(), {});
            error_.driverCode = "refused";
            refusal_ = std::move(checked);
            result = error_.code;
        }
    }
    for (Database* db : unit.databases) {
        int rc = SQLITE_OK;
        // Once one commit fails, result is no longer 0 and the databases after it are rolled back
        // instead.
        if (keep && result == 0) {
            rc = db->exec("COMMIT");
            if (rc != SQLITE_OK) {
                error_ = driverFileError(rc, db->lastMessage(), {}, db->path());
                result = FileErrorCode::DriverError;
            }
        }
        if (!keep || rc != SQLITE_OK || result != 0) {
            // SQLite ends the transaction by itself on some errors, and a ROLLBACK would then
            // fail.
            if (db->inTransaction()) db->exec("ROLLBACK");
            forgetReadAhead(*db, error_);
        }
    }
    const bool undone = !keep || result != 0;
    // Taken out, and the unit reset, before anyone is told: inside unitEnded() inTransaction() is
    // already false, and a listener that stops listening does not disturb the loop.
    std::vector<UnitRollbackListener*> listeners = std::move(unit.listeners);
    unit = Unit{};
    endUnitChecks();
    for (UnitRollbackListener* l : listeners) l->unitEnded(undone);
    return result;
}

int Transaction::commit() {
    if (!open_) return error_.code;
    return outer_ ? finishOuter(true) : finishInner(true);
}

int Transaction::rollback() {
    if (!open_) return 0;
    if (outer_) return finishOuter(false);
    // The code answered here is that of the failure just marked; a rollback that was asked for
    // counts as done, so it is dropped.
    finishInner(false);
    return 0;
}

void unitWriteFailed(const FileError& error) { markFailed(error); }

// Points into the thread's unit, whose contents are reset when it ends: copy the error to keep it
// longer.
const FileError* unitFailure() { return unit.depth > 0 && unit.failed ? &unit.failure : nullptr; }

bool listenForUnitRollback(UnitRollbackListener* listener) {
    if (unit.depth == 0) return false;
    if (std::find(unit.listeners.begin(), unit.listeners.end(), listener) != unit.listeners.end()) return false;
    unit.listeners.push_back(listener);
    return true;
}

void stopListeningForUnitRollback(UnitRollbackListener* listener) { std::erase(unit.listeners, listener); }

}  // namespace qrv
