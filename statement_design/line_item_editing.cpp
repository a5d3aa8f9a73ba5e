/*
 * Supplies the line-item form with what it may offer (accounts, items for a total, items for a
 * consolidation) and writes the changes to an item's members. Account members exist in two places,
 * as a member row and as a link on the account's own record, so adding or removing one changes
 * both. Functions that pass their writes to asOneUnit keep them together as one unit of work; the
 * others leave that to their caller or make a single call.
 */
#include "statement_design/line_item_editing.h"

#include <algorithm>
#include <set>

#include "data/glmaster.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_items.h"

namespace qrv {

namespace {

// The accounts file belongs here because linking an account to an item writes the account's record
// along with the member row.
std::vector<const RecordDesc*> memberFiles() {
    return {&GLGRPMEMRecord::descriptor(), &GLDEPMEMRecord::descriptor(), &GLMASTERRecord::descriptor()};
}

bool accountExists(std::string_view account) {
    LocalRecord<GLMASTERRecord> a;
    a.rec.AccountNumber = std::string(account);
    return a.file().tryFetch("KEYACCOUNT") == 0;
}

// Runs the writes as one unit of work.
Result asOneUnit(const UnitOfWork::Work& writes) { return UnitOfWork(memberFiles(), "Save").attempt(writes); }

// Linking to item 0 clears an account's link. Members of other kinds have no link and are passed
// over, and the first failure stops the loop.
Result unlinkAccounts(const std::vector<GLGRPMEMRecord>& members) {
    for (const GLGRPMEMRecord& m : members)
        if (memberKind(m) == MemberKind::Account)
            if (Result failure = linkAccountToLineItem(clip(m.MemberAccount.str()), 0); failure.failed())
                return failure;
    return {};
}

}  // namespace

// Offers, in account order, the accounts that no item of the format has as a member. The item
// being edited is put in the set itself, so its members count even if the format's items do not
// include it.
std::vector<OfferedAccount> accountsOffered(uint16_t format, uint16_t self) {
    std::set<uint16_t> items = {self};
    for (const GLGROUPRecord& item : lineItemsOfFormat(format)) items.insert(item.GROUPID);
    std::set<std::string> placed;
    // Numbers are compared trimmed and in capitals, so "ab10 " among the members keeps "AB10" from
    // being offered.
    for (uint16_t item : items)
        for (const GLGRPMEMRecord& m : membersOf(item))
            if (memberKind(m) == MemberKind::Account) placed.insert(upper(clip(m.MemberAccount.str())));
    std::vector<OfferedAccount> out;
    LocalRecord<GLMASTERRecord> a;
    a.file().set("KEYACCOUNT");
    while (a.file().tryNext() == 0)
        if (!placed.count(upper(clip(a.rec.AccountNumber.str()))))
            out.push_back({clip(a.rec.AccountNumber.str()), clip(a.rec.Description.str())});
    return out;
}

// An item can belong to one total at most, so one already named by a line-item member is not
// offered. Headings and the item being edited are left out as well.
std::vector<GLGROUPRecord> itemsOfferedToTotal(uint16_t format, uint16_t self) {
    std::vector<GLGROUPRecord> out;
    for (const GLGROUPRecord& item : lineItemsOfFormat(format)) {
        if (item.GROUPID == self || lineItemKind(item) == LineItemKind::Heading) continue;
        const std::vector<GLGRPMEMRecord> naming = membersNaming(item.GROUPID);
        if (std::none_of(naming.begin(), naming.end(),
                         [](const GLGRPMEMRecord& m) { return memberKind(m) == MemberKind::LineItem; }))
            out.push_back(item);
    }
    return out;
}

// For a total, an item is left out when a consolidation row of any format gathers it; otherwise
// isConsolidated decides. Either way only items from the income start onwards qualify.
std::vector<GLGROUPRecord> itemsOfferedToConsolidation(uint16_t format, uint16_t self, bool total) {
    std::set<uint16_t> gatheredAnywhere;
    if (total) {
        LocalRecord<GLDEPMEMRecord> d;
        d.file().setRecordOrder();
        while (d.file().tryNext() == 0) gatheredAnywhere.insert(d.rec.MemberGroup);
    }
    std::vector<GLGROUPRecord> out;
    bool income = false;
    for (const GLGROUPRecord& item : lineItemsOfFormat(format)) {
        // The flag is set before the tests below, so the item that carries the start is itself a
        // candidate. It stays set for the rest, which relies on the items coming in statement
        // order.
        income = income || item.STATEMENTSTART == 1;
        if (!income || item.GROUPID == self || lineItemKind(item) == LineItemKind::Heading) continue;
        if (total ? gatheredAnywhere.count(item.GROUPID) != 0 : isConsolidated(item)) continue;
        out.push_back(item);
    }
    return out;
}

std::optional<std::string> firstAccountBehind(const GLGROUPRecord& item) {
    const std::optional<LineItemKind> kind = lineItemKind(item);
    if (kind == LineItemKind::SingleAccount) return clip(item.AccountNumber.str());
    uint16_t group = item.GROUPID;
    // Follows the first member at each level: a total whose first member is item 5, whose own
    // first member is an account, yields that account in the second round. The limit of 100 rounds
    // ends the walk when totals lead back to each other, and the result is then empty.
    for (int depth = 0; depth < 100; ++depth) {
        const std::vector<GLGRPMEMRecord> members = membersOf(group);
        if (members.empty()) return std::nullopt;
        if (memberKind(members.front()) == MemberKind::Account) return clip(members.front().MemberAccount.str());
        // `kind` remains that of the item asked about, so an item that is not a total never leads
        // on to another item.
        if (kind != LineItemKind::Total) return std::nullopt;
        group = members.front().MEMBERGROUP;
    }
    return std::nullopt;
}

std::string accountDescription(std::string_view account) {
    LocalRecord<GLMASTERRecord> a;
    a.rec.AccountNumber = std::string(account);
    return a.file().tryFetch("KEYACCOUNT") == 0 ? clip(a.rec.Description.str()) : std::string();
}

// An account "1000" described as "Cash" reads "1000 - Cash"; without a record or a description it
// reads "1000".
std::string accountText(std::string_view account) {
    const std::string description = accountDescription(account);
    return clip(account) + (description.empty() ? "" : " - " + description);
}

std::string memberKindText(const GLGROUPRecord& item) {
    // An item of no recognised kind is treated like a heading and gives an empty text.
    switch (lineItemKind(item).value_or(LineItemKind::Heading)) {
        case LineItemKind::Master: return "Master";
        case LineItemKind::Total: return "Total";
        case LineItemKind::SingleAccount: return "Account";
        default: return {};
    }
}

// Finds the members whose item or account no longer exists, then deletes them together. Collecting
// them first means that no unit of work is started when there is nothing to drop.
Result dropDanglingMembers(uint16_t groupId) {
    std::vector<GLGRPMEMRecord> dangling;
    for (const GLGRPMEMRecord& m : membersOf(groupId)) {
        const std::optional<MemberKind> kind = memberKind(m);
        if ((kind == MemberKind::LineItem && !lineItemExists(m.MEMBERGROUP)) ||
            (kind == MemberKind::Account && !accountExists(clip(m.MemberAccount.str()))))
            dangling.push_back(m);
    }
    if (dangling.empty()) return {};
    return asOneUnit([&] {
        for (const GLGRPMEMRecord& m : dangling)
            if (Result failure = deleteMember(m.RECORDID); failure.failed()) return failure;
        return Result{};
    });
}

// The member row and the account's link are written together, so a failed link does not leave a
// member behind.
Result addAccountMember(uint16_t groupId, std::string_view account) {
    return asOneUnit([&] {
        if (Result inserted = insertMember(groupId, MemberKind::Account, account, 0); inserted.failed())
            return inserted;
        return linkAccountToLineItem(account, groupId);
    });
}

// One row is the whole change, with no account to link, so no unit of work is opened here.
Result addLineItemMember(uint16_t groupId, uint16_t member) {
    return insertMember(groupId, MemberKind::LineItem, "", member);
}

Result removeMember(const GLGRPMEMRecord& member) {
    return asOneUnit([&] {
        if (Result unlinked = unlinkAccounts({member}); unlinked.failed()) return unlinked;
        return deleteMember(member.RECORDID);
    });
}

Result removeAllMembers(uint16_t groupId) {
    const std::vector<GLGRPMEMRecord> members = membersOf(groupId);
    return asOneUnit([&] {
        // Links are cleared from the list read beforehand, and any failure ends the unit before
        // the remaining rows are deleted.
        if (Result unlinked = unlinkAccounts(members); unlinked.failed()) return unlinked;
        for (const GLGRPMEMRecord& m : members)
            if (Result deleted = deleteMember(m.RECORDID); deleted.failed()) return deleted;
        return Result{};
    });
}

Result removeAllConsolidationRows(uint16_t groupId) {
    const std::vector<GLDEPMEMRecord> rows = consolidationRowsOf(groupId);
    return asOneUnit([&] {
        for (const GLDEPMEMRecord& row : rows)
            if (Result failure = deleteConsolidationRow(row.RECORDID); failure.failed()) return failure;
        return Result{};
    });
}

Result giveMemberAccountsDepartment(uint16_t groupId, std::string_view department) {
    for (const GLGRPMEMRecord& m : membersOf(groupId)) {
        if (memberKind(m) != MemberKind::Account) continue;
        LocalRecord<GLMASTERRecord> a;
        a.rec.AccountNumber = m.MemberAccount;
        // An account that is missing or already has the department is skipped, so its record is
        // not written needlessly.
        if (a.file().tryFetch("KEYACCOUNT") != 0 || sameText(a.rec.DepartmentID.str(), department)) continue;
        a.rec.DepartmentID = std::string(department);
        if (Result saved = a.file().updated("Saving GLMaster"); saved.failed()) return saved;
    }
    return {};
}

// The links must be cleared first, because the member rows that name the accounts are gone after
// deleteMembersOf. The three steps stop at the first failure and open no unit of work of their
// own.
Result dropWhatANewItemGathered(uint16_t groupId) {
    if (Result unlinked = unlinkAccounts(membersOf(groupId)); unlinked.failed()) return unlinked;
    if (Result released = releaseLineItemNumber(groupId); released.failed()) return released;
    return deleteMembersOf(groupId);
}

}  // namespace qrv
