/*
 * Checks the statement design by reading each table once, in an order that matters: formats, then
 * line items, then members and consolidation rows, each tested against maps the earlier passes
 * filled. Breaches are collected as texts and the reading goes on, so one call reports them all.
 * Nothing is written.
 */
#include "ledger/statement_model_check.h"

#include <map>
#include <set>

#include "data/glstmt.h"
#include "ledger/kinds.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

// Formats that need no GLSTMT record: format 1 of a company keeping one format, and format 0, which a
// designer started before any format was chosen designs.
constexpr uint16_t kSingleFormat = 1, kUnchosenFormat = 0;

// Record order is enough, since the checks look rows up in maps and do not depend on sorted input;
// it decides only which holder a text names first.
template <class R, class Each>
void readAll(Each each) {
    LocalRecord<R> r;
    r.file().setRecordOrder();
    while (r.file().tryNext() == 0) each(r.rec);
}

}  // namespace

std::vector<std::string> statementModelBreaches(MemberWithoutItem members) {
    const bool pendingMembers = members == MemberWithoutItem::Pending;
    std::vector<std::string> out;
    std::set<uint16_t> formats{kUnchosenFormat, kSingleFormat};
    readAll<GLSTMTRecord>([&](const GLSTMTRecord& s) { formats.insert(s.StatementID); });

    std::map<uint16_t, uint16_t> formatOf;  // line item -> its format
    std::map<uint16_t, uint16_t> holderOf;  // sort position -> line item
    readAll<GLGROUPRecord>([&](const GLGROUPRecord& g) {
        formatOf[g.GROUPID] = g.StatementID;
        if (!formats.count(g.StatementID))
            out.push_back("line item " + std::to_string(g.GROUPID) + " belongs to format " +
                          std::to_string(g.StatementID) + ", which does not exist");
        // emplace keeps the first holder, and later ones are reported against it: items 3, 5 and 7
        // at position 10 give two texts, "3 and 5" and "3 and 7".
        if (auto [at, fresh] = holderOf.emplace(g.SortID, g.GROUPID); !fresh)
            out.push_back("line items " + std::to_string(at->second) + " and " + std::to_string(g.GROUPID) +
                          " hold sort position " + std::to_string(g.SortID));
    });

    std::map<std::pair<uint16_t, std::string>, uint16_t> accountHolder;  // (format, account) -> line item
    std::map<uint16_t, uint16_t> itemHolder;  // member line item -> line item
    readAll<GLGRPMEMRecord>([&](const GLGRPMEMRecord& m) {
        const auto owner = formatOf.find(m.GROUPID);
        if (owner == formatOf.end()) {
            // Leaving here also keeps the member out of the two holder maps, so an account waiting
            // for its new line item is not reported as held twice.
            if (pendingMembers) return;
            out.push_back("member " + std::to_string(m.RECORDID) + " belongs to line item " +
                          std::to_string(m.GROUPID) + ", which does not exist");
            return;
        }
        const std::optional<MemberKind> kind = kindOf<MemberKind>(m.TYPE.str());
        if (kind == MemberKind::Account) {
            const std::string account = clip(m.MemberAccount.str());
            // The format is part of the key, so account 1000 may be in format 1 and again in
            // format 2. Capitals make "ab1" and "AB1" the same account, while the text shows it as
            // stored.
            auto [at, fresh] = accountHolder.emplace(std::pair{owner->second, upper(account)}, m.GROUPID);
            if (!fresh)
                out.push_back("account " + account + " is a member of line items " + std::to_string(at->second) +
                              " and " + std::to_string(m.GROUPID) + " of format " + std::to_string(owner->second));
        } else if (kind == MemberKind::LineItem) {
            // No format in this key: a line item may have one holder in the whole file. The same
            // member stored twice under item 3 is a breach too, and reads "3 and 3".
            auto [at, fresh] = itemHolder.emplace(m.MEMBERGROUP, m.GROUPID);
            if (!fresh)
                out.push_back("line item " + std::to_string(m.MEMBERGROUP) + " is a member of line items " +
                              std::to_string(at->second) + " and " + std::to_string(m.GROUPID));
        }
    });
    readAll<GLDEPMEMRecord>([&](const GLDEPMEMRecord& d) {
        // Only the owning line item is tested; the item a row gathers may be gone without a
        // breach.
        if (!formatOf.count(d.GROUPID) && !pendingMembers)
            out.push_back("consolidation row " + std::to_string(d.RECORDID) + " belongs to line item " +
                          std::to_string(d.GROUPID) + ", which does not exist");
    });
    return out;
}

}  // namespace qrv
