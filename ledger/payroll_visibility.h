#pragma once
// Whom a ledger line pays and whether the signed-in user may see it. The employee file numbers
// employees with 16 bits: a larger number on a line names no employee (its lower bits would name
// someone else), so a number is never cut to fit.
//
//     PayrollVisibility visibility;
//     if (!visibility.shows(line.EmployeeID)) continue;
//     if (const PREMPRecord* e = visibility.employee()) name = e->LastName.str();

#include <cstdint>
#include <optional>

#include "runtime/records/local_record.h"
#include "suite/records/payroll.h"

namespace qrv {

// The employee file's key for an employee number: none for 0 or a number above 65,535.
std::optional<uint16_t> employeeKey(uint32_t employeeId);

// A line that pays a confidential employee is seen only by a user who may see confidential
// payroll; every other line (no employee, one not on file, one not confidential) by all.
class PayrollVisibility {
public:
    // Whether the signed-in user (EXECPR) may see a line paying `employeeId`; looks the employee up.
    bool shows(uint32_t employeeId);
    // The employee the last `shows` found on file; null when the number names no one there.
    const PREMPRecord* employee() const { return found_ ? &employee_.rec : nullptr; }

private:
    bool found_ = false;
    LocalRecord<PREMPRecord> employee_;
};

}  // namespace qrv
