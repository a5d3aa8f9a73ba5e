#pragma once
// The procedures running on threads of their own: those the host starts from its menu, and those a
// procedure starts beside itself (startOnItsOwnThread), which join the registry of their starter. A
// procedure's thread is joined as soon as the procedure ends (a failure it ended with is reported
// then), so windows opened and closed all day cost nothing; at most kMostRunning run at once, and a
// start beyond that is refused with a message a user can act on. The host waits for them all before
// it tears its display down and shuts the module down.
//
// A procedure that no registry started (a script's, a test driver's) starts its own into the
// process's registry, which the module's end joins.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "suite/services/procedure_registry.h"

namespace qrv {

class Display;

// A start refused because the session runs as many procedures as it may.
class TooManyProcedures : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by a start's `arguments` when the user declined what they asked (cancelled a dialog): the
// procedure is not called and nothing is reported.
struct StartDeclined {};

class RunningProcedures {
public:
    static constexpr size_t kMostRunning = 32;
    using FailureSink = std::function<void(const std::string& procedure, const std::string& what)>;

    // `onFailure` hears of each procedure that ended with an exception; none: standard error. The end of
    // the display's session (SessionAborted) is no failure.
    explicit RunningProcedures(FailureSink onFailure = {});
    ~RunningProcedures();
    RunningProcedures(const RunningProcedures&) = delete;
    RunningProcedures& operator=(const RunningProcedures&) = delete;

    // The process's registry: the one of procedures that no registry started.
    static RunningProcedures& ofProcess();
    // The registry that runs the calling thread's procedure; the process's when none does.
    static RunningProcedures& ofThisThread();

    // Starts the exported procedure on a thread of its own whose windows and dialogs go to
    // `display` (nullptr: the program's display); `arguments`, when given, sets the arguments it
    // reads on that thread first (it may throw StartDeclined). Throws UnknownProcedure, or
    // TooManyProcedures when kMostRunning are running.
    void start(std::string_view name, Display* display, std::function<void()> arguments = {});
    // Starts `procedure` the same way, named `name` where its failure is reported.
    void launch(std::string name, Display* display, Procedure procedure);

    // The procedures started that have not ended yet.
    size_t running() const;
    // Waits until every procedure started has ended, at most `limit`; true when none runs.
    bool waitUntilAllEnded(std::chrono::milliseconds limit) const;
    // Waits for every procedure started, those they start meanwhile included, and joins its thread;
    // one that ended with an exception is reported to the failure sink.
    void joinAll();

private:
    struct Run {
        std::string name;
        ProcedureThread thread;
        bool ended = false;
    };
    void reapEnded();
    void join(Run& run);
    size_t notEnded() const;  // with mutex_ held

    FailureSink onFailure_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::list<Run> runs_;
    bool stopping_ = false;
    bool reaping_ = false;  // the reaper is joining runs it took out of runs_
    std::thread reaper_;  // joins the threads of procedures that ended
};

// Starts a procedure on a thread of its own, as the main program starts one from its menu: it shows
// its windows where the caller shows them, starts with a copy of the caller's procedure arguments,
// and the caller goes on at once without waiting for it. It runs in the caller's registry
// (RunningProcedures::ofThisThread), counted, joined and reported with the caller's other
// procedures; a failure also goes to its display (Display::procedureFailed). Throws
// TooManyProcedures when that registry runs as many as it may.
void startOnItsOwnThread(std::string name, Procedure proc);

}  // namespace qrv
