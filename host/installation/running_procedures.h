#pragma once
// The procedures the host has started from its menu, each on a thread of its own with the display
// it serves. A procedure's thread is joined as soon as the procedure ends (a failure it ended with
// is reported then), so windows opened and closed all day cost nothing; at most kMostRunning run at
// once, and a start beyond that is refused with a message a user can act on. The host waits for
// them all before it tears its display down and shuts the module down.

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

    explicit RunningProcedures(FailureSink onFailure = {});
    ~RunningProcedures();
    RunningProcedures(const RunningProcedures&) = delete;
    RunningProcedures& operator=(const RunningProcedures&) = delete;

    // Starts the exported procedure on a thread of its own whose windows and dialogs go to
    // `display` (nullptr: the program's display); `arguments`, when given, sets the arguments it
    // reads on that thread first (it may throw StartDeclined). Throws UnknownProcedure, or TooManyProcedures when kMostRunning
    // are running.
    void start(std::string_view name, Display* display, std::function<void()> arguments = {});

    // The procedures started that have not ended yet.
    size_t running() const;
    // Waits until every procedure started has ended, at most `limit`; true when none runs.
    bool waitUntilAllEnded(std::chrono::milliseconds limit) const;
    // Waits for every procedure started and joins its thread; one that ended with an exception is
    // reported to the failure sink.
    void joinAll();

private:
    struct Run {
        std::string name;
        ProcedureThread thread;
        bool ended = false;
    };
    void reapEnded();
    void join(Run& run);

    FailureSink onFailure_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::list<Run> runs_;
    bool stopping_ = false;
    bool reaping_ = false;  // the reaper is joining runs it took out of runs_
    std::thread reaper_;  // joins the threads of procedures that ended
};

}  // namespace qrv
