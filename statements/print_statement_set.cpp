#include "statements/print_statement_set.h"

#include "reports/limits/limit_set_rules.h"
#include "suite/records/limits.h"
#include "suite/services/call_globals.h"
#include "statements/statement_procedures.h"
#include "suite/services/limit_ranges.h"

namespace qrv {

void printStatementSet() {
    const std::optional<uint32_t> id = limitIdFromText(REPORTFILTER.get().str());
    if (!id || !readLimitSet(*id, GLL)) return;
    if (GLL.TYPEE == 1) {
        PrintGLFinSetup();
    } else if (GLL.SELECTEDJOURNALS == 1) {
        PrintTrendStatement();
    } else {
        printFinancialStatements(GLL.TYPEG != 0);
    }
}

}  // namespace qrv
