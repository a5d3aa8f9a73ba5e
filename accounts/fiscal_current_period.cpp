#include "accounts/fiscal_current_period.h"

#include <memory>

#include "suite/globals.h"
#include "data/systems.h"
#include "runtime/local_record.h"
#include "runtime/text.h"

namespace qrv {

namespace {

// The set-up record is the first (and only) record of SYSTEMS.
int readSystems(LocalRecord<SYSTEMSRecord>& s) {
    s.file().setRecordOrder();
    return s.file().tryNext();
}

}  // namespace

CurrentPeriod storedCurrentPeriod() {
    const std::optional<SYSTEMSRecord> setup = readSetupRecord();
    if (!setup) return {};
    return {static_cast<int>(setup->CurrentFiscalPeriod.value().toLong()), setup->CurrentFPLabel.str()};
}

int saveCurrentPeriod(int period, std::string_view label, std::string* errorText) {
    auto s = std::make_unique<LocalRecord<SYSTEMSRecord>>();
    int rc = readSystems(*s);
    if (rc == 0) {
        s->rec.CurrentFiscalPeriod = period;
        s->rec.CurrentFPLabel = label;
        rc = s->file().tryUpdate();
    }
    if (rc != 0) {
        if (errorText) *errorText = s->file().errorText();
        return s->file().errorCode() ? s->file().errorCode() : rc;
    }
    CURRENTFISCALPERIOD = period;
    CURRENTFPLABEL.set(Str<5>(label));
    return 0;
}

std::string currentPeriodChangeLogText(const CurrentPeriod& from, const CurrentPeriod& to) {
    return "Changed Current Fiscal Period from (" + std::to_string(from.period) + ") " + clip(from.label) + " to (" +
           std::to_string(to.period) + ") " + clip(to.label) + ".";
}

}  // namespace qrv
