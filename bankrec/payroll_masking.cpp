/*
 * Reads the user's payroll rights once, on construction, and judges each line by them, looking up
 * the employee only when the rights alone do not decide.
 */
#include "bankrec/payroll_masking.h"

#include "bankrec/line_employee.h"

#include "runtime/records/local_record.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"

namespace qrv {

PayrollMasking::PayrollMasking() {
    LocalRecord<USERFILERecord> user;
    user.rec.USERID = USERID.get().str();
    // A user who is not found keeps both rights false, so lines of confidential employees stay
    // hidden.
    if (user.file().tryFetch("KEYUSERID") != 0) return;
    payrollAmounts_ = user.rec.PayrollAmounts == 1;
    confidentialPayroll_ = user.rec.ConfidentialPayroll != 0;
}

bool PayrollMasking::shows(const GLTRANSRecord& line) const {
    if (line.EmployeeID == 0) return true;
    if (payrollAmounts_ && confidentialPayroll_) return true;
    if (confidentialPayroll_) return false;
    const std::optional<PREMPRecord> employee = lineEmployee(line.EmployeeID);
    return !employee || employee->Confidential == 0;
}

}  // namespace qrv
