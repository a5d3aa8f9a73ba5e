#include "batches/fiscal_period_pick.h"

#include "data/glfiscal.h"
#include "runtime/local_record.h"
#include "runtime/window_request.h"
#include "suite/globals.h"
#include "suite/procedure_registry.h"

namespace qrv {

PeriodRange fiscalPeriodRange() {
    PeriodRange range;
    LocalRecord<GLFISCALRecord> f;
    f.file().set("KEYFISCALPERIODUP");
    if (f.file().tryNext() == 0) range.first = f.rec.FiscalPeriod;
    f.file().set("KEYFISCALPERIODDOWN");
    if (f.file().tryNext() == 0) range.last = f.rec.FiscalPeriod;
    return range;
}

std::optional<uint16_t> pickFiscalPeriod(uint16_t preset) {
    if (!ProcedureRegistry::instance().contains("BROWSEGLFISCAL")) return std::nullopt;
    const int32_t request = GLOBALREQUEST;
    GLOBALREQUEST = SelectRecord;
    GLF.FiscalPeriod = preset;
    ProcedureRegistry::instance().call("BROWSEGLFISCAL");
    GLOBALREQUEST = request;
    if (GLOBALRESPONSE != RequestCompleted) return std::nullopt;
    return GLF.FiscalPeriod;
}

}  // namespace qrv
