#pragma once
// The employee a posted line pays, from the employee file. That file numbers employees with 16
// bits, the ledger's lines with 32: a line's number above 65,535 names no employee on file (its
// lower 16 bits would name someone else), and is shown as it stands.

#include <cstdint>
#include <optional>
#include <string>

#include "suite/records/payroll.h"

namespace qrv {

// The employee of that number; none when the number is 0, above 65,535 or not on file.
std::optional<PREMPRecord> lineEmployee(uint32_t employeeId);

// What a view says of a line's employee number above 65,535; empty for a number the file can hold.
std::string employeeOutOfRange(uint32_t employeeId);

}  // namespace qrv
