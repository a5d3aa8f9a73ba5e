#pragma once
// Transactions: changes of many records, in one file or several, made as one.
//
// A transaction on a list of files begins a write transaction (BEGIN IMMEDIATE) on each database
// those files live in, waiting up to the time-out for other stations' writes to end. When it
// cannot begin in that time the step runs without one: each write then stands alone and waits
// for the write lock on its own (Database::kDefaultBusyMs). Only a transaction that began is
// committed or rolled back; commit() and rollback() of one that did not begin do nothing and
// answer 0.
//
// One transaction per thread at a time; a second one on the same thread does not begin.
//
//     qrv::Transaction t({&GLGROUPRecord::descriptor()}, qrv::Transaction::kDefaultTimeout);
//     ... writes ...
//     t.commit();              // when it began; the destructor rolls back one left open
//
// Files that live in different databases are committed database by database.

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/file_error.h"
#include "runtime/record.h"

namespace qrv {

class Database;

class Transaction {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};   // changes of many records
    static constexpr std::chrono::milliseconds kReorderTimeout{1000};   // re-ordering list rows

    Transaction(std::initializer_list<const RecordDesc*> files,
                std::chrono::milliseconds timeout = kDefaultTimeout);
    Transaction(const std::vector<const RecordDesc*>& files, std::chrono::milliseconds timeout = kDefaultTimeout);
    ~Transaction();   // rolls back a transaction that began and was not ended
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool opened() const { return !databases_.empty(); }
    // 0 when done (or nothing began); otherwise 90 with the error in error(), and the transaction
    // rolled back.
    int commit();
    int rollback();
    // Why the transaction did not begin, or why it did not end.
    const FileError& error() const { return error_; }

private:
    void begin(const std::vector<const RecordDesc*>& files, std::chrono::milliseconds timeout);
    int finish(const char* sql);
    std::vector<Database*> databases_;
    FileError error_;
};

// Whether this thread has a transaction open.
bool inTransaction();

}  // namespace qrv
