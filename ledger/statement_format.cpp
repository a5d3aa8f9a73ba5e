/*
 * Loads a statement format into memory in passes that depend on their order: line items first,
 * then the members and consolidation rows that attach to them through an index by identifier, and
 * last the reverse map from account to line items. Rows that have lost their line item or repeat
 * another are only noted while reading. The two remove functions take those notes later and test
 * each row again inside their own unit of work, since other stations may have changed the file in
 * between.
 */
#include "ledger/statement_format.h"

#include <map>
#include <set>

#include "data/glcgroup.h"
#include "data/glstmt.h"
#include "runtime/records/local_record.h"
#include "runtime/records/unit_of_work.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

StatementLineItem lineItemOf(const GLGROUPRecord& g) {
    StatementLineItem item;
    item.id = g.GROUPID;
    item.description = clip(g.Description.str());
    // A type code that matches no kind leaves this empty. For the plain flags below, such as
    // credit and largeFont, an unknown code simply counts as false.
    item.kind = kindOf<LineItemKind>(g.TYPE.str());
    item.credit = kindOf<DebitCredit>(g.CREDITDEBIT.str()) == DebitCredit::Credit;
    item.sortId = g.SortID;
    item.indent = g.INDENT;
    item.statementStart = g.STATEMENTSTART == 1;
    item.heading = kindOf<HeadingKind>(g.HEADINGTYPE.str());
    item.accountNumber = clip(g.AccountNumber.str());
    item.largeFont = kindOf<HeadingFont>(g.FONT.str()) == HeadingFont::Large;
    item.department = clip(g.DepartmentID.str());
    item.allDepartments = g.PrintAllDepartments == 1;
    item.consolidatedTotal = g.ConsolidatedTotal == 1;
    item.format = g.StatementID;
    item.cashFlowCategory = g.CashFlowID;
    return item;
}

}  // namespace

StatementFormat StatementFormat::read(std::optional<int> format) {
    StatementFormat f;
    // Holds the line items of every format, not just the chosen one. Without it, a member of
    // another format's item would look as if its item were gone and would be listed for removal.
    std::set<uint16_t> onFile;
    {
        LocalRecord<GLGROUPRecord> g;
        g.file().set("KeySortID");
        while (g.file().tryNext() == 0) {
            // Counted before the format filter, because progress is measured against the whole
            // file.
            ++f.onFile_;
            onFile.insert(g.rec.GROUPID);
            if (format && g.rec.StatementID != *format) continue;
            // The index stores a position rather than a pointer, since items_ may reallocate as it
            // grows: the first item kept gets 0, the next 1.
            f.index_[g.rec.GROUPID] = f.items_.size();
            f.items_.push_back(lineItemOf(g.rec));
        }
    }
    {
        LocalRecord<GLGRPMEMRecord> m;
        m.file().set("KEYGROUPID");
        while (m.file().tryNext() == 0) {
            const std::optional<MemberKind> kind = kindOf<MemberKind>(m.rec.TYPE.str());
            if (!onFile.count(m.rec.GROUPID)) {
                // A line-item member without its item is passed over and not listed. A member of
                // unknown type is listed, as an empty kind also differs from LineItem.
                if (kind != MemberKind::LineItem)
                    f.dangling_.push_back({m.rec.RECORDID, clip(m.rec.MemberAccount.str()), m.rec.GROUPID});
                continue;
            }
            const auto at = f.index_.find(m.rec.GROUPID);
            if (at == f.index_.end()) continue;
            StatementLineItem& item = f.items_[at->second];
            if (kind == MemberKind::Account) item.accounts.push_back(clip(m.rec.MemberAccount.str()));
            else if (kind == MemberKind::LineItem) item.items.push_back(m.rec.MEMBERGROUP);
        }
    }
    {
        // A consolidation row repeated (same item, type and member) counts once; the repeats, of
        // every format, are noted for removal.
        std::set<std::tuple<uint16_t, std::string, uint16_t>> seen;
        LocalRecord<GLDEPMEMRecord> d;
        d.file().setRecordOrder();
        while (d.file().tryNext() == 0) {
            // The first row in record order is the one that counts. If rows 5, 8 and 9 hold the
            // same three values, 5 is gathered and 8 and 9 are noted. The test comes before the
            // format lookup, so repeats in other formats are found too.
            if (!seen.insert({d.rec.GROUPID, d.rec.MemberType.str(), d.rec.MemberGroup}).second) {
                f.repeated_.push_back(d.rec.RECORDID);
                continue;
            }
            const auto at = f.index_.find(d.rec.GROUPID);
            if (at != f.index_.end()) f.items_[at->second].gathered.push_back(d.rec.MemberGroup);
        }
    }
    // Memberships in sort order of the line items.
    for (const StatementLineItem& item : f.items_)
        for (const std::string& account : item.accounts) f.memberships_[upper(account)].push_back(item.id);
    return f;
}

std::optional<Result> removeDanglingMembers(const std::vector<DanglingMember>& members) {
    if (members.empty()) return Result{};
    // GLGROUP is named although nothing in it is written: the check that the line item is still
    // absent must hold until the delete is done.
    return UnitOfWork({&GLGRPMEMRecord::descriptor(), &GLGROUPRecord::descriptor()}, "Delete").attemptNow([&] {
        for (const DanglingMember& d : members) {
            LocalRecord<GLGRPMEMRecord> m;
            m.rec.RECORDID = d.recordId;
            // The row may have been removed since the format was read; that is no failure, and the
            // rest go on. The line item is then looked up from the row as it stands now, not from
            // the noted one.
            if (m.file().tryFetch("KEYRECORDID") != 0) continue;
            LocalRecord<GLGROUPRecord> item;
            item.rec.GROUPID = m.rec.GROUPID;
            if (item.file().tryFetch("KEYGROUPID") == 0) continue;  // its line item is back
            if (Result deleted = m.file().deleted("Deleting GLGrpMem"); deleted.failed()) return deleted;
        }
        return Result{};
    });
}

