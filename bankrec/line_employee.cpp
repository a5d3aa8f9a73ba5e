#include "bankrec/line_employee.h"

#include <limits>

#include "runtime/local_record.h"

namespace qrv {

namespace {

constexpr uint32_t kLargestEmployee = std::numeric_limits<uint16_t>::max();

}  // namespace

std::optional<PREMPRecord> lineEmployee(uint32_t employeeId) {
    if (employeeId == 0 || employeeId > kLargestEmployee) return std::nullopt;
    LocalRecord<PREMPRecord> e;
    e.rec.EMPLOYEEID = static_cast<uint16_t>(employeeId);
    if (e.file().tryFetch("KEYEMPLOYEEID") != 0) return std::nullopt;
    return e.rec;
}

std::string employeeOutOfRange(uint32_t employeeId) {
    if (employeeId <= kLargestEmployee) return {};
    return "(" + std::to_string(employeeId) + ") not on file: the employee file numbers employees up to 65,535";
}

}  // namespace qrv
