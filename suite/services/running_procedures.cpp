/*
 * Runs procedures on threads of their own and collects them when they end. launch adds a Run to
 * the list and starts its thread, which marks the Run ended on its way out and signals changed_.
 * The reaper then takes ended runs out of the list and joins them, and a failure surfaces in that
 * join and goes to the sink. mutex_ guards the list and the flags. The reaper, joinAll and
 * waitUntilAllEnded wait on the same changed_ for different conditions, so it is signalled with
 * notify_all; waking a single waiter could wake the wrong one.
 */
#include "suite/services/running_procedures.h"

#include <iostream>

#include "runtime/windows/display.h"
#include "runtime/windows/headless_display.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

// Set by launch on the threads it starts and null elsewhere; ofThisThread falls back to the
// process's registry on null.
thread_local RunningProcedures* registryOfThisThread = nullptr;

void toStandardError(const std::string& name, const std::string& what) {
    std::cerr << name << " ended with a failure: " << what << "\n";
}

}  // namespace

// reaper_ is the last member declared, so its thread starts only after the mutex, the list and the
// flags it reads are constructed.
RunningProcedures::RunningProcedures(FailureSink onFailure)
    : onFailure_(onFailure ? std::move(onFailure) : FailureSink(toStandardError)), reaper_([this] { reapEnded(); }) {}

RunningProcedures::~RunningProcedures() {
    // The runs are joined before the reaper is told to stop, because once stopping_ is set it
    // returns without looking at the list.
    joinAll();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    reaper_.join();
}

RunningProcedures& RunningProcedures::ofProcess() {
    static RunningProcedures process;
    return process;
}

RunningProcedures& RunningProcedures::ofThisThread() {
    return registryOfThisThread ? *registryOfThisThread : ofProcess();
}

void RunningProcedures::start(std::string_view name, Display* display, std::function<void()> arguments) {
    std::string upperName = upper(name);
    // An unknown name is refused here on the caller's thread; `arguments` runs later, on the new
    // one.
    if (!ProcedureRegistry::instance().contains(upperName)) throw UnknownProcedure(upperName);
    launch(upperName, display, [upperName, arguments = std::move(arguments)] {
        try {
            if (arguments) arguments();
        } catch (const StartDeclined&) { return; }
        ProcedureRegistry::instance().call(upperName);
    });
}

void RunningProcedures::launch(std::string name, Display* display, Procedure procedure) {
    // Held until run.thread is assigned. A procedure that ends at once blocks in EndsRun until
    // then, so the reaper never finds an ended run whose thread is not stored yet.
    std::lock_guard lock(mutex_);
    if (notEnded() >= kMostRunning)
        throw TooManyProcedures(std::to_string(kMostRunning) +
                                " windows are running at once, as many as a session may: close one before opening "
                                "another.");
    // The new thread keeps a pointer to this Run. A std::list leaves its elements at their
    // addresses when others are added and when they are spliced or swapped into another list.
    Run& run = runs_.emplace_back();
    run.name = std::move(name);
    // The run is marked ended by its own thread whatever way the procedure ends; the reaper then
    // joins it.
    struct EndsRun {
        RunningProcedures* owner;
        Run* run;
        ~EndsRun() {
            {
                std::lock_guard lock(owner->mutex_);
                run->ended = true;
            }
            owner->changed_.notify_all();
        }
    };
    DisplayScope starter(display);  // the display hears of the new procedure from its start
    run.thread = ProcedureThread([this, display, procedure = std::move(procedure), runPtr = &run] {
        // Declared first and so destroyed last: the run is marked ended after the display scope is
        // gone, also when the procedure throws.
        EndsRun ends{this, runPtr};
        registryOfThisThread = this;
        DisplayScope scope(display);
        procedure();
    });
}

size_t RunningProcedures::notEnded() const {
    size_t n = 0;
    // Ended runs still waiting for the reaper are left out: three runs, one of them ended, give 2.
    for (const Run& r : runs_) n += !r.ended;
    return n;
}

size_t RunningProcedures::running() const {
    std::lock_guard lock(mutex_);
    return notEnded();
}

bool RunningProcedures::waitUntilAllEnded(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    // Ended does not mean joined: this can return true before the failure of an ended procedure
    // has been reported.
    return changed_.wait_for(lock, limit, [&] { return notEnded() == 0; });
}

void RunningProcedures::join(Run& run) {
    try {
        run.thread.join();
    } catch (const SessionAborted&) {
    } catch (const std::exception& e) { onFailure_(run.name, e.what()); } catch (...) {
        onFailure_(run.name, "an unknown failure");
    }
}

void RunningProcedures::reapEnded() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] {
            if (stopping_) return true;
            for (const Run& r : runs_)
                if (r.ended) return true;
            return false;
        });
        if (stopping_) return;
        // Moved to a local list so that the joins and the failure sink run without mutex_, and
        // other threads can start procedures meanwhile.
        std::list<Run> ended;
        for (auto it = runs_.begin(); it != runs_.end();) {
            // Taken before the splice, which moves the node into the other list; stepping on from
            // it afterwards would walk that list instead.
            auto next = std::next(it);
            if (it->ended) ended.splice(ended.end(), runs_, it);
            it = next;
        }
        reaping_ = true;
        lock.unlock();
        for (Run& r : ended) join(r);
        lock.lock();
        reaping_ = false;
        changed_.notify_all();
    }
}

void RunningProcedures::joinAll() {
    // A procedure being joined may start another meanwhile: joined in turn.
    for (;;) {
        std::list<Run> runs;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !reaping_; });  // threads the reaper is joining are done too
            runs.swap(runs_);
        }
        if (runs.empty()) return;
        for (Run& r : runs) join(r);
    }
}

void startOnItsOwnThread(std::string name, Procedure proc) {
    RunningProcedures::ofThisThread().launch(std::move(name), Display::currentOrNull(), std::move(proc));
}

}  // namespace qrv
