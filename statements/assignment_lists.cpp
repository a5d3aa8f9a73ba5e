// The accounts missing from the printed format and those standing on it twice, listed after the
// statements on a page of their own (a consolidated statement lists only its unassigned accounts,
// right after it, only when asked for, and only those no multi-company format names). With "Warn of Unassigned GL Accounts" every such account is
// listed; without, only those that are the own account of a balance-sheet or income-statement
// account line computed with an amount. An account's members whose line item is gone count nowhere
// and are not listed: the report removes them once it has read everything (membersGone).
#include <algorithm>
#include <set>

#include "runtime/values/text.h"
#include "statements/statement_engine_state.h"

namespace qrv {

void StatementEngine::Impl::buildAssignmentLists() {
    unassigned.clear();
    overAssigned.clear();
    membersGone.clear();
    std::set<std::string> onFile;
    const auto& memberships = format.membershipsByAccount();
    for (const StatementAccount& a : source.accounts()) {
        onFile.insert(statementAccountKey(a.number));
        const auto at = memberships.find(statementAccountKey(a.number));
        const size_t count = at == memberships.end() ? 0 : at->second.size();
        if (count == 1) continue;
        const std::string key = statementAccountKey(a.number);
        // A consolidated statement lists only the unassigned accounts.
        if (count > 1 && options.multiCompany) continue;
        if (count == 0) {
            // A consolidated statement leaves out an account that another multi-company format names.
            if (options.multiCompany && format.memberOfAnyFormat(key)) continue;
            unassigned.push_back({key, source.printedNumber(a.number), cutToChars(source.listedAs(a), 55)});
            continue;
        }
        for (uint16_t id : at->second) {
            const StatementLineItem* item = format.find(id);
            overAssigned.push_back({key, source.printedNumber(a.number), cutToChars(item->description, 50),
                                    cutToChars(item->department, 3)});
        }
    }
    for (const DanglingMember& m : format.danglingMembers())
        if (onFile.count(statementAccountKey(m.account))) membersGone.push_back(m);
    std::stable_sort(unassigned.begin(), unassigned.end(),
                     [](const Unassigned& x, const Unassigned& y) { return x.account < y.account; });
    std::stable_sort(overAssigned.begin(), overAssigned.end(),
                     [](const OverAssigned& x, const OverAssigned& y) { return x.account < y.account; });
}

// After an account line is worked out (debits positive, before a credit line's sign is turned): a
// balance or activity marks its own account's unassigned row and its first over-assigned row.
void StatementEngine::Impl::recordAssignmentAmounts(const StatementLineItem& item) {
    if (values.amounts.runningBal.isZero() && values.amounts.fpAmount.isZero()) return;
    const std::string key = statementAccountKey(item.accountNumber);
    const auto unassignedRow =
        std::find_if(unassigned.begin(), unassigned.end(), [&](auto& u) { return u.key == key; });
    if (unassignedRow != unassigned.end()) unassignedRow->computedWithAmount = true;
    const auto overRow = std::find_if(overAssigned.begin(), overAssigned.end(), [&](auto& o) { return o.key == key; });
    if (overRow != overAssigned.end()) overRow->computedWithAmount = true;
}

void StatementEngine::Impl::printAssignmentLists() {
    // A consolidated statement lists its unassigned accounts only when asked, right after the
    // statement on the same page.
    if (options.multiCompany && !options.warnUnassigned) return;
    if (!options.warnUnassigned) {
        std::erase_if(unassigned, [](const Unassigned& u) { return !u.computedWithAmount; });
        std::erase_if(overAssigned, [](const OverAssigned& o) { return !o.computedWithAmount; });
    }
    if (unassigned.empty() && overAssigned.empty()) return;
    clearLine();
    if (!options.multiCompany) print(StatementBand::Page);
    for (size_t i = 0; i < unassigned.size(); ++i) {
        if (i == 0) print(StatementBand::UnassignTitle);
        values.description = unassigned[i].description;
        print(StatementBand::UnassignDetail);
    }
    for (size_t i = 0; i < overAssigned.size(); ++i) {
        if (i == 0) print(StatementBand::OverAssignTitle);
        values.accountNumber = overAssigned[i].account;
        values.lineItemTitle = overAssigned[i].itemTitle;
        values.department = overAssigned[i].department;
        print(StatementBand::OverAssignDetail);
    }
    clearLine();
}

}  // namespace qrv
