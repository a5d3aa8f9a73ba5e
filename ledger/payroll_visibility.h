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

// How a window or report weighs the user's two payroll rights: the confidential-payroll right
// (EXECPR, taken from the user's record at sign-in) and the payroll-amounts right (read from the
// user's record). Under each a confidential employee's pay needs the confidential right, and a line
// without an employee number is always seen.
enum class PayrollRule {
    // The confidential right alone decides. Ledger listings, journals and registers leave out the
    // line it refuses; the printed analysis of a finished reconciliation prints no amount for it.
    ConfidentialPay,
    // A finished reconciliation's cleared lines, whose amounts it blanks: with the confidential
    // right, payroll amounts only with the payroll-amounts right as well; without it, every
    // amount but a confidential employee's.
    FinishedReconciliation,
    // The pay records behind a payroll check, which read "Masked": no payroll amount without the
    // payroll-amounts right.
    PayRecords,
};

class PayrollVisibility {
public:
    explicit PayrollVisibility(PayrollRule rule = PayrollRule::ConfidentialPay);
    // Whether the signed-in user may see a line paying `employeeId`; looks the employee up.
    bool shows(uint32_t employeeId);
    // The employee the last `shows` found on file; null when the number names no one there.
    const PREMPRecord* employee() const { return found_ ? &employee_.rec : nullptr; }

private:
    PayrollRule rule_;
    bool seesAmounts_ = false;
    bool found_ = false;
    LocalRecord<PREMPRecord> employee_;
};

}  // namespace qrv
