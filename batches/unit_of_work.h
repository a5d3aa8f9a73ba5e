#pragma once
// A change of many records made as one, as every multi-record step of the batch desk and its forms
// runs: a unit of work (runtime/transaction.h) on the files the step writes. When it cannot begin,
// the step is refused with the framing error and nothing is written. The first write that fails
// shows the runtime's error text followed by what was being done (" Saving GLTransGroup") and fails
// the unit; the step stops, and finish() rolls every write back. Only a unit whose writes all
// succeeded is committed.
//
//     UnitOfWork unit({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor()}, "Delete");
//     if (!unit.began()) return;
//     if (!unit.check(line.file().tryDeleteRecord(), " Deleting GLTransB")) return;   // rolled back
//     if (!unit.finish()) return;

#include <chrono>
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/transaction.h"

namespace qrv {

// What a write (or a run of writes) came to: 0 when done, else the status of the write that failed
// and what was being done (" Deleting GLTransB"); the thread's last file error says why.
struct WriteOutcome {
    int status = 0;
    std::string_view doing;
    bool ok() const { return status == 0; }
};

class UnitOfWork {
public:
    // `step` names the step in the framing message ("Delete": "... the delete transaction on GLTransB").
    UnitOfWork(std::initializer_list<const RecordDesc*> files, std::string step,
               std::chrono::milliseconds timeout = Transaction::kDefaultTimeout);
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    bool began() const { return began_; }
    // Whether a write succeeded (status 0); a failure is shown once and fails the unit.
    [[nodiscard]] bool check(int status, std::string_view doing);
    [[nodiscard]] bool check(const WriteOutcome& outcome) { return check(outcome.status, outcome.doing); }
    // Fails the unit without a message (the step told the user why).
    void abandon() { failed_ = true; }
    bool failed() const { return failed_; }
    // Commits when every write succeeded, rolls back otherwise; true when committed.
    [[nodiscard]] bool finish();

private:
    Transaction transaction_;
    bool began_ = false;
    bool failed_ = false;
    bool finished_ = false;
};

}  // namespace qrv
