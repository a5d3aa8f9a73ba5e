/*
 * Decides for one ledger line at a time whether its pay may be shown, from the rule, the user's
 * two rights and the employee's confidential flag. The amounts right is read once at construction,
 * and only for rules that weigh it, while the confidential right is loaded at each call.
 */
#include "ledger/payroll_visibility.h"

#include "runtime/values/checked_narrow.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

// The signed-in user's payroll-amounts right; none for a user not on file.
bool userSeesPayrollAmounts() {
    LocalRecord<USERFILERecord> user;
    user.rec.USERID = USERID.get().str();
    return user.file().tryFetch("KEYUSERID") == 0 && user.rec.PayrollAmounts != 0;
}

}  // namespace

std::optional<uint16_t> employeeKey(uint32_t employeeId) {
    if (employeeId == 0) return std::nullopt;
    return narrowed<uint16_t>(employeeId);
}

PayrollVisibility::PayrollVisibility(PayrollRule rule)
    : rule_(rule), seesAmounts_(rule != PayrollRule::ConfidentialPay && userSeesPayrollAmounts()) {}

bool PayrollVisibility::shows(uint32_t employeeId) {
    // Cleared before the early return, so a line without a number does not leave the previous
    // line's employee on offer.
    found_ = false;
    if (employeeId == 0) return true;
    if (const std::optional<uint16_t> key = employeeKey(employeeId)) {
        employee_.rec.EMPLOYEEID = *key;
        found_ = employee_.file().tryFetch("KEYEMPLOYEEID") == 0;
    }
    // An employee who is not on file counts as not confidential.
    const bool confidential = found_ && employee_.rec.Confidential == 1;
    const bool seesConfidential = EXECPR.load() != 0;
    switch (rule_) {
        case PayrollRule::ConfidentialPay: return seesConfidential || !confidential;
        case PayrollRule::FinishedReconciliation: return seesConfidential ? seesAmounts_ : !confidential;
        case PayrollRule::PayRecords: return seesAmounts_ && (seesConfidential || !confidential);
    }
    return false;
}

}  // namespace qrv
