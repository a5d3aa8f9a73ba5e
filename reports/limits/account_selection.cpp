/*
 * Turns a saved limit set into a yes-or-no test of account numbers. The constructor works out the
 * range or list, the department and the inactive rule once; the tests then only read them, so one
 * object serves a whole run through the accounts. An account has to pass every test that applies,
 * and a part the set leaves open passes everything.
 */
#include "reports/limits/account_selection.h"

#include "ledger/account_number.h"
#include "runtime/values/text.h"

namespace qrv {

std::optional<std::string> selectedDepartment(const GLLIMITSRecord& set, const std::optional<SYSTEMSRecord>& company) {
    if (!company || !company->UseDepartments) return std::nullopt;
    const std::string id = clip(set.CheckFrom.str());
    if (id.empty() || sameTextNoCase(id, "CON") || sameTextNoCase(id, "All")) return std::nullopt;
    const std::optional<SegmentRange> segment = departmentSegmentRange(accountNumberLayout(*company));
    if (!segment || segment->length == 0) return std::nullopt;
    const size_t length = segment->length;
    // Fitted to the segment from the right: with length 3, "5" becomes "  5" and "0012" becomes
    // "012".
    return id.size() >= length ? id.substr(id.size() - length) : std::string(length - id.size(), ' ') + id;
}

AccountSelection::AccountSelection(const GLLIMITSRecord& set, const std::optional<SYSTEMSRecord>& company)
    : choice_(accountChoice(set)),
      range_(accountRange(set)),
      department_(selectedDepartment(set, company)),
      skipInactive_(set.SKIPINACTIVE != 0) {
    if (choice_ == AccountChoice::List) {
        listed_ = limitAccountList(set.LimitID);
        // The upper-case copies make the lookup ignore letter case, while listed_ keeps the
        // accounts as they were read.
        for (const std::string& a : listed_) listedUpper_.insert(upper(a));
    }
    // A department is found only when there is a company record, so the dereference holds. Without
    // one layout_ stays at its default, and departmentSelects returns before using it.
    if (department_) layout_ = accountNumberLayout(*company);
}

bool AccountSelection::choiceSelects(std::string_view number) const {
    switch (choice_) {
        case AccountChoice::Range: return inRange(range_, Value(std::string(number)));
        case AccountChoice::List: return listedUpper_.contains(upper(clip(number)));
        case AccountChoice::All: break;
    }
    return true;
}

bool AccountSelection::departmentSelects(std::string_view number) const {
    return !department_ || departmentOf(number, layout_) == *department_;
}

bool AccountSelection::selects(std::string_view number, bool active) const {
    return (active || !skipInactive_) && choiceSelects(number) && departmentSelects(number);
}

}  // namespace qrv
