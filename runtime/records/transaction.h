#pragma once
// Units of work: changes of many records, in one file or several, made all or not at all.
//
// The first transaction on a thread begins a write transaction (BEGIN IMMEDIATE) on each database
// its files live in, waiting up to the time-out for other stations' writes to end. When it cannot
// begin in that time it is not opened: opened() is false, error() (and the thread's last file
// error) says why, and the step must write nothing — it is refused with the framing error. Steps
// run their units through UnitOfWork (runtime/records/unit_of_work.h), which does all of this in one call.
// Only a write of a single record may go on outside a unit; it waits for the write lock on its own
// (Database::kDefaultBusyMs). No unit begins on a database the thread reads one state of
// (runtime/records/read_snapshot.h).
//
// A transaction begun while another is open on the same thread is part of the outer one: a
// savepoint of it. Its commit releases the savepoint; its rollback (or its destructor, when it was
// left open) undoes its writes and marks the whole unit failed. A write through the record layer
// that fails inside a unit marks it failed as well. The outer commit of a failed unit rolls back
// everything and answers the failure, so a helper's failure can never be committed by its caller.
//
//     qrv::Transaction t({&GLGROUPRecord::descriptor(), &GLGRPMEMRecord::descriptor()});
//     if (!t.opened()) ... refuse the step
//     ... writes; on a failure return (the destructor rolls back) ...
//     if (t.commit() != 0) ... nothing was written; t.error() says why
//
// Files that live in different databases are committed database by database.

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/records/file_error.h"
#include "runtime/records/record.h"
#include "runtime/values/result.h"

namespace qrv {

class Database;

class Transaction {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};  // changes of many records
    static constexpr std::chrono::milliseconds kReorderTimeout{1000};  // re-ordering list rows

    Transaction(std::initializer_list<const RecordDesc*> files, std::chrono::milliseconds timeout = kDefaultTimeout);
    Transaction(const std::vector<const RecordDesc*>& files, std::chrono::milliseconds timeout = kDefaultTimeout);
    ~Transaction();  // rolls back a transaction that was opened and not ended
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    [[nodiscard]] bool opened() const { return open_; }
    // 0 when the writes are kept (an inner transaction: kept as far as the outer one commits).
    // Otherwise the error code, with the error in error(), and nothing of the unit written: a unit
    // that was never opened, a unit marked failed (rolled back here), or a commit the database
    // refused (rolled back).
    [[nodiscard]] int commit();
    // Undoes the writes (an inner transaction: its own, and the unit is marked failed); 0 when done.
    int rollback();
    // Why the transaction was not opened, or why it did not end.
    const FileError& error() const { return error_; }
    // The failure of the unit check (runtime/records/unit_check.h) that refused the commit, if one did.
    const Result& refusal() const { return refusal_; }

private:
    void begin(const std::vector<const RecordDesc*>& files, std::chrono::milliseconds timeout);
    bool beginDatabases(const std::vector<const RecordDesc*>& files, std::chrono::milliseconds timeout,
                        const std::string& names);
    int finishOuter(bool keep);
    int finishInner(bool keep);

    bool open_ = false;
    bool outer_ = false;
    std::string savepoint_;
    std::vector<Database*> savepointDatabases_;
    FileError error_;
    Result refusal_;
};

// Whether this thread has a unit of work open.
bool inTransaction();

// ---- the record layer's side ----------------------------------------------------------------

// A write that failed: marks the thread's open unit failed (nothing outside a unit).
void unitWriteFailed(const FileError& error);
// The failure of this thread's open unit, or nullptr while it stands: a failed unit takes no more
// writes (the database may already have undone it, and a later write would stand alone).
const FileError* unitFailure();

// Told when the unit it wrote in ends; when the unit was rolled back it forgets what the unit wrote
// (a file manager takes back its current record as it stood before the unit's first write).
class UnitRollbackListener {
public:
    virtual void unitEnded(bool rolledBack) = 0;

protected:
    ~UnitRollbackListener() = default;
};
// Before a write: true when the listener has just been registered with this thread's open unit (it
// then keeps its state from before this write); false outside a unit or when it is registered already.
bool listenForUnitRollback(UnitRollbackListener* listener);
// A listener going away before its unit ends.
void stopListeningForUnitRollback(UnitRollbackListener* listener);

}  // namespace qrv
