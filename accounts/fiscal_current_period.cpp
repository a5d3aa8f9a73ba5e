/*
 * Keeps the current fiscal period in two places, the set-up record and the session's variables,
 * and words a change for the log. Storing the record does not touch the session, so a caller that
 * changes the period for both has to make both calls.
 */
#include "accounts/fiscal_current_period.h"

#include <memory>

#include "suite/services/session_globals.h"
#include "data/systems.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

CurrentPeriod storedCurrentPeriod() {
    const std::optional<SYSTEMSRecord> setup = readSetupRecord();
    if (!setup) return {};
    return {static_cast<int>(setup->CurrentFiscalPeriod.value().toLong()), setup->CurrentFPLabel.str()};
}

Result storeCurrentPeriod(int period, std::string_view label) {
    auto s = std::make_unique<LocalRecord<SYSTEMSRecord>>();
    s->file().setRecordOrder();  // the set-up record is the first (and only) record of SYSTEMS
    // Without a set-up record nothing is stored and the failure is returned; no record is added.
    if (s->file().tryNext() != 0) return s->file().failure("Getting Systems");
    s->rec.CurrentFiscalPeriod = period;
    s->rec.CurrentFPLabel = label;
    return s->file().updated("Saving Systems");
}

void setSessionCurrentPeriod(int period, std::string_view label) {
    CURRENTFISCALPERIOD = period;
    // Five characters hold a label such as JAN24 exactly.
    CURRENTFPLABEL.set(Str<5>(label));
}

std::string currentPeriodChangeLogText(const CurrentPeriod& from, const CurrentPeriod& to) {
    return "Changed Current Fiscal Period from (" + std::to_string(from.period) + ") " + clip(from.label) + " to (" +
           std::to_string(to.period) + ") " + clip(to.label) + ".";
}

}  // namespace qrv
