/*
 * Lists line items by reading the whole file in sort order into memory and filtering there, so a
 * question about one format costs a full pass. Single items are fetched by number instead.
 */
#include "statement_design/line_items.h"

#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

std::vector<GLGROUPRecord> lineItemsInSortOrder() {
    std::vector<GLGROUPRecord> out;
    LocalRecord<GLGROUPRecord> g;
    g.file().set("KeySortID");
    while (g.file().tryNext() == 0) out.push_back(g.rec);
    return out;
}

std::vector<GLGROUPRecord> lineItemsOfFormat(uint16_t format) {
    std::vector<GLGROUPRecord> out;
    // The full list is a temporary that nobody else sees, so matching records can be moved out of
    // it.
    for (GLGROUPRecord& g : lineItemsInSortOrder())
        if (g.StatementID == format) out.push_back(std::move(g));
    return out;
}

std::optional<GLGROUPRecord> readLineItem(uint16_t groupId) {
    LocalRecord<GLGROUPRecord> g;
    g.rec.GROUPID = groupId;
    if (g.file().tryFetch("KEYGROUPID") != 0) return std::nullopt;
    return g.rec;
}

bool lineItemExists(uint16_t groupId) { return readLineItem(groupId).has_value(); }

std::optional<LineItemKind> lineItemKind(const GLGROUPRecord& item) { return kindOf<LineItemKind>(item.TYPE.str()); }

bool isConsolidated(const GLGROUPRecord& item) { return sameText(item.DepartmentID.str(), kConsolidatedDepartment); }

// The list is in sort order, so the first match is the lowest; the result is its SortID, not its
// index in the format.
std::optional<uint16_t> firstIncomePosition(uint16_t format) {
    for (const GLGROUPRecord& g : lineItemsOfFormat(format))
        if (g.STATEMENTSTART == 1) return g.SortID;
    return std::nullopt;
}

}  // namespace qrv
