#include "statements/print_statement_set.h"

#include "reports/limits/limit_set_rules.h"
#include "suite/data/limits.h"
#include "suite/globals.h"
#include "suite/limit_ranges.h"
#include "suite/procedure_registry.h"

namespace qrv {

namespace {
void call(const char* procedure) {
    if (ProcedureRegistry::instance().contains(procedure)) ProcedureRegistry::instance().call(procedure);
}
}  // namespace

void printStatementSet() {
    const std::optional<uint32_t> id = limitIdFromText(REPORTFILTER.get().str());
    if (!id || !readLimitSet(*id, GLL)) return;
    if (GLL.TYPEE == 1) {
        call("PRINTGLFINSETUP");
    } else if (GLL.SELECTEDJOURNALS == 1) {
        call("PRINTTRENDSTATEMENT");
    } else {
        if (GLL.TYPEG != 0) call("GETOVERUNDERFIGURES");
        call("PRINTGLFINDEPTBUDGET");
    }
}

}  // namespace qrv
