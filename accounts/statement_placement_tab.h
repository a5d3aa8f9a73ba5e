#pragma once
// The controls of the account form's "Financial Statement" tab that place the account on a statement:
// the list of the format's line items (the edited account's rows in red), the drag area holding the
// account, the buttons that move the account up and down or remove it, and the prompt that says
// whether it is placed. The form adds the component to its window manager and calls load() when the
// format, the department or the statement part changes (or the account number is accepted), and
// save() on OK and before another format is chosen.
//
//     StatementPlacement placement(GLM.AccountNumber.str(), GLM.Description.str(), GLM.DebitCredit.str());
//     StatementPlacementTab tab(window, &window["?Tab:Financial"], {8, 40, 300, 150}, placement);
//     manager.AddItem(tab);
//     tab.load(scope);

#include "accounts/statement_placement.h"
#include "runtime/windows/control_list.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_component.h"

namespace qrv {

// Colours of the rows (BGR, as the runtime numbers colours).
inline constexpr int kPlacementAccountColour = 0x0000FF;  // red (255, 0, 0)
inline constexpr int kPlacementAccountSelectedColour = 0xC8C8FF;  // light red (255, 200, 200)
inline constexpr int kPlacementHeadingColour = 0xC0C0C0;  // grey: headings and totals

class StatementPlacementTab : public WindowComponent {
public:
    // Equates of the tab's controls.
    static constexpr const char* kList = "?FinancialList";
    static constexpr const char* kDragArea = "?FinancialDragArea";
    static constexpr const char* kRemove = "?RemoveFromStatement";
    static constexpr const char* kMoveUp = "?MoveAccountUp";
    static constexpr const char* kMoveDown = "?MoveAccountDown";
    static constexpr const char* kPrompt = "?PlacementPrompt";

    // Adds the controls to the window, inside `parent` (the tab) when given.
    StatementPlacementTab(Window& window, const Control* parent, Rect at, StatementPlacement& placement);

    void load(const PlacementScope& scope);  // reads the rows again, discarding what was not saved
    void showAccountRow();  // highlights the account's row (with rows above it in view)
    // The account's description as the form holds it now, for rows dropped later and the line a save
    // adds; the drag area keeps the text it was given when the list was loaded or the account removed.
    void describeAccount(std::string_view description, std::optional<DebitCredit> debitCredit);
    // Writes the account's place as one unit of work; false when nothing was written (the user was
    // told why, and the list is still to be saved).
    [[nodiscard]] bool save();

    int TakeEvent() override;

private:
    void show(int highlight = 0);
    void drop(int row);

    Window& window_;
    StatementPlacement& placement_;
    TextListModel model_;
    int dragSource_ = 0;  // the account's row highlighted, 20000 while the drag area is dragged
    std::string dragText_;  // what the drag area shows
};

}  // namespace qrv
