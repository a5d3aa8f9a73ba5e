/*
 * Works out the line-item form's choices by comparing stored items and members with the charts of
 * a gathering the caller supplies. Members are read by a keyed scan in multiCompanyMembersOf,
 * which both the account offer and the clean-up build on. Account members are matched by account
 * and company together, line-item members by the item's group number. Only
 * dropStaleMultiCompanyMembers changes records.
 */
#include "multicompany/mc_line_item_choices.h"

#include <algorithm>
#include <set>

#include "ledger/kinds.h"
#include "multicompany/multicompany_model.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

std::optional<GLCGROUPRecord> readItem(uint16_t groupId) {
    LocalRecord<GLCGROUPRecord> g;
    g.rec.GROUPID = groupId;
    if (g.file().tryFetch("KEYGROUPID") != 0) return std::nullopt;
    return g.rec;
}

std::vector<GLCGROUPRecord> itemsInPrintOrder(uint16_t format) {
    std::vector<GLCGROUPRecord> out;
    LocalRecord<GLCGROUPRecord> g;
    g.file().set("KeySortID");
    // The scan covers the items of all formats in KeySortID order and filters them, so the print
    // order survives without a key range.
    while (g.file().tryNext() == 0)
        if (g.rec.StatementID == format) out.push_back(g.rec);
    return out;
}

bool isAccountMember(const GLCGMEMRecord& m) { return kindOf<MemberKind>(m.TYPE.str()) == MemberKind::Account; }

}  // namespace

std::vector<OfferedCompanyAccount> accountsOfferedToFormat(const Gathering& charts, uint16_t format, uint16_t self) {
    // Pairs of account and company: when company A's 1000 is held, company B's 1000 is still
    // offered.
    std::set<std::pair<std::string, std::string>> held;
    // The edited item is put in first because the stored items may not include it yet; the set
    // keeps it from being read twice when they do.
    std::set<uint16_t> items{self};
    for (const GLCGROUPRecord& item : itemsInPrintOrder(format)) items.insert(item.GROUPID);
    for (uint16_t item : items)
        for (const GLCGMEMRecord& m : multiCompanyMembersOf(item))
            if (isAccountMember(m))
                held.insert({gatheredKey(m.MemberAccount.str()), gatheredKey(m.MEMBERCOMPANY.str())});
    std::vector<OfferedCompanyAccount> out;
    for (const GatheredAccount& a : charts.accounts) {
        // Both sides go through gatheredKey, as the held pairs did; a raw value could miss its
        // match.
        if (held.contains({gatheredKey(a.account), gatheredKey(a.company)})) continue;
        out.push_back({clip(a.account), clip(a.account) + " - " + clip(a.description), clip(a.company)});
    }
    // Numbers compare as text, so "1000" comes before "200". Equal numbers from several companies
    // keep the gathering's order.
    std::stable_sort(out.begin(), out.end(), [](const OfferedCompanyAccount& a, const OfferedCompanyAccount& b) {
        return a.number < b.number;
    });
    return out;
}

std::vector<GLCGROUPRecord> multiCompanyItemsOffered(uint16_t format, uint16_t self) {
    std::vector<GLCGROUPRecord> out;
    LocalRecord<GLCGMEMRecord> naming;
    for (const GLCGROUPRecord& item : itemsInPrintOrder(format)) {
        if (item.GROUPID == self || kindOf<LineItemKind>(item.TYPE.str()) == LineItemKind::Heading) continue;
        // The previous item's scan left its last record in this buffer, so it is cleared before
        // the next key is set.
        naming.file().clearBuffer();
        naming.rec.MemberGroup = item.GROUPID;
        naming.file().setAt("KEYMEMBERGROUP");
        bool member = false;
        // Only a member of the line-item kind rules the item out, so the scan passes over other
        // kinds that carry the same MemberGroup.
        while (!member && naming.file().tryNext() == 0 && naming.rec.MemberGroup == item.GROUPID)
            member = kindOf<MemberKind>(naming.rec.TYPE.str()) == MemberKind::LineItem;
        if (!member) out.push_back(item);
    }
    return out;
}

std::string offeredItemLabel(const GLCGROUPRecord& item) {
    const std::string account = clip(item.AccountNumber.str());
    std::string label;
    // A type without a known kind is treated as a heading and gets an empty label.
    switch (kindOf<LineItemKind>(item.TYPE.str()).value_or(LineItemKind::Heading)) {
        case LineItemKind::Master: label = "(M " + account + ")"; break;
        case LineItemKind::Total: label = "(Total)"; break;
        case LineItemKind::SingleAccount: label = "(A " + account + ")"; break;
        default: break;
    }
    // Nine characters hold "(M 10000)" whole; "(M 100000)" loses its closing bracket.
    return label.substr(0, 9);
}

std::vector<GLCGMEMRecord> multiCompanyMembersOf(uint16_t groupId) {
    std::vector<GLCGMEMRecord> out;
    LocalRecord<GLCGMEMRecord> m;
    m.rec.GROUPID = groupId;
    m.file().setAt("KEYGROUPID");
    while (m.file().tryNext() == 0 && m.rec.GROUPID == groupId) out.push_back(m.rec);
    return out;
}

std::string multiCompanyMemberText(const GLCGMEMRecord& member, const Gathering& charts) {
    if (!isAccountMember(member)) {
        const std::optional<GLCGROUPRecord> item = readItem(member.MemberGroup);
        return item ? clip(item->Description.str()) : std::string();
    }
    // An account the charts lack still shows its number, as "1000 - " with nothing after it.
    const GatheredAccount* a = charts.account(member.MemberAccount.str(), member.MEMBERCOMPANY.str());
    return clip(member.MemberAccount.str()) + " - " + (a ? clip(a->description) : std::string());
}

Result dropStaleMultiCompanyMembers(uint16_t groupId, const Gathering& charts) {
    std::vector<uint32_t> stale;
    for (const GLCGMEMRecord& m : multiCompanyMembersOf(groupId)) {
        // An account member is stale only if its company was read and the account is absent. If
        // company B could not be read, wasRead is false and its members stay.
        const bool gone = isAccountMember(m) ? charts.wasRead(m.MEMBERCOMPANY.str()) &&
                                                   !charts.account(m.MemberAccount.str(), m.MEMBERCOMPANY.str())
                                             : !readItem(m.MemberGroup);
        if (gone) stale.push_back(m.RECORDID);
    }
    // The numbers are collected before anything is removed, so the member scan never runs over
    // records being deleted, and no unit of work is opened when there is nothing to drop.
    if (stale.empty()) return {};
    return UnitOfWork({&GLCGMEMRecord::descriptor()}, "Delete").attempt([&]() -> Result {
        // The first removal that fails ends the loop, and its Result is what the unit of work
        // receives.
        for (uint32_t id : stale)
            if (Result r = removeMultiCompanyMember(id); r.failed()) return r;
        return {};
    });
}

}  // namespace qrv
