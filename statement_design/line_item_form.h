#pragma once
// What the two line-item forms share as forms of GLGROUP: a line item is deleted with its members
// and consolidation rows as one unit of work, and a new line item that is never saved leaves
// nothing behind — the members added while it was open, its consolidation rows and its accounts'
// links go with the withdrawn record, as one unit.

#include "runtime/form.h"

namespace qrv {

class LineItemForm : public Form {
public:
    explicit LineItemForm(Window& window);

    int TakeCloseEvent() override;

protected:
    // After the record was primed: a new number starts without members (rows an unsaved item left
    // behind under it are removed), and members of an existing item that point nowhere go.
    void clearMembersAtOpen();
    int RemoveRecord() override;

    // The item's cash-flow category: shown from GLCF, chosen from the category list, or taken off.
    static void showCashFlowCategory();
    void chooseCashFlowCategory();
    void clearCashFlowCategory();
};

}  // namespace qrv
