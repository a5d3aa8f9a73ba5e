#pragma once
// What a line item's members must be, by its kind, before the line-item forms save it: a heading has
// none, a single account exactly one account, a master account one or more accounts (and a
// description), a total one or more line items, a consolidation item one or more gathered items
// (and a description). The two forms word their refusals alike, the departmental one in shorter lines.

#include <optional>
#include <string>
#include <vector>

#include "data/glstmt.h"
#include "ledger/kinds.h"
#include "runtime/windows/message_box.h"

namespace qrv {

struct LineItemRefusal {
    std::string title, text;
    Icon icon = Icon::Exclamation;
    bool beep = true;
    bool toDescription = false;  // the cursor goes to the description
};

// The plain form's refusal of an item of the kind with members of these kinds; none when it may be
// saved, and for an item whose kind was not chosen. The multi-company form words its refusals the same.
std::optional<LineItemRefusal> plainLineItemRefusal(std::optional<LineItemKind> kind, bool blankDescription,
                                                    const std::vector<std::optional<MemberKind>>& members);
// The plain form's refusal of the item with these members; none when it may be saved.
std::optional<LineItemRefusal> plainLineItemRefusal(const GLGROUPRecord& item,
                                                    const std::vector<GLGRPMEMRecord>& members);
// The departmental form's, which also knows consolidation items and the totals of "CON".
std::optional<LineItemRefusal> departmentalLineItemRefusal(const GLGROUPRecord& item,
                                                           const std::vector<GLGRPMEMRecord>& members,
                                                           size_t consolidationRows);

}  // namespace qrv
