/*
 * Replaces the line items of one format with copies of another's, in two passes. The first pass
 * copies the items and notes in a map which new number each source item received; the second
 * copies their members and consolidation rows, translating item numbers through that map. Each
 * step returns a Result, and the first failure is handed up through copyFormat to the unit of work
 * in duplicateFormat, which spans the three files written.
 */
#include "statement_design/format_duplication.h"

#include <map>

#include "data/glstmt.h"
#include "runtime/records/numbered_insert.h"
#include "runtime/records/local_record.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_items.h"
#include "statement_design/statement_formats.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

// A copy of the item in the target format, numbered and placed after every item of the file.
Result insertCopy(const GLGROUPRecord& source, uint16_t target, uint16_t& copy) {
    LocalRecord<GLGROUPRecord> g;
    g.rec = source;
    // Number and position are cleared so that the copy does not carry its source's, and the insert
    // assigns its own. The new number can therefore be read from the record only after the insert.
    g.rec.GROUPID = 0;
    g.rec.SortID = 0;
    g.rec.StatementID = target;
    if (Result added = insertedNumbered(g.file(), "Autoincrementing GLGroup", "Inserting GLGroup"); added.failed())
        return added;
    copy = g.rec.GROUPID;
    return releaseLineItemNumber(copy);
}

Result copyMembers(uint16_t source, uint16_t copy, const std::map<uint16_t, uint16_t>& copies) {
    for (const GLGRPMEMRecord& m : membersOf(source)) {
        Result failure;
        if (memberKind(m) == MemberKind::LineItem) {
            // If item 5 was copied as 12, a member naming 5 is written naming 12; a member naming
            // 40, which is not in the map, is skipped.
            auto copied = copies.find(m.MEMBERGROUP);
            if (copied == copies.end()) continue;
            failure = insertMember(copy, MemberKind::LineItem, "", copied->second);
        } else if (memberKind(m) == MemberKind::Account) {
            failure = insertMember(copy, MemberKind::Account, m.MemberAccount.str(), 0);
        }
        if (failure.failed()) return failure;
    }
    for (const GLDEPMEMRecord& d : consolidationRowsOf(source)) {
        // Unlike a line-item member, a row naming an item outside the map is still copied, with
        // the number it had.
        auto copied = copies.find(d.MemberGroup);
        if (Result failure = insertConsolidationRow(copy, copied == copies.end() ? d.MemberGroup : copied->second);
            failure.failed())
            return failure;
    }
    return {};
}

Result copyFormat(uint16_t source, uint16_t target) {
    if (Result failure = deleteFormatItems(target); failure.failed()) return failure;
    std::map<uint16_t, uint16_t> copies;  // source item -> its copy
    for (const GLGROUPRecord& item : lineItemsOfFormat(source)) {
        uint16_t copy = 0;
        if (Result failure = insertCopy(item, target, copy); failure.failed()) return failure;
        copies[item.GROUPID] = copy;
    }
    // Members wait until the map is complete, because a total may name an item that comes later in
    // the format than itself.
    for (const auto& [item, copy] : copies)
        if (Result failure = copyMembers(item, copy, copies); failure.failed()) return failure;
    return {};
}

}  // namespace

Result duplicateFormat(uint16_t source, uint16_t target) {
    // Without this check copyFormat would delete the items it is about to copy, since it empties
    // the target first.
    if (source == target) return {};
    return UnitOfWork({&GLGROUPRecord::descriptor(), &GLGRPMEMRecord::descriptor(), &GLDEPMEMRecord::descriptor()},
                      "Copy")
        .attempt([&] { return copyFormat(source, target); });
}

}  // namespace qrv
