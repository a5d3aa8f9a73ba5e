/*
 * Looks up a line's employee by a number that must first fit the file's narrower key, so 65,537 is
 * refused rather than read as employee 1.
 */
#include "bankrec/line_employee.h"

#include "ledger/payroll_visibility.h"
#include "runtime/records/local_record.h"

namespace qrv {

std::optional<PREMPRecord> lineEmployee(uint32_t employeeId) {
    const std::optional<uint16_t> key = employeeKey(employeeId);
    if (!key) return std::nullopt;
    LocalRecord<PREMPRecord> e;
    e.rec.EMPLOYEEID = *key;
    if (e.file().tryFetch("KEYEMPLOYEEID") != 0) return std::nullopt;
    return e.rec;
}

std::string employeeOutOfRange(uint32_t employeeId) {
    // Zero means no employee, so it gets no message.
    if (employeeId == 0 || employeeKey(employeeId)) return {};
    return "(" + std::to_string(employeeId) + ") not on file: the employee file numbers employees up to 65,535";
}

}  // namespace qrv
