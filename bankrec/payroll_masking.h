#pragma once
// Whether the current user may see the amount of a posted line that pays an employee: any line
// without an employee; a payroll line for a user with both payroll rights; none for a user with the
// confidential right but not the payroll amounts; otherwise unless the employee is confidential.

#include "data/gltrans.h"

namespace qrv {

class PayrollMasking {
public:
    PayrollMasking();  // reads the current user's rights
    bool shows(const GLTRANSRecord& line) const;

private:
    bool payrollAmounts_ = false;
    bool confidentialPayroll_ = false;
};

}  // namespace qrv
