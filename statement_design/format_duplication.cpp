#include "statement_design/format_duplication.h"

#include <map>

#include "data/glstmt.h"
#include "runtime/local_record.h"
#include "runtime/transaction.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_items.h"
#include "statement_design/statement_formats.h"

namespace qrv {

namespace {

// A copy of the item in the target format, numbered and placed after every item of the file.
std::string insertCopy(const GLGROUPRecord& source, uint16_t target, uint16_t& copy) {
    LocalRecord<GLGROUPRecord> g;
    g.rec = source;
    g.rec.GROUPID = 0;
    g.rec.SortID = 0;
    g.rec.StatementID = target;
    if (g.file().tryInsert() != 0) return g.file().errorText() + " Inserting GLGroup";
    copy = g.rec.GROUPID;
    return {};
}

std::string copyMembers(uint16_t source, uint16_t copy, const std::map<uint16_t, uint16_t>& copies) {
    for (const GLGRPMEMRecord& m : membersOf(source)) {
        std::string failure;
        if (memberKind(m) == MemberKind::LineItem) {
            auto copied = copies.find(m.MEMBERGROUP);
            if (copied == copies.end()) continue;
            failure = insertMember(copy, MemberKind::LineItem, "", copied->second);
        } else if (memberKind(m) == MemberKind::Account) {
            failure = insertMember(copy, MemberKind::Account, m.MemberAccount.str(), 0);
        }
        if (!failure.empty()) return failure;
    }
    for (const GLDEPMEMRecord& d : consolidationRowsOf(source)) {
        auto copied = copies.find(d.MemberGroup);
        if (std::string failure = insertConsolidationRow(copy, copied == copies.end() ? d.MemberGroup : copied->second);
            !failure.empty())
            return failure;
    }
    return {};
}

std::string copyFormat(uint16_t source, uint16_t target) {
    if (std::string failure = deleteFormatItems(target); !failure.empty()) return failure;
    std::map<uint16_t, uint16_t> copies;   // source item -> its copy
    for (const GLGROUPRecord& item : lineItemsOfFormat(source)) {
        uint16_t copy = 0;
        if (std::string failure = insertCopy(item, target, copy); !failure.empty()) return failure;
        copies[item.GROUPID] = copy;
    }
    for (const auto& [item, copy] : copies)
        if (std::string failure = copyMembers(item, copy, copies); !failure.empty()) return failure;
    return {};
}

}  // namespace

std::string duplicateFormat(uint16_t source, uint16_t target) {
    if (source == target) return {};
    Transaction unit({&GLGROUPRecord::descriptor(), &GLGRPMEMRecord::descriptor(), &GLDEPMEMRecord::descriptor()});
    if (!unit.opened()) return unit.error().text;
    std::string failure = copyFormat(source, target);
    if (failure.empty() && unit.commit() != 0) failure = unit.error().text;
    return failure;
}

}  // namespace qrv
