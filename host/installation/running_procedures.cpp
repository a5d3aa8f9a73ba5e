/*
 * Runs procedures on threads of their own and collects them again. start() puts each thread in
 * runs_ under mutex_; joinAll() takes them out, waits for them and passes failures to the sink.
 */
#include "host/installation/running_procedures.h"

#include "runtime/display.h"
#include "runtime/text.h"

namespace qrv {

void RunningProcedures::start(std::string_view name, Display* display, std::function<void()> arguments) {
    std::string upperName = upper(name);
    // Checked on the caller's thread, so an unknown name is thrown to the caller before a thread
    // is made.
    if (!ProcedureRegistry::instance().contains(upperName)) throw UnknownProcedure(upperName);
    DisplayScope starter(display);   // the display hears of the new procedure from its start
    ProcedureThread thread([upperName, display, arguments = std::move(arguments)] {
        DisplayScope scope(display);
        if (arguments) arguments();
        ProcedureRegistry::instance().call(upperName);
    });
    std::lock_guard lock(mutex_);
    runs_.push_back({upperName, std::move(thread)});
}

void RunningProcedures::joinAll() {
    std::vector<Run> runs;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but joined without it, so a start() during the wait does not
        // block on mutex_.
        runs.swap(runs_);
    }
    for (Run& r : runs) {
        try {
            // What a procedure threw comes out of join(); catching it for each run lets the
            // remaining threads still be joined.
            r.thread.join();
        } catch (const std::exception& e) {
            if (onFailure_) onFailure_(r.name, e.what());
        } catch (...) {
            if (onFailure_) onFailure_(r.name, "an unknown failure");
        }
    }
}

}  // namespace qrv
