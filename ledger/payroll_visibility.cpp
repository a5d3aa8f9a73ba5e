#include "ledger/payroll_visibility.h"

#include "runtime/values/checked_narrow.h"
#include "suite/services/session_globals.h"

namespace qrv {

std::optional<uint16_t> employeeKey(uint32_t employeeId) {
    if (employeeId == 0) return std::nullopt;
    return narrowed<uint16_t>(employeeId);
}

bool PayrollVisibility::shows(uint32_t employeeId) {
    found_ = false;
    const std::optional<uint16_t> key = employeeKey(employeeId);
    if (!key) return true;
    employee_.rec.EMPLOYEEID = *key;
    found_ = employee_.file().tryFetch("KEYEMPLOYEEID") == 0;
    return !found_ || employee_.rec.Confidential != 1 || EXECPR.load() != 0;
}

}  // namespace qrv
