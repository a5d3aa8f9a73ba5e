// The accounts missing from the printed format and those standing on it twice, listed after the
// statements on a page of their own, and the account members whose line item is no longer on file.
// With "Warn of Unassigned GL Accounts" every such account is listed; without, only those with a
// balance at the end of the To period or activity in the periods printed. Nothing of the statement
// design is written: the designers clean up their own members.
#include <algorithm>

#include "runtime/values/text.h"
#include "statements/statement_engine_state.h"

namespace qrv {

namespace {

bool hasFigures(const StatementSource& source, const StatementOptions& o, const std::string& account,
                const Decimal& cut) {
    const PeriodFigures* f = source.figures(account, o.fpTo);
    const Decimal balance = f ? f->running - cut : Decimal();
    return !balance.isZero() || !(source.activity(account, o.fpFrom, o.fpTo) - cut).isZero();
}

}  // namespace

void StatementEngine::Impl::buildAssignmentLists() {
    unassigned.clear();
    overAssigned.clear();
    const auto& memberships = format.membershipsByAccount();
    for (const StatementAccount& a : source.accounts()) {
        const auto at = memberships.find(statementAccountKey(a.number));
        const size_t count = at == memberships.end() ? 0 : at->second.size();
        if (count == 1) continue;
        if (!options.warnUnassigned && !hasFigures(source, options, a.number, cutOffOf(a.number))) continue;
        if (count == 0) {
            unassigned.push_back({source.printedNumber(a.number), cutToChars(source.listedAs(a), 55)});
            continue;
        }
        for (uint16_t id : at->second) {
            const StatementLineItem* item = format.find(id);
            overAssigned.push_back(
                {source.printedNumber(a.number), cutToChars(item->description, 50), cutToChars(item->department, 3)});
        }
    }
    std::stable_sort(unassigned.begin(), unassigned.end(),
                     [](const Unassigned& x, const Unassigned& y) { return x.account < y.account; });
    std::stable_sort(overAssigned.begin(), overAssigned.end(),
                     [](const OverAssigned& x, const OverAssigned& y) { return x.account < y.account; });
}

void StatementEngine::Impl::printAssignmentLists() {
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
