#pragma once
// A change of many records made as one: every step that writes more than one record runs its
// writes through a UnitOfWork, which opens the unit (a Transaction on the files it names), refuses
// the step with the framing warning when the unit cannot begin in its time-out, runs the writes,
// commits only when they all succeeded and rolls everything back otherwise, and reports the
// failure — in one call.
//
//     qrv::Result r = qrv::UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor()},
//                                     "Delete")
//                         .run([&]() -> qrv::Result {
//                             if (qrv::Result lines = removeGroupLines(id); lines.failed()) return lines;
//                             return group.file().deleted("Deleting GLTransGroup");
//                         });
//     if (r.failed()) return;   // the user has been told; nothing of the unit was written
//
// run() shows a failure to the user (once: a failure the writes made with Result::told() is not shown again);
// attempt() leaves showing it to the caller, for a step that tells its failure in its own words;
// provisionally() writes only to read what it wrote, and keeps nothing.
// attemptNow() is for a write that must never keep the user waiting for another station (tidying at
// a sign-in, a report's own write, what a window makes as it opens): it begins only when no other
// station holds the write lock, and otherwise runs and shows nothing and answers std::nullopt, so
// that the change is made later from what is stored.
// Otherwise the refusal of a unit that could not begin is always shown, with the unit's `step` as the kind of
// change ("Insert", "Change", "Delete", "Save"): "Transaction Framing Error ... attempting to frame
// the delete transaction on GLTRANSGROUP, GLTRANSB"; its result wasTold(). A thread no display
// serves (a batch run, a benchmark) is shown nothing: its caller has the result.
//
// A unit run inside another on the same thread is a part of it (runtime/records/transaction.h): its
// failure fails the whole unit, which then writes nothing.

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/result.h"
#include "runtime/records/transaction.h"

namespace qrv {

// The failure attemptNow() answers when it is called inside an open unit.
inline constexpr std::string_view kAttemptNowInsideAUnit =
    "A write that must not wait was begun inside another unit of work, which would hold it.";

class UnitOfWork {
public:
    using Work = std::function<Result()>;

    UnitOfWork(std::initializer_list<const RecordDesc*> files, std::string step,
               std::chrono::milliseconds timeout = Transaction::kDefaultTimeout);
    UnitOfWork(std::vector<const RecordDesc*> files, std::string step,
               std::chrono::milliseconds timeout = Transaction::kDefaultTimeout);

    // Runs `work` as one unit; a failure (refused, failed writes, a refused commit) is shown.
    Result run(const Work& work) const;
    // As run(), but a failure of the writes or the commit is only returned.
    Result attempt(const Work& work) const;
    // As attempt(), but a unit that cannot begin is refused in the caller's words: `tellRefusal`
    // shows them in place of the framing warning (the result wasTold()).
    Result attempt(const Work& work, const std::function<void()>& tellRefusal) const;
    // A provisional write: runs `work` as one unit, so that what it reads sees what it wrote, then
    // rolls everything back, whatever `work` answered. While another station's write keeps the unit
    // from beginning in its time-out, `whileRefused` is called (the caller tells the user) and the
    // unit is tried again; that refusal is not shown. Anything else that keeps it from beginning (a
    // read-only or damaged file, a full disk, a failed unit it would be part of) ends it: refused
    // as run() refuses a unit (the result wasTold() where a display serves the thread), nothing run.
    // Answers the work's result, the refusal, or the failure of the rollback.
    Result provisionally(const Work& work, const std::function<void()>& whileRefused) const;
    // As attempt(), without waiting: std::nullopt, with nothing run or shown, while another station
    // holds the write lock of the unit's files. Only outside any other unit: inside one it runs
    // nothing and answers the failure kAttemptNowInsideAUnit.
    std::optional<Result> attemptNow(const Work& work) const;

private:
    // The refusal of a unit that could not begin, shown (or told by `tellRefusal`).
    Result refusedToBegin(const FileError& why, const std::function<void()>& tellRefusal = {}) const;
    // std::nullopt only when `leaveWhenHeld` and the unit could not begin for another station's lock.
    std::optional<Result> attemptWithin(std::chrono::milliseconds timeout, bool leaveWhenHeld, const Work& work,
                                        const std::function<void()>& tellRefusal) const;

    std::vector<const RecordDesc*> files_;
    std::string step_;
    std::chrono::milliseconds timeout_;
};

// How the program refuses a step whose unit could not begin: `why` is the database's reason (its
// `file` names the unit's files), `step` the kind of change. The program's frame installs the
// standard warning; without one the reason is shown as a plain message.
using UnitRefusal = void (*)(const FileError& why, std::string_view step);
void setUnitRefusal(UnitRefusal refusal);

}  // namespace qrv