std::optional<Result> removeRepeatedConsolidationRows(const std::vector<uint32_t>& recordIds) {
    if (recordIds.empty()) return Result{};
    return UnitOfWork({&GLDEPMEMRecord::descriptor()}, "Delete").attemptNow([&] {
        // Each row is judged after the deletes before it, so one of a set always survives. With 8
        // and 9 noted as repeats of 5, both go while 5 stands; if 5 has vanished meanwhile, 8 goes
        // because 9 matches it, and 9 then finds no other and stays.
        for (uint32_t id : recordIds) {
            LocalRecord<GLDEPMEMRecord> repeat;
            repeat.rec.RECORDID = id;
            if (repeat.file().tryFetch("KEYRECORDID") != 0) continue;
            bool another = false;  // the row it repeats is still on file
            LocalRecord<GLDEPMEMRecord> d;
            d.rec.GROUPID = repeat.rec.GROUPID;
            d.file().setAt("KEYGROUPID");
            // The row finds itself in this walk as well, so a match needs a different RECORDID.
            // The walk ends at the first match or at the next line item's rows.
            while (!another && d.file().tryNext() == 0 && d.rec.GROUPID == repeat.rec.GROUPID)
                another = d.rec.RECORDID != id && d.rec.MemberType.str() == repeat.rec.MemberType.str() &&
                          d.rec.MemberGroup == repeat.rec.MemberGroup;
            if (!another) continue;
            if (Result deleted = repeat.file().deleted("Deleting GLDepMem"); deleted.failed()) return deleted;
        }
        return Result{};
    });
}

std::string companyAccountKey(std::string_view company, std::string_view account) {
    // Only the company is put in capitals; the account keeps its case for display, so "ops" and
    // "ab1 " give "OPS:ab1". Lookups put the whole key in capitals.
    return upper(clip(company)) + ":" + clip(account);
}

StatementFormat StatementFormat::readMultiCompany(uint16_t format) {
    StatementFormat f;
    {
        LocalRecord<GLCGROUPRecord> g;
        g.file().set("KeySortID");
        while (g.file().tryNext() == 0) {
            ++f.onFile_;
            if (g.rec.StatementID != format) continue;
            StatementLineItem item;
            item.id = g.rec.GROUPID;
            item.description = clip(g.rec.Description.str());
            item.kind = kindOf<LineItemKind>(g.rec.TYPE.str());
            item.credit = kindOf<DebitCredit>(g.rec.CREDITDEBIT.str()) == DebitCredit::Credit;
            item.sortId = g.rec.SortID;
            item.indent = g.rec.INDENT;
            item.statementStart = g.rec.STATEMENTSTART == 1;
            item.heading = kindOf<HeadingKind>(g.rec.HEADINGTYPE.str());
            item.accountNumber = clip(g.rec.AccountNumber.str());
            item.largeFont = kindOf<HeadingFont>(g.rec.FONT.str()) == HeadingFont::Large;
            item.format = g.rec.StatementID;
            f.index_[item.id] = f.items_.size();
            f.items_.push_back(std::move(item));
        }
    }
    LocalRecord<GLCGMEMRecord> m;
    m.file().set("KEYGROUPID");
    while (m.file().tryNext() == 0) {
        // Done before the format filter, so that memberOfAnyFormat covers the members of all
        // multi-company formats, whatever their type. A blank account is left out, as its key
        // would name only a company.
        if (!clip(m.rec.MemberAccount.str()).empty())
            f.membersOfAnyFormat_.insert(
                upper(companyAccountKey(m.rec.MEMBERCOMPANY.str(), m.rec.MemberAccount.str())));
        const auto at = f.index_.find(m.rec.GROUPID);
        if (at == f.index_.end()) continue;
        StatementLineItem& item = f.items_[at->second];
        const std::optional<MemberKind> kind = kindOf<MemberKind>(m.rec.TYPE.str());
        if (kind == MemberKind::Account) {
            item.accounts.push_back(companyAccountKey(m.rec.MEMBERCOMPANY.str(), m.rec.MemberAccount.str()));
            // Only the first account member in key order names the item; later ones join accounts
            // but leave accountNumber alone. This relies on the line items, with their kinds,
            // having been read already.
            if (item.kind == LineItemKind::SingleAccount && item.accounts.size() == 1)
                item.accountNumber = item.accounts[0];
        } else if (kind == MemberKind::LineItem) {
            item.items.push_back(m.rec.MemberGroup);
        }
    }
    // Items are walked in sort order, so each account's list comes out in that order too. The
    // map's keys are in capitals, and a lookup must use capitals as well.
    for (const StatementLineItem& item : f.items_)
        for (const std::string& account : item.accounts) f.memberships_[upper(account)].push_back(item.id);
    return f;
}

std::vector<StatementDepartment> statementDepartments() {
    std::vector<StatementDepartment> out;
    LocalRecord<GLDEPRecord> d;
    d.file().set("KEYDEPARTMENTID");
    while (d.file().tryNext() == 0) out.push_back({clip(d.rec.DepartmentID.str()), clip(d.rec.Description.str())});
    return out;
}

const StatementLineItem* StatementFormat::find(uint16_t id) const {
    const auto at = index_.find(id);
    // Null for an item of another format as well as for one not on file. The pointer leads into
    // items_ and must not outlive the format.
    return at == index_.end() ? nullptr : &items_[at->second];
}

}  // namespace qrv
