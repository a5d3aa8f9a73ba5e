#pragma once
// A new department made as a copy of another: the source department's accounts with the new
// department in their numbers (each with a balance row for every period, starting at nothing — a copy
// has no balances of its own yet), and the source department's line items, each placed right after
// its source, with their members and the consolidation rows that gather them.
//
// An account whose new number exists already is used as it is and not counted as new. A member whose
// account or line item was not copied is left out of the copy: naming the same account or item would
// put it on two line items of the format.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/account_number.h"
#include "runtime/values/result.h"
#include "statement_design/department_id.h"

namespace qrv {

struct DepartmentDuplication {
    std::string source, target;  // department ids
    bool createAccounts = true;
    std::string accountPrefix, accountSuffix;
    bool createLineItems = true;
    std::string itemPrefix, itemSuffix;
    bool onlyFormat = false;  // with several formats: only the line items of `format`
    uint16_t format = 0;
};

struct DuplicationOutcome {
    int newAccounts = 0;
    bool lineItemsExisted = false;  // the target had line items already: none were copied
    // An account whose new number exists already is used as it is: its insert, and that of each of its
    // balance rows, is refused as a duplicate — to be shown once the duplication is stored.
    std::vector<Result> refusedInserts;
};

// DepartmentQ made the departments the form offers to copy: every department but "CON" and `except`,
// in file order.
void offerDuplicationSources(std::string_view except);

// One unit of work, which the department record's own save may join; nothing is written on a failure.
// Accounts are copied only when the layout names a department segment.
Result duplicateDepartment(const DepartmentDuplication& d, const AccountNumberLayout& layout,
                           DuplicationOutcome& outcome);

// "Department 200 has been created as a |duplicate of department 100. ..."
std::string duplicationCompleteText(const DepartmentDuplication& d, int newAccounts);

}  // namespace qrv
