/*
 * Looks up a fiscal period by number and decides from its status whether it takes entries. Both
 * the description and the refusal go through statusOf, so what a form shows and what it accepts
 * agree.
 */
#include "batches/entry_period.h"

#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {
// A status that matches no known kind counts as Open, so such a period takes entries.
PeriodStatus statusOf(const GLFISCALRecord& period) {
    return kindOf<PeriodStatus>(period.Status.str()).value_or(PeriodStatus::Open);
}
}  // namespace

std::optional<GLFISCALRecord> readPeriod(int number) {
    // Tested before the cast to 16 bits, which would turn 65537 into period 1.
    if (number < 1 || number > 65535) return std::nullopt;
    LocalRecord<GLFISCALRecord> f;
    f.rec.FiscalPeriod = static_cast<uint16_t>(number);
    if (f.file().tryFetch("KEYFISCALPERIODUP") != 0) return std::nullopt;
    return f.rec;
}

std::string periodDescription(const GLFISCALRecord& period) {
    switch (statusOf(period)) {
        case PeriodStatus::Locked: return clip(period.Description.str()) + " (LOCKED)";
        case PeriodStatus::Closed: return clip(period.Description.str()) + " (CLOSED)";
        case PeriodStatus::Open: break;
    }
    return period.Description.str();
}

// Shows the refusal itself, so callers such as periodTakesEntries only react to the returned
// reason and need no message of their own.
PeriodRefusal refuseEntriesTo(int number) {
    std::optional<GLFISCALRecord> period = readPeriod(number);
    if (!period) {
        message("Invalid Fiscal Period");
        return PeriodRefusal::Missing;
    }
    switch (statusOf(*period)) {
        case PeriodStatus::Locked:
            message("This Fiscal Period is Locked.  No new transactions |can be posted to this period",
                    "Locked Fiscal Period", Icon::Exclamation, Button::Ok, 0, true);
            return PeriodRefusal::Locked;
        case PeriodStatus::Closed:
            message("This Fiscal Period is Closed to new transactions.  |Please select an open period.",
                    "Closed Fiscal Period", Icon::Exclamation, Button::Ok, 0, true);
            return PeriodRefusal::Closed;
        case PeriodStatus::Open: break;
    }
    return PeriodRefusal::None;
}

}  // namespace qrv
