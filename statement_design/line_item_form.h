#pragma once
// What the two line-item forms share as forms of GLGROUP: the order in which they open, OK's
// refusals, a line item deleted with its members and consolidation rows as one unit of work, and a
// new line item that is never saved leaving nothing behind — the members added while it was open,
// its consolidation rows and its accounts' links go with the withdrawn record, as one unit.

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/glstmt.h"
#include "ledger/kinds.h"
#include "frame/record_form.h"
#include "runtime/values/result.h"
#include "statement_design/line_item_rules.h"

namespace qrv {

// The form's OK, Cancel and Help, laid out with the rest of the form.
void addLineItemFormButtons(Window& w);

class LineItemForm : public RecordForm {
public:
    LineItemForm(Window& window, FormMember member);

    // OK: the item's refusal (refusalOf) shown, then the member's own test (takesItem).
    int TakeCompleted() override;

    static constexpr int kMemberListHeight = 110;  // the member lists' designed height
    static constexpr int kLeastListHeight = 40;

protected:
    // The form's frame (no confirmation of a delete: the designer has asked) with the history key
    // over the item's fields and `extraHistory`: GoOn, or the level that ends the member's Init.
    int openItem(std::vector<std::pair<const char*, int>> extraHistory = {});
    // The record readied for the request with its members and cash-flow category; false when the
    // window is not to open.
    bool primeItem();
    // The lists filled, the window laid out and captioned, opened on the kind's radio.
    int showItem();
    virtual void layOut() = 0;
    virtual std::optional<LineItemRefusal> refusalOf(const std::vector<GLGRPMEMRecord>& members) const = 0;
    virtual bool takesItem() { return true; }

    // The form opens as tall as the designer that opened it was (DesignerHeight, unless 0 or the plain
    // designer's designed height); its member lists change by the difference, never below 40 units.
    void takeDesignerHeight(std::initializer_list<const char*> memberLists);
    // After the record was primed: a new number starts without members (rows an unsaved item left
    // behind under it are removed), and members of an existing item that point nowhere go.
    void clearMembersAtOpen();
    int RemoveRecord() override;

    // The history key over the item's fields (plus `extra`), remembered entries, the edit menu and the
    // descriptions' letter case.
    void setUpHistoryAndFrame(std::vector<std::pair<const char*, int>> extra = {});
    // "Adding a Financial Statement Item  (New)", "Changing ... (description)", "View Record".
    void setCaption();
    static const char* radioOf(LineItemKind kind);
    bool isDoubleClick(int field, const char* list) const;
    int highlightedRow(const char* list) const;  // 0 for none
    // The lists are filled again, after a failure is shown.
    virtual void refreshLists() = 0;
    void reportIfFailed(Result failure);
    // A single account takes no second account (the message); true when refused.
    bool refusedSecondAccount(size_t members);
    // OK: the refusal shown, or the single account's number and name taken; true when refused.
    bool refusedOnOk(const std::optional<LineItemRefusal>& refusal, const std::vector<GLGRPMEMRecord>& members);

    // The item's cash-flow category: shown from GLCF, chosen from the category list, or taken off.
    static void showCashFlowCategory();
    void chooseCashFlowCategory();
    void clearCashFlowCategory();

private:
    int designedHeight_;
};

}  // namespace qrv
