#pragma once
// The procedures the host has started from its menu, each on a thread of its own with the display
// it serves. The host joins them all before it shuts the module down.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "suite/procedure_registry.h"

namespace qrv {

class Display;

class RunningProcedures {
public:
    using FailureSink = std::function<void(const std::string& procedure, const std::string& what)>;

    explicit RunningProcedures(FailureSink onFailure = {}) : onFailure_(std::move(onFailure)) {}
    ~RunningProcedures() { joinAll(); }
    RunningProcedures(const RunningProcedures&) = delete;
    RunningProcedures& operator=(const RunningProcedures&) = delete;

    // Starts the exported procedure on a thread of its own whose windows and dialogs go to
    // `display` (nullptr: the program's display); `arguments`, when given, sets the arguments it
    // reads on that thread first. Throws UnknownProcedure.
    void start(std::string_view name, Display* display, std::function<void()> arguments = {});

    // Waits for every procedure started; one that ended with an exception is reported to the
    // failure sink (the others are still joined).
    void joinAll();

private:
    struct Run {
        std::string name;
        ProcedureThread thread;
    };
    std::mutex mutex_;
    std::vector<Run> runs_;
    FailureSink onFailure_;
};

}  // namespace qrv
