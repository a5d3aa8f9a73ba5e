/*
 * Walks the four record files one after another in record order and gathers one text per broken
 * rule instead of stopping at the first. The order of the walks matters: the formats found first
 * decide which company rows and line items belong anywhere, and the companies and line items
 * gathered next are what the members are held against. Where something may occur only once, the
 * first holder stays in its set or map and each later one is reported. Nothing is written to the
 * records.
 */
#include "ledger/multicompany_model_check.h"

#include <map>
#include <set>
#include <tuple>

#include "data/glcgroup.h"
#include "data/glstmt.h"
#include "ledger/kinds.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

// One record buffer is refilled for every row, so a callback must copy whatever it keeps after it
// returns. Any nonzero status from tryNext ends the walk.
template <class R, class Each>
void readEveryMultiCompanyRow(Each each) {
    LocalRecord<R> r;
    r.file().setRecordOrder();
    while (r.file().tryNext() == 0) each(r.rec);
}

std::string num(long long n) { return std::to_string(n); }

struct ItemFacts {
    uint16_t format = 0;
    // Empty when the type text matches no kind; such an item then fails every comparison with a
    // kind below, so no kind rule is reported for it.
    std::optional<LineItemKind> kind;
    // Members met so far in the walk, not the final count.
    int members = 0;
};

}  // namespace

std::vector<std::string> multiCompanyModelBreaches() {
    std::vector<std::string> out;
    std::set<uint16_t> formats;
    readEveryMultiCompanyRow<GLSTMTRecord>([&](const GLSTMTRecord& s) {
        if (s.MultiCompany == 1) formats.insert(s.StatementID);
    });

    std::set<std::pair<uint16_t, std::string>> takenIn;  // (format, company)
    readEveryMultiCompanyRow<GLCCOMPRecord>([&](const GLCCOMPRecord& c) {
        const std::string company = upper(clip(c.COMPANYID.str()));
        if (!formats.count(c.StatementID))
            out.push_back("company row " + num(c.RECORDID) + " belongs to format " + num(c.StatementID) +
                          ", which is no multi-company format");
        // Names are trimmed and put in upper case before they are stored, so "ops " and "OPS" in
        // one format count as the same company.
        if (!takenIn.emplace(c.StatementID, company).second)
            out.push_back("format " + num(c.StatementID) + " takes in company " + company + " twice");
    });

    std::map<uint16_t, ItemFacts> items;
    std::map<uint16_t, uint16_t> holderOf;  // sort position -> line item
    readEveryMultiCompanyRow<GLCGROUPRecord>([&](const GLCGROUPRecord& g) {
        items[g.GROUPID] = ItemFacts{g.StatementID, kindOf<LineItemKind>(g.TYPE.str()), 0};
        if (!formats.count(g.StatementID))
            out.push_back("line item " + num(g.GROUPID) + " belongs to format " + num(g.StatementID) +
                          ", which is no multi-company format");
        // The position alone is the key, so two items clash even when their formats differ. The
        // first holder stays: items 3, 7 and 9 at one position give "3 and 7" and then "3 and 9".
        if (auto [at, fresh] = holderOf.emplace(g.SortID, g.GROUPID); !fresh)
            out.push_back("line items " + num(at->second) + " and " + num(g.GROUPID) + " hold sort position " +
                          num(g.SortID));
    });

    std::map<std::tuple<uint16_t, std::string, std::string>, uint16_t> accountHolder;  // (format, company, account)
    std::map<uint16_t, uint16_t> totalOf;  // member item -> total
    readEveryMultiCompanyRow<GLCGMEMRecord>([&](const GLCGMEMRecord& m) {
        const std::string id = "member " + num(m.RECORDID);
        const auto owner = items.find(m.GROUPID);
        // Without its line item a member has no format and no kind to be checked against, so the
        // remaining checks are skipped.
        if (owner == items.end()) {
            out.push_back(id + " belongs to line item " + num(m.GROUPID) + ", which does not exist");
            return;
        }
        ItemFacts& item = owner->second;
        // Counted before the checks, so a single account with three members is reported twice, at
        // its second and at its third.
        ++item.members;
        const std::optional<MemberKind> kind = kindOf<MemberKind>(m.TYPE.str());
        const std::string account = clip(m.MemberAccount.str());
        const std::string company = upper(clip(m.MEMBERCOMPANY.str()));
        const std::string of = " of line item " + num(m.GROUPID);
        if (item.kind == LineItemKind::Heading) out.push_back(id + of + " belongs to a heading");
        if (item.kind == LineItemKind::SingleAccount && item.members > 1)
            out.push_back("single account " + num(m.GROUPID) + " has more than one member");
        if (kind == MemberKind::Account) {
            if (item.kind == LineItemKind::Total) out.push_back(id + of + " is an account of a total");
            if (account.empty() || company.empty()) out.push_back(id + of + " names no account or no company");
            // An empty company was reported just above and is not reported again here.
            if (!company.empty() && !takenIn.count({item.format, company}))
                out.push_back(id + of + " names company " + company + ", which format " + num(item.format) +
                              " does not take in");
            if (m.MemberGroup != 0) out.push_back(id + of + " is an account and names line item " + num(m.MemberGroup));
            // The case of the account is ignored. Two members of the same line item clash as well
            // and give a text that names that item twice. An empty account takes a place in the
            // map but is never reported as a duplicate.
            auto [at, fresh] = accountHolder.emplace(std::tuple{item.format, company, upper(account)}, m.GROUPID);
            if (!fresh && !account.empty())
                out.push_back("account " + account + " of company " + company + " is a member of line items " +
                              num(at->second) + " and " + num(m.GROUPID) + " of format " + num(item.format));
        } else if (kind == MemberKind::LineItem) {
            if (item.kind == LineItemKind::SingleAccount || item.kind == LineItemKind::Master)
                out.push_back(id + of + " is a line item of an account line");
            if (!account.empty() || !company.empty()) out.push_back(id + of + " is a line item and names an account");
            // A total's member naming a deleted line item stays until the total's form is opened.
            const auto named = items.find(m.MemberGroup);
            if (named != items.end() && named->second.format != item.format)
                out.push_back(id + of + " names line item " + num(m.MemberGroup) + " of another format");
            // This also covers a named line item that is gone: two totals naming it are still
            // reported.
            if (auto [at, fresh] = totalOf.emplace(m.MemberGroup, m.GROUPID); !fresh)
                out.push_back("line item " + num(m.MemberGroup) + " is a member of line items " + num(at->second) +
                              " and " + num(m.GROUPID));
        } else {
            out.push_back(id + of + " is of no member kind");
        }
    });
    return out;
}

}  // namespace qrv
