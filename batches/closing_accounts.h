#pragma once
// Where the year-end close puts the reversing line of an income-statement account.
//
// Without the prior-years mode every account is closed into itself. With it, an account whose
// account part (its number before the department part) equals that of a job cost control account
// belongs to that control account's cost type, and its reversing amount goes to the type's
// prior-years account in the same department instead: with segments of 4, 2 and 3 characters and
// the department in segment 3, "5100-10-200" of the labor family goes to "5900-10-200" when
// "5900-10" is the labor prior-years account. A department variant that does not exist falls back
// to the prior-years account itself, and a prior-years account that does not exist to suspense.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/systems.h"

namespace qrv {

// The job cost types whose control accounts the prior-years mode keeps.
enum class ClosingCostType { Labor, Material, Subcontract, Equipment, General, UserType, Income };

// One cost type's control account and prior-years account, as the set-up names them.
struct ControlFamily {
    ClosingCostType type;
    std::string control;
    std::string priorYears;
};

// The families in the order an account is matched against them: labor, material, subcontract,
// equipment, general, the user-defined type, job income.
std::vector<ControlFamily> controlFamilies(const SYSTEMSRecord& setup);

// The family whose control account has the same account part as `account`; none for other accounts
// (a blank control account names no family).
std::optional<ClosingCostType> closingCostType(std::string_view account, int accountPartLength,
                                               const std::vector<ControlFamily>& families);

// The account that takes the reversing line, and whether it is the suspense account because neither
// the department's prior-years account nor the prior-years account itself exists.
struct ClosingTarget {
    std::string account;
    bool suspense = false;
};
using AccountExists = std::function<bool(const std::string&)>;
ClosingTarget closingTarget(std::string_view account, std::optional<ClosingCostType> type, int accountPartLength,
                            const std::vector<ControlFamily>& families, const std::string& suspenseAccount,
                            const AccountExists& exists);

}  // namespace qrv
