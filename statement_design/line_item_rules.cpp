/*
 * Decides whether a line item may be saved, from its kind, its description and its members, and
 * answers with the message to show or with nothing when it passes. The tests touch no file and
 * show nothing themselves. Both forms share commonRefusal and differ in the Wording they pass. The
 * departmental entry point first separates the items that gather consolidation rows, which are
 * judged by the number of those rows instead of by their members.
 */
#include "statement_design/line_item_rules.h"

#include <algorithm>

#include "runtime/values/text.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_items.h"

namespace qrv {

namespace {

// The wording of one form: the departmental form breaks the long texts into lines ("|").
struct Wording {
    const char* incorrect;
    // Separate from the title above because the departmental wording breaks the two at different
    // places; in the plain wording they are equal.
    const char* incorrectTotal;
    const char* heading;
    const char* tooMany;
    const char* singleHoldsItem;
    const char* masterHoldsItem;
    const char* totalHoldsAccount;
};

// The texts are matched to the fields of Wording by position, and all have the same type. A field
// added or moved there needs the same change in both tables, or messages change places without a
// compile error.
constexpr Wording kPlain = {
    "Incorrect Entries in Accounts/Items List",
    "Incorrect Entries in Accounts/Items List",
    "It has been detected that this Heading Line Item has one or more entries contained in its 'Included "
    "Accounts/Items' list.  Headings cannot contain entries in the list.",
    "This is a 'Single Account' line item.  It may only contain one account number.  Please select only one "
    "General Ledger Account for this line item or change to a different line item type.",
    "It has been detected that this Single Account has a 'Line Item' contained in its 'Included Accounts/Items' "
    "list.  Single Accounts can only contain 'Accounts' in the list.",
    "It has been detected that this Master Account has one or more 'Items' contained in its 'Included "
    "Accounts/Items' list.  Master Accounts can only contain 'Accounts' in the list.",
    "It has been detected that this Total Line Item has one or more 'Accounts' contained in its 'Included "
    "Accounts/Items' list.  Totals can only contain 'Items' in the list.",
};

constexpr Wording kDepartmental = {
    "Incorrect Entries in Accounts/|Items List",
    "Incorrect Entries |in Accounts/Items List",
    "It has been detected that this Heading Line Item has one or more |entries contained in its 'Included "
    "Accounts/Items' list.  Headings |cannot contain entries in the list.",
    "This is a 'Single Account' line item.  It may only contain one account |number.  Please select only one "
    "General Ledger Account for this line item |or change to a different line item type.",
    "It has been detected that this Single Account has a 'Line Item' |contained in its 'Included "
    "Accounts/Items' list.  Single Accounts can |only contain 'Accounts' in the list.",
    "It has been detected that this Master Account has one or more 'Items' |contained in its 'Included "
    "Accounts/Items' list.  Master Accounts can |only contain 'Accounts' in the list.",
    "It has been detected that this Total Line Item has one or more |'Accounts' contained in its 'Included "
    "Accounts/Items' list.  |Totals can only contain 'Items' in the list.",
};

// A member of unknown kind matches neither kind, so it never causes a refusal through this test,
// though it still counts as a member.
bool any(const std::vector<std::optional<MemberKind>>& members, MemberKind kind) {
    return std::any_of(members.begin(), members.end(), [kind](std::optional<MemberKind> m) { return m == kind; });
}

std::vector<std::optional<MemberKind>> kindsOf(const std::vector<GLGRPMEMRecord>& members) {
    std::vector<std::optional<MemberKind>> out;
    for (const GLGRPMEMRecord& m : members) out.push_back(memberKind(m));
    return out;
}

LineItemRefusal refusal(std::string title, std::string text) { return {std::move(title), std::move(text)}; }
// The last value sends the user to the description: the form selects that entry after showing the
// message.
LineItemRefusal noDescription(std::string text) { return {"No Description", std::move(text), Icon::None, false, true}; }

// The rules of the kinds both forms know; none when the kind is another one or the item passes.
std::optional<LineItemRefusal> commonRefusal(const Wording& w, LineItemKind kind, bool blank,
                                             const std::vector<std::optional<MemberKind>>& members) {
    // The first rule broken decides the message, so the order within a kind matters. A master
    // without members and without a description is told about the accounts first, and about the
    // description only on a later OK.
    switch (kind) {
        case LineItemKind::Heading:
            if (!members.empty()) return refusal(w.incorrect, w.heading);
            break;
        case LineItemKind::SingleAccount:
            if (members.empty())
                return refusal("Account Not Specified", "Please select a General Ledger Account for this line item.");
            // Counted before the kind is looked at: a single account holding one account and one
            // line item gets the message about too many accounts.
            if (members.size() > 1) return refusal("Too Many Member Accounts", w.tooMany);
            // front() relies on the test for an empty list above.
            if (members.front() == MemberKind::LineItem) return refusal(w.incorrect, w.singleHoldsItem);
            break;
        case LineItemKind::Master:
            if (members.empty())
                return refusal("Account(s) Not Specified",
                               "Please select one or more General Ledger Account for this Master Account.");
            if (any(members, MemberKind::LineItem)) return refusal(w.incorrect, w.masterHoldsItem);
            if (blank) return noDescription("Please supply a description for this Master Account");
            break;
        case LineItemKind::Total:
            if (members.empty())
                return refusal("Item(s) Not Specified", "Please select one or more Line Items for this Total.");
            // A blank description is accepted for a total, as it is for a heading; of the kinds
            // here only a master needs one.
            if (any(members, MemberKind::Account)) return refusal(w.incorrectTotal, w.totalHoldsAccount);
            break;
        // Members of a consolidation item are not tested here, so on the plain form such an item
        // passes whatever it holds.
        case LineItemKind::Consolidation: break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<LineItemRefusal> plainLineItemRefusal(std::optional<LineItemKind> kind, bool blankDescription,
                                                    const std::vector<std::optional<MemberKind>>& members) {
    if (!kind) return std::nullopt;  // the rules go by the kind: an item of none is saved as it is
    return commonRefusal(kPlain, *kind, blankDescription, members);
}

std::optional<LineItemRefusal> plainLineItemRefusal(const GLGROUPRecord& item,
                                                    const std::vector<GLGRPMEMRecord>& members) {
    // The description is clipped first, so one made up of spaces counts as blank.
    return plainLineItemRefusal(lineItemKind(item), clip(item.Description.str()).empty(), kindsOf(members));
}

std::optional<LineItemRefusal> departmentalLineItemRefusal(const GLGROUPRecord& item,
                                                           const std::vector<GLGRPMEMRecord>& members,
                                                           size_t consolidationRows) {
    const std::optional<LineItemKind> kind = lineItemKind(item);
    // An item without a kind is put with the consolidation items here, whereas the plain rules let
    // it pass. This also protects the next step, which reads *kind and may do so only when there
    // is one.
    const bool gathers =
        kind == LineItemKind::Consolidation || !kind || (kind == LineItemKind::Total && isConsolidated(item));
    if (!gathers) return commonRefusal(kDepartmental, *kind, clip(item.Description.str()).empty(), kindsOf(members));
    // The rows are tested before the description. A consolidated total with 0 rows is refused for
    // its rows, with 3 rows and a blank description for the description, and with both present it
    // passes without a look at its ordinary members.
    if (consolidationRows == 0)
        return refusal("Line Items Not Specified",
                       "Please select one or more Statement Line Items to be included |in this Consolidation Item.");
    if (clip(item.Description.str()).empty())
        return noDescription("Please supply a description for this Consolidation Item");
    return std::nullopt;
}

}  // namespace qrv
