/*
 * Finds the two ends of the fiscal periods from the first row of two keys, and lets the user pick
 * a period from the list.
 */
#include "batches/fiscal_period_pick.h"

#include "accounts/fiscal_procedures.h"
#include "batches/pick_list.h"
#include "data/glfiscal.h"
#include "runtime/records/local_record.h"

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
    // GLF carries the preset in and the choice out, so its earlier period is overwritten.
    GLF.FiscalPeriod = preset;
    if (!pickFrom(BrowseGLFiscal)) return std::nullopt;
    return GLF.FiscalPeriod;
}

}  // namespace qrv
