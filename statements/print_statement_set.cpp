#include "statements/print_statement_set.h"

#include "reports/limits/limit_set_rules.h"
#include "runtime/records/local_record.h"
#include "suite/records/limits.h"
#include "suite/services/call_globals.h"
#include "statements/statement_procedures.h"
#include "suite/services/limit_ranges.h"

namespace qrv {

namespace {

// A highlighted set stored without an identifier prints the set the last print named in
// REPORTFILTER, or the next one on file after that number; with none, the buffer stays cleared
// with that number, which names no set.
void takeTheSetLastPrinted() {
    const uint32_t named = limitIdFromText(REPORTFILTER.get().str()).value_or(0);
    GLL = GLLIMITSRecord{};
    GLL.LimitID = named;
    LocalRecord<GLLIMITSRecord> next;
    next.rec.LimitID = named;
    next.file().setAt("KEYLIMITID");
    if (next.file().tryNext() == 0) GLL = next.rec;
}

}  // namespace

void printStatementSet() {
    if (GLL.LimitID == 0) takeTheSetLastPrinted();
    REPORTFILTER.set(Str<3000>(std::to_string(GLL.LimitID)));
    readLimitSet(GLL.LimitID, GLL);  // as stored now; a set no longer on file keeps the buffer
    if (GLL.TYPEE == 1) {
        PrintGLFinSetup();
    } else if (GLL.SELECTEDJOURNALS == 1) {
        PrintTrendStatement();
    } else {
        printFinancialStatements(GLL.TYPEG != 0);
    }
}

}  // namespace qrv
