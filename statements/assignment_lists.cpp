// The accounts missing from the printed format and those standing on it twice, listed after the
// statements on a page of their own, and the account members whose line item is no longer on file.
// With "Warn of Unassigned GL Accounts" every such account is listed; without, only those that are
// the own account of a balance-sheet or income-statement account line computed with an amount.
// Nothing of the statement design is written: the designers clean up their own members.
#include <algorithm>

#include "runtime/values/text.h"
#include "statements/statement_engine_state.h"

namespace qrv {

void StatementEngine::Impl::buildAssignmentLists() {
    unassigned.clear();
    overAssigned.clear();
    const auto& memberships = format.membershipsByAccount();
    for (const StatementAccount& a : source.accounts()) {
        const auto at = memberships.find(statementAccountKey(a.number));
        const size_t count = at == memberships.end() ? 0 : at->second.size();
        if (count == 1) continue;
        const std::string key = statementAccountKey(a.number);
        if (count == 0) {
            unassigned.push_back({key, source.printedNumber(a.number), cutToChars(source.listedAs(a), 55)});
            continue;
        }
        for (uint16_t id : at->second) {
            const StatementLineItem* item = format.find(id);
            overAssigned.push_back({key, source.printedNumber(a.number), cutToChars(item->description, 50),
                                    cutToChars(item->department, 3)});
        }
    }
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
    if (!options.warnUnassigned) {
        std::erase_if(unassigned, [](const Unassigned& u) { return !u.computedWithAmount; });
        std::erase_if(overAssigned, [](const OverAssigned& o) { return !o.computedWithAmount; });
    }
    const std::vector<DanglingMember>& dangling = format.danglingMembers();
    if (unassigned.empty() && overAssigned.empty() && dangling.empty()) return;
    clearLine();
    print(StatementBand::Page);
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
    for (size_t i = 0; i < dangling.size(); ++i) {
        if (i == 0) print(StatementBand::DanglingTitle);
        values.accountNumber = dangling[i].account;
        values.description = "Line item " + std::to_string(dangling[i].lineItem);
        print(StatementBand::DanglingDetail);
    }
    clearLine();
}

}  // namespace qrv
