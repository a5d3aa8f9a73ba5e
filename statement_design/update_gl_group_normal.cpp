// The form of one line item of a format without departments: its kind and texts, and its members —
// the accounts of a single or master account, the line items of a total — offered as the model
// allows and written the moment they are added or removed.
#include <algorithm>
#include <memory>

#include "data/glstmt.h"
#include "frame/procedure_frame.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "statement_design/design_state.h"
#include "statement_design/line_item_editing.h"
#include "statement_design/line_item_form.h"
#include "statement_design/line_item_list.h"
#include "statement_design/line_item_window.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_item_rules.h"
#include "statement_design/line_items.h"
#include "statement_design/statement_design_procedures.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr std::string_view kGroupFormHelpTopic =
    "html/GL_Design_Financial_Statements.htm#gl_insert_or_change_a_financial_statement_line_item";
constexpr std::string_view kGroupFormSingleAccountPrompt =
    "(Line Item will display G/L Account Description on Financial Statement)";

// How the available line items name a kind: a master account is a "Member" there (among the included
// members it is a "Master").
std::string offeredKindText(const GLGROUPRecord& g) {
    return lineItemKind(g) == LineItemKind::Master ? std::string("Member") : memberKindText(g);
}

// The member lists have their height, not their place: they are laid out with the other controls.
constexpr Rect kGroupFormMemberList{0, 0, 0, LineItemForm::kMemberListHeight};

void buildWindow(Window& w) {
    Control& type = w.option("?GLG:TYPE", "Line Item Type", {}, GLG.TYPE);
    w.radio(type, "?Type:Heading", "&Heading", {}, std::string(letterOf(LineItemKind::Heading)));
    w.radio(type, "?Type:Single", "&Single Account", {}, std::string(letterOf(LineItemKind::SingleAccount)));
    w.radio(type, "?Type:Master", "&Master Account", {}, std::string(letterOf(LineItemKind::Master)));
    w.radio(type, "?Type:Total", "&Total", {}, std::string(letterOf(LineItemKind::Total)));
    // The kind, the heading type and the general properties stand side by side.
    addHeadingTypes(w);
    addGeneralProperties(w, "This is the First Line Item on the Income Statement", true);
    w.entry("?GLG:Description", {}, GLG.Description, "@s40");
    w.string("?SinglePrompt", std::string(kGroupFormSingleAccountPrompt), {});
    w.entry("?GLG:Description:2", {}, GLG.Description, "@s40");
    w.entry("?GLG:Description:3", {}, GLG.Description, "@s40");
    w.prompt("?GLG:AccountNumber:Prompt", "Account Number (Display Only)", {});
    w.entry("?GLG:AccountNumber", {}, GLG.AccountNumber, "@s12");

    const Control& included =
        w.group("?IncludeGroup", "Included Items for Single Accounts, Master Accounts and Totals", {});
    const Control& available = w.panel("?Available", {}).in(included);
    w.list("?AccountList", kGroupFormMemberList).columns({{"Available G/L Accounts", 150}}).in(available);
    w.button("?AddAccount", "Add >", {}).tip("Add Highlighted Item to List of Included Items").in(available);
    w.list("?ItemList", kGroupFormMemberList)
        .columns(underHeading("Available Line Items", {{"Description", 120}, {"Type", 36}}))
        .in(available);
    w.button("?AddItem", "Add >", {}).tip("Add Highlighted Item to List of Included Items").in(available);
    const Control& chosen = w.panel("?Included", {}).in(included);
    w.list("?IncludedList", kGroupFormMemberList)
        .columns(underHeading("Included Accounts/Items", {{"Description", 150}, {"Type", 30}}))
        .in(chosen);
    w.button("?Remove", "< Remove", {}).tip("Remove Highlighted Item from List of Included Items").in(chosen);
    w.button("?RemoveAll", "<< Remove All", {}).tip("Remove All Included Items").in(chosen);

    w.button("?Delete", "&Delete", {}).hide();
    addLineItemFormButtons(w);
}

class PlainLineItemForm : public LineItemForm {
public:
    explicit PlainLineItemForm(Window& w)
        : LineItemForm(w, {.procedureName = "UpdateGLGroupNormal", .helpTopic = kGroupFormHelpTopic}) {}

    int Init() override {
        if (int level = openItem()) return level;
        if (!primeItem()) return Level::DealtWith;
        Window& w = window();
        w["?AccountList"].rows(&accounts_);
        w["?ItemList"].rows(&items_);
        w["?IncludedList"].rows(&included_);
        takeDesignerHeight({"?AccountList", "?ItemList", "?IncludedList"});
        return showItem();
    }

    void PrimeFields() override {
        GLG.StatementID = CurrentFormat.load();
        GLG.CREDITDEBIT = NewItemCreditDebit.get();
    }

