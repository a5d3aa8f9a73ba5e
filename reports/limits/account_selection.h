#pragma once
// Which accounts a saved limit set selects: all, a range (a blank "To" is open) or the set's
// account list, then the department the set names (its segment of the account number), then
// active accounts only when inactive ones are skipped. One rule for every report that lists
// accounts (the detail by account, the trial balance, the chart of accounts).
//
//     const AccountSelection selection(set, readSetupRecord());
//     if (selection.selects(number, active)) ...

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/systems.h"
#include "ledger/account_number.h"
#include "suite/records/limits.h"
#include "suite/services/limit_ranges.h"

namespace qrv {

// The department a set selects (GLL:CheckFrom), right-aligned in the segment; none for blank,
// "All", "CON" or a company without departments.
std::optional<std::string> selectedDepartment(const GLLIMITSRecord& set, const std::optional<SYSTEMSRecord>& company);

class AccountSelection {
public:
    AccountSelection(const GLLIMITSRecord& set, const std::optional<SYSTEMSRecord>& company);

    // The choice (range or list) and the department; `active` when inactive accounts are skipped.
    bool selects(std::string_view number, bool active) const;
    bool choiceSelects(std::string_view number) const;  // the range or the list alone
    bool departmentSelects(std::string_view number) const;  // the department alone
    bool skipsInactive() const { return skipInactive_; }
    // The set's account list (a "List" set), in value order.
    const std::vector<std::string>& listed() const { return listed_; }

private:
    AccountChoice choice_;
    LimitRange range_;
    std::vector<std::string> listed_;
    std::set<std::string> listedUpper_;
    std::optional<std::string> department_;
    AccountNumberLayout layout_;
    bool skipInactive_ = false;
};

}  // namespace qrv
