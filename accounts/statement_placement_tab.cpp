/*
 * Shows a StatementPlacement as a list with a drag area, buttons and a prompt, and turns the
 * user's events into calls on it. The placement holds the rows and decides where the account may
 * go; after a change the tab rebuilds the list from it in show(). dragSource_ links the events of
 * one drag: a selection or drag event sets it, and the drop that follows reads it. Nothing is
 * written to the files until save() is called.
 */
#include "accounts/statement_placement_tab.h"

#include "runtime/windows/message_box.h"

namespace qrv {

namespace {
// Shares dragSource_ with the 1-based row numbers, so it must stay above any row the list can
// have, and drop() must test for it before testing for a row.
constexpr int kFromDragArea = 20000;
constexpr const char* kDragId = "FinancialList";
}  // namespace

StatementPlacementTab::StatementPlacementTab(Window& window, const Control* parent, Rect at,
                                             StatementPlacement& placement)
    : window_(window), placement_(placement) {
    // Without a parent the controls are placed directly in the window.
    auto inside = [parent](Control& c) -> Control& { return parent ? c.in(*parent) : c; };
    // The heights leave a strip above and two below. With y 40 and height 150, the list runs from
    // 54 to 160, the remove button starts at 162 and the prompt at 176. List and drag area share
    // one drag id, so the list takes drops from both.
    inside(window_.list(kList, {at.x, at.y + 14, at.w, at.h - 44}))
        .columns({{"Line Item", at.w * 2 / 3}, {"Type", at.w / 3}})
        .rows(&model_)
        .dragId(kDragId)
        .dropId(kDragId);
    inside(window_.string(kDragArea, "", {at.x, at.y, at.w - 40, 12})).dragId(kDragId);
    inside(window_.button(kRemove, "Remove Account from Financial Statement", {at.x, at.y + at.h - 28, 160, 12}));
    inside(window_.button(kMoveUp, "", {at.x + at.w - 36, at.y, 16, 12})).icon("vsmoveup.ico").tip("Move Account Up");
    inside(window_.button(kMoveDown, "", {at.x + at.w - 18, at.y, 16, 12}))
        .icon("vsmovedn.ico")
        .tip("Move Account Down");
    inside(window_.string(kPrompt, "", {at.x, at.y + at.h - 14, at.w, 12}));
}

void StatementPlacementTab::load(const PlacementScope& scope) {
    placement_.load(scope);
    dragText_ = placement_.dragAreaText();
    show();
}

// Must run after each change to the placement, since the list draws from model_, a copy. A
// highlight of 0 selects no row.
void StatementPlacementTab::show(int highlight) {
    model_.clear();
    int position = 0;
    for (const PlacementRow& r : placement_.rows()) {
        CellStyle style;
        if (r.edited) {
            style.foreground = kPlacementAccountColour;
            style.selectedForeground = kPlacementAccountSelectedColour;
        } else if (r.kind != PlacementRowKind::SingleAccount && r.kind != PlacementRowKind::Master &&
                   r.kind != PlacementRowKind::MasterMember) {  // headings and totals
            style.foreground = kPlacementHeadingColour;
        }
        // Counts each row, whatever its kind, so every second row is shaded.
        if (++position % 2 == 0) style.background = kButtonFaceColour;
        model_.add({r.text, std::string(placementRowKindText(r.kind))}, {style, style});
    }
    const bool assigned = placement_.assigned();
    // Drag area and remove button take turns: the account can be dragged in only while it has no
    // row, and removed only while it has one.
    window_[kDragArea].setText(assigned ? std::string() : dragText_);
    window_[kDragArea].hide(assigned);
    window_[kRemove].hide(!assigned);
    window_[kPrompt].setText(std::string(placement_.prompt()));
    if (highlight) window_[kList].selectRow(highlight);
    window_.refresh();
}

void StatementPlacementTab::describeAccount(std::string_view description, std::optional<DebitCredit> debitCredit) {
    (void)placement_.describe(description, debitCredit);
}

void StatementPlacementTab::showAccountRow() {
    const int p = placement_.accountRow();
    if (p == 0) return;
    // Selecting a row further up first brings the rows above into view: for row 14, row 9 is
    // selected and then row 14.
    if (p > 10) window_[kList].selectRow(p - 5);
    window_[kList].selectRow(p);
    dragSource_ = p;
}

bool StatementPlacementTab::save() { return placement_.save().ok(); }

void StatementPlacementTab::drop(int row) {
    if (row < 1) return;
    int highlight = 0;
    if (dragSource_ == kFromDragArea) {
        bool toMaster = false;
        // The question comes before the drop because dropFromDragArea() needs the answer; button 1
        // is "Add to Master".
        if (placement_.dropAsks(row))
            toMaster =
                message(kMasterOrSingleQuestion, kMasterOrSingleTitle, Icon::Question, kMasterOrSingleButtons, 1) == 1;
        highlight = placement_.dropFromDragArea(row, toMaster);
    } else if (dragSource_ > 0) {
        highlight = placement_.dragWithin(dragSource_, row);
    }
    // A refused drop returns 0 and leaves list and source alone. Otherwise the account's new row
    // becomes the source, so it can be dragged again at once.
    if (highlight) {
        show(highlight);
        dragSource_ = highlight;
    }
}

int StatementPlacementTab::TakeEvent() {
    const Event& e = window_.event();
    const Control* c = window_.control(e.control);
    if (!c) return Level::GoOn;
    const std::string& equate = c->equate();
    if (equate == kList && e.code == Ev::NewSelection) {
        const int row = c->selectedRow();
        const auto& rows = placement_.rows();
        // Any row but the account's gives 0, and a drop from source 0 does nothing. This keeps
        // other line items from being dragged.
        dragSource_ = row >= 1 && row <= static_cast<int>(rows.size()) && rows[row - 1].edited ? row : 0;
    } else if (equate == kDragArea && e.code == Ev::Drag) {
        dragSource_ = kFromDragArea;
    } else if (equate == kList && e.code == Ev::Drag) {
        const auto& rows = placement_.rows();
        dragSource_ = e.row >= 1 && e.row <= static_cast<int>(rows.size()) && rows[e.row - 1].edited ? e.row : 0;
    } else if (equate == kList && e.code == Ev::Drop) {
        drop(e.row);
    } else if (e.code == Ev::Accepted && (equate == kMoveUp || equate == kMoveDown)) {
        const int highlight = equate == kMoveUp ? placement_.moveUp() : placement_.moveDown();
        // When nothing moved, the account's row stays highlighted; without one this gives 0.
        show(highlight ? highlight : placement_.accountRow());
    } else if (e.code == Ev::Accepted && equate == kRemove) {
        // The buttons are No and Yes in that order, so 2 means the removal was confirmed.
        if (message(kRemoveQuestion, kRemoveTitle, Icon::Question, "&No|&Yes", 1) == 2) {
            placement_.remove();
            dragSource_ = 0;
            // Taken again because the description may have changed since the list was loaded.
            dragText_ = placement_.dragAreaText();
            show();
        }
    }
    return Level::GoOn;
}

}  // namespace qrv