    // The kind and the heading type take effect as their radios get the focus.
    int TakeSelected() override {
        if (chooseRadioOnFocus({"?GLG:TYPE", "?GLG:HEADINGTYPE"})) layOut();
        return LineItemForm::TakeSelected();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?GLG:TYPE") || field == w.id("?GLG:HEADINGTYPE")) layOut();
        else if (field == w.id("?AddAccount") || isDoubleClick(field, "?AccountList")) addAccount();
        else if (field == w.id("?AddItem") || isDoubleClick(field, "?ItemList")) addItem();
        else if (field == w.id("?Remove") || isDoubleClick(field, "?IncludedList")) removeHighlighted();
        else if (field == w.id("?RemoveAll")) removeAll();
        else if (field == w.id("?CashFlow")) chooseCashFlowCategory();
        else if (field == w.id("?RemoveCashFlow")) clearCashFlowCategory();
        return LineItemForm::TakeAccepted();
    }

private:
    std::optional<LineItemRefusal> refusalOf(const std::vector<GLGRPMEMRecord>& members) const override {
        return plainLineItemRefusal(GLG, members);
    }

    // What shows, and what may be used, for the kind of item chosen (nothing chosen: a new item).
    void layOut() override {
        Window& w = window();
        const std::optional<LineItemKind> kind = lineItemKind(GLG);
        const bool heading = kind == LineItemKind::Heading, single = kind == LineItemKind::SingleAccount;
        const bool master = kind == LineItemKind::Master, total = kind == LineItemKind::Total;
        w["?GLG:Description"].hide(!heading);
        w["?SinglePrompt"].hide(!single);
        w["?GLG:Description:2"].hide(!master);
        w["?GLG:Description:3"].hide(!total);
        w["?GLG:HEADINGTYPE"].hide(!heading);
        w["?GLG:AccountNumber"].hide(!master);
        w["?GLG:AccountNumber:Prompt"].hide(!master);
        const std::optional<HeadingKind> headingKind = kindOf<HeadingKind>(GLG.HEADINGTYPE.str());
        w["?GLG:FONT"].disable(!heading || headingKind == HeadingKind::Left || !headingKind);
        // Before a kind is chosen the side and the indent stand as designed, enabled.
        if (kind) {
            w["?GLG:CREDITDEBIT"].disable(heading);
            for (const char* equate : {"?GLG:INDENT", "?GLG:INDENT:Prompt", "?Tabs"}) w[equate].disable(!total);
        }
        // Viewed, the item's members stay as they are: its buttons would write them at once.
        w["?IncludeGroup"].disable(!kind || heading || Request == ViewRecord);
        for (const char* equate : {"?AccountList", "?AddAccount"}) w[equate].hide(total);
        for (const char* equate : {"?ItemList", "?AddItem"}) w[equate].hide(!total);
        w.refresh();
    }

    // ---- the lists ----
    void refreshLists() override {
        accounts_.clear();
        offered_ = accountsOffered(GLG.StatementID, GLG.GROUPID);
        for (const OfferedAccount& a : offered_) accounts_.add({a.number + " - " + a.description});
        items_.clear();
        offeredItems_ = itemsOfferedToTotal(GLG.StatementID, GLG.GROUPID);
        for (const GLGROUPRecord& g : offeredItems_) items_.add({clip(g.Description.str()), offeredKindText(g)});
        included_.clear();
        members_ = membersOf(GLG.GROUPID);
        // By account after the item's key: the line items (no account) first, in the order added.
        std::stable_sort(members_.begin(), members_.end(), [](const GLGRPMEMRecord& a, const GLGRPMEMRecord& b) {
            return a.MemberAccount.str() < b.MemberAccount.str();
        });
        for (const GLGRPMEMRecord& m : members_) {
            if (memberKind(m) == MemberKind::Account) {
                included_.add({accountText(clip(m.MemberAccount.str())), ""});
            } else {
                const std::optional<GLGROUPRecord> g = readLineItem(m.MEMBERGROUP);
                included_.add({g ? clip(g->Description.str()) : std::string(), g ? memberKindText(*g) : std::string()});
            }
        }
        for (TextListModel* model : {&accounts_, &items_, &included_}) stripe(*model);
        window().refresh();
    }
    void addAccount() {
        if (refusedSecondAccount(members_.size())) return;
        const int row = highlightedRow("?AccountList");
        if (!row) return;
        reportIfFailed(addAccountMember(GLG.GROUPID, offered_[row - 1].number));
    }

    void addItem() {
        const int row = highlightedRow("?ItemList");
        if (!row) return;
        reportIfFailed(addLineItemMember(GLG.GROUPID, offeredItems_[row - 1].GROUPID));
    }

    void removeHighlighted() {
        const int row = highlightedRow("?IncludedList");
        if (!row) return refreshLists();
        reportIfFailed(removeMember(members_[row - 1]));
    }

    void removeAll() {
        window().setBusy(true);
        reportIfFailed(removeAllMembers(GLG.GROUPID));
        window().setBusy(false);
    }

    TextListModel accounts_, items_, included_;
    std::vector<OfferedAccount> offered_;
    std::vector<GLGROUPRecord> offeredItems_;
    std::vector<GLGRPMEMRecord> members_;
};

}  // namespace

void UpdateGLGroupNormal() {
    Window w("Adding a Financial Statement Item  (New)", {0, 0, 420, 300});
    buildWindow(w);
    PlainLineItemForm form(w);
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEGLGROUPNORMAL", &UpdateGLGroupNormal);

}  // namespace qrv
