/*
 * Matches an account to a job cost type by its account part and picks the account that takes its
 * reversing line. The type found by closingCostType is looked up again by closingTarget in the
 * same table of families, so both rely on the same table and accountPartLength.
 */
#include "batches/closing_accounts.h"

#include <algorithm>

#include "runtime/values/text.h"

namespace qrv {

namespace {

std::string firstCharacters(std::string_view text, int count) {
    return std::string(text.substr(0, static_cast<size_t>(std::max(count, 0))));
}

const ControlFamily* familyOf(ClosingCostType type, const std::vector<ControlFamily>& families) {
    for (const ControlFamily& f : families)
        if (f.type == type) return &f;
    return nullptr;
}

}  // namespace

// The order decides ties: when two control accounts share an account part, the earlier family
// takes the account.
std::vector<ControlFamily> controlFamilies(const SYSTEMSRecord& s) {
    return {{ClosingCostType::Labor, clip(s.LaborControl.str()), clip(s.PriorYearsLabor.str())},
            {ClosingCostType::Material, clip(s.MaterialControl.str()), clip(s.PriorYearsMaterial.str())},
            {ClosingCostType::Subcontract, clip(s.SubcontractControl.str()), clip(s.PriorYearsSubcontract.str())},
            {ClosingCostType::Equipment, clip(s.EquipmentControl.str()), clip(s.PriorYearsEquipment.str())},
            {ClosingCostType::General, clip(s.GeneralControl.str()), clip(s.PriorYearsGeneral.str())},
            {ClosingCostType::UserType, clip(s.UserTypeControl.str()), clip(s.PriorYearsUserType.str())},
            {ClosingCostType::Income, clip(s.IncomeControl.str()), clip(s.PriorYearsIncome.str())}};
}

std::optional<ClosingCostType> closingCostType(std::string_view account, int accountPartLength,
                                               const std::vector<ControlFamily>& families) {
    if (accountPartLength <= 0) return std::nullopt;  // no segments set up: no account part to compare
    // With a length of 4, account "5100-10-200" and control account "5100-10" are both cut to
    // "5100" and match.
    const std::string part = firstCharacters(clip(account), accountPartLength);
    for (const ControlFamily& f : families)
        if (!f.control.empty() && firstCharacters(f.control, accountPartLength) == part) return f.type;
    return std::nullopt;
}

ClosingTarget closingTarget(std::string_view account, std::optional<ClosingCostType> type, int accountPartLength,
                            const std::vector<ControlFamily>& families, const std::string& suspenseAccount,
                            const AccountExists& exists) {
    const ControlFamily* family = type ? familyOf(*type, families) : nullptr;
    // Without a cost type the account is closed into itself, and exists is not asked.
    if (!family) return {clip(account)};
    const std::string member = clip(account);
    // The rest keeps its separator: with a length of 7, "5100-10-200" leaves "-200", and
    // prior-years account "5900-10" gives the candidate "5900-10-200". An account no longer than
    // the account part leaves nothing to append.
    const std::string department = static_cast<int>(member.size()) > accountPartLength
                                       ? member.substr(static_cast<size_t>(accountPartLength))
                                       : "";
    const std::string candidate = firstCharacters(family->priorYears, accountPartLength) + department;
    if (!family->priorYears.empty() && exists(candidate)) return {candidate};
    if (!family->priorYears.empty() && exists(family->priorYears)) return {family->priorYears};
    return {clip(suspenseAccount), true};
}

}  // namespace qrv
