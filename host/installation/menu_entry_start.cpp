/*
 * Starts a menu entry's procedure and does what the entry needs beforehand on that procedure's own
 * thread. The preparation travels as the `arguments` callback of RunningProcedures::start, which
 * runs it before the call, so a thrown StartDeclined keeps the procedure from being called.
 */
#include "host/installation/menu_entry_start.h"

#include "host/installation/designer_report_start.h"
#include "host/installation/sign_in_failures.h"
#include "runtime/windows/window_request.h"
#include "suite/services/call_globals.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/running_procedures.h"

namespace qrv {

namespace {

// The account list opened to select, with every account offered; true when one was chosen.
bool accountChosen() {
    REPORTFILTER.set(Str<3000>());
    globalRequest() = SelectRecord;
    ProcedureRegistry::instance().call("BROWSEGLMASTER");
    const bool chosen = globalResponse() == RequestCompleted;
    // Reset so that the procedure called next on this thread does not find the select request
    // still set.
    globalRequest() = NoRequest;
    return chosen;
}

}  // namespace

// Must cover the same cases as menuEntryPrepared, since startMenuEntry skips the preparation when
// this is false.
bool menuEntryAsksFirst(const MenuEntry& e) { return e.designerAction >= 0 || e.accountFirst; }

bool menuEntryPrepared(const MenuEntry& e) {
    if (e.designerAction >= 0) return setDesignerReportGlobals(e);
    if (e.accountFirst) return accountChosen();
    return true;
}

void startFromMenu(RunningProcedures& procedures, std::string_view procedure, Display* display,
                   std::function<void()> arguments) {
    procedures.start(procedure, display, [arguments = std::move(arguments)] {
        tellWhatTheSignInLeft();
        if (arguments) arguments();
    });
}

void startMenuEntry(RunningProcedures& procedures, const MenuEntry& e, Display* display) {
    if (!menuEntryAsksFirst(e)) return startFromMenu(procedures, e.procedure, display);
    // The entry is copied, as the callback runs on another thread and may outlast the caller's
    // reference.
    startFromMenu(procedures, e.procedure, display, [e] {
        if (!menuEntryPrepared(e)) throw StartDeclined();
    });
}

}  // namespace qrv
