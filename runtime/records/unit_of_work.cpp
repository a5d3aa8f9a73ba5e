/*
 * Runs a piece of work inside a Transaction and turns each way it can end into a Result: not
 * begun, failed in the work, refused at commit, or done. The attempts and run() share
 * attemptWithin(), which begins, works and commits; provisionally() ends in a rollback instead. A
 * unit that cannot begin is told through the caller's function, the installed refusal or a plain
 * message.
 */
#include "runtime/records/unit_of_work.h"

#include <atomic>

#include "runtime/windows/display.h"
#include "runtime/records/file_error.h"

namespace qrv {
namespace {

std::atomic<UnitRefusal> installedRefusal{nullptr};

// Shows the refusal; false when no display serves the thread (the caller is told by the result).
bool refuse(const FileError& why, std::string_view step) {
    setLastFileError(why);
    if (!Display::currentOrNull()) return false;
    if (UnitRefusal refusal = installedRefusal.load()) refusal(why, step);
    else
        message(why.describe() + " attempting to begin the " + std::string(step) + " on " + why.file, {},
                Icon::Exclamation);
    return true;
}

}  // namespace

void setUnitRefusal(UnitRefusal refusal) { installedRefusal.store(refusal); }

UnitOfWork::UnitOfWork(std::initializer_list<const RecordDesc*> files, std::string step,
                       std::chrono::milliseconds timeout)
    : files_(files), step_(std::move(step)), timeout_(timeout) {}

UnitOfWork::UnitOfWork(std::vector<const RecordDesc*> files, std::string step, std::chrono::milliseconds timeout)
    : files_(std::move(files)), step_(std::move(step)), timeout_(timeout) {}

Result UnitOfWork::attempt(const Work& work) const { return attempt(work, {}); }

Result UnitOfWork::attempt(const Work& work, const std::function<void()>& tellRefusal) const {
    // Without leaveWhenHeld each path of attemptWithin() answers a Result, so the optional is
    // never empty here.
    return *attemptWithin(timeout_, false, work, tellRefusal);
}

std::optional<Result> UnitOfWork::attemptNow(const Work& work) const {
    // Inside another unit the work would be a part of it, made or undone with it, and would wait
    // as the outer unit waited: a caller's fault, refused where a test sees it.
    if (inTransaction()) return Result::failed(std::string(kAttemptNowInsideAUnit), step_);
    // With a time-out of 0 SQLite does not wait for the lock; a database held elsewhere gives
    // nullopt and no message.
    return attemptWithin(std::chrono::milliseconds{0}, true, work, {});
}

Result UnitOfWork::refusedToBegin(const FileError& why, const std::function<void()>& tellRefusal) const {
    Result refused = Result::failed(why.describe(), step_).withCode(why.code);
    if (tellRefusal) {
        // Set first, so that tellRefusal can read the thread's last file error.
        setLastFileError(why);
        tellRefusal();
        refused.markTold();
    } else if (refuse(why, step_)) {
        refused.markTold();
    }
    return refused;
}

std::optional<Result> UnitOfWork::attemptWithin(std::chrono::milliseconds timeout, bool leaveWhenHeld, const Work& work,
                                                const std::function<void()>& tellRefusal) const {
    // Its destructor rolls back if work() throws.
    Transaction unit(files_, timeout);
    if (!unit.opened()) {
        if (leaveWhenHeld && unit.error().heldByAnotherStation()) return std::nullopt;
        return refusedToBegin(unit.error(), tellRefusal);
    }
    Result done = work();
    if (done.failed()) {
        (void)unit.rollback();
        return done;
    }
    if (unit.commit() != 0) {
        // A unit check's refusal has its own title and text, so it goes ahead of the file error
        // commit() made from it.
        if (unit.refusal().failed()) return unit.refusal();
        return Result::failed(unit.error().describe(), "Committing").withCode(unit.error().code);
    }
    return done;
}

Result UnitOfWork::provisionally(const Work& work, const std::function<void()>& whileRefused) const {
    for (;;) {
        Transaction unit(files_, timeout_);
        if (!unit.opened()) {
            // Only a lock held by another station is tried again, each round waiting up to
            // timeout_. There is no limit on the rounds: whileRefused can end them only by
            // throwing.
            if (!unit.error().heldByAnotherStation()) return refusedToBegin(unit.error());
            setLastFileError(unit.error());
            if (whileRefused) whileRefused();
            continue;
        }
        Result done = work();
        if (unit.rollback() != 0)
            return Result::failed(unit.error().describe(), "Rolling back").withCode(unit.error().code);
        // What the work found is answered although its writes are gone.
        return done;
    }
}

Result UnitOfWork::run(const Work& work) const {
    Result done = attempt(work);
    done.report();
    return done;
}

}  // namespace qrv
