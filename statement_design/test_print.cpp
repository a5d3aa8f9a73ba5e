/*
 * Stores the window's fields, then calls the print list by its registered name, so this code needs
 * no link to it; if the name is not registered, a message is shown instead.
 */
#include "statement_design/test_print.h"

#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {
constexpr const char* kStatementPrintList = "BROWSEGLFINANCIALLIMITS";
}  // namespace

void testPrint(Window& window) {
    window.updateAll();
    const ProcedureRegistry& registry = ProcedureRegistry::instance();
    if (!registry.contains(kStatementPrintList)) {
        message("Financial statement printing is not installed.", "Test Print", Icon::Information);
        return;
    }
    registry.call(kStatementPrintList);
}

}  // namespace qrv
