/*
 * Turns one user act into the events the procedure is to receive, or into a refusal that says why
 * it cannot be done. The rules read a snapshot that actWindowOf takes of the window, not the live
 * controls. eventsForAct sends acts on the window itself to windowAct; for the others the control
 * must exist, be visible and be enabled before ControlAct applies the rule for that act. Both
 * paths gather their events in a local list, which is added to the caller's only when the whole
 * act is allowed.
 */
#include "runtime/windows/user_act.h"

#include <algorithm>
#include <initializer_list>

#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace qrv {
namespace {

// Sizes are 16-bit in the runtime: anything beyond, or nothing at all, no window can take.
constexpr int kMostSize = 32767;

bool is(const ActControl& c, std::initializer_list<ControlKind> kinds) {
    return std::find(kinds.begin(), kinds.end(), c.kind) != kinds.end();
}

Event eventFor(int code, const ActControl& c) {
    Event e;
    e.code = code;
    e.control = c.id;
    return e;
}

// Ids must match exactly, letter case included. A source without a drag id is turned away first,
// so it cannot match an empty entry among the target's drop ids.
bool takesDrop(const ActControl& target, const ActControl& source) {
    if (source.dragId.empty()) return false;
    for (const std::string& id : splitAtBars(target.dropId))
        if (id == source.dragId) return true;
    return false;
}

Result refused(std::string why) { return Result::failed(std::move(why)); }

// A refusal that the control's own look already shows the user (hidden, greyed, no tab headers):
// at a desk, a click there does nothing.
Result unreachable(std::string why) { return Result::told(std::move(why)); }

// The mouse's left button on a row or heading, alone or with Shift (0: the act names no key).
bool isLeftClick(int key) { return key == 0 || key == Key::MouseLeft || key == Key::Shift + Key::MouseLeft; }

// The control an act names, when a user could reach it.
Result usable(const ActWindow& window, int id, const ActControl*& c) {
    // Set before the checks: null for an unknown id, but the control itself when it is hidden or
    // disabled, so callers must test the result and not the pointer. A control that is both is
    // reported as hidden.
    c = window.find(id);
    if (!c) return refused("There is no such control.");
    if (!c->visible) return unreachable(c->equate + " is hidden.");
    if (!c->enabled) return unreachable(c->equate + " is disabled.");
    return {};
}

// The last branch takes whatever is not a close, drop or resize, so the caller must send only
// those and keys without a control here.
Result windowAct(const ActWindow& window, const UserAct& act, std::vector<Event>& out) {
    Event e;
    if (act.type == ActType::Close) {
        e.code = Ev::CloseWindow;
    } else if (act.type == ActType::DropFiles) {
        if (!window.takesFiles) return refused("This window takes no files.");
        if (act.files.empty()) return refused("No file was dropped.");
        e.code = Ev::FilesDropped;
        e.files = act.files;
    } else if (act.type == ActType::Resize) {
        if (!window.resizable) return refused("This window cannot be resized.");
        e.code = Ev::Sized;
        e.width = act.width;
        e.height = act.height;
        // Both ends are allowed: 1 and 32767 pass, 0 and 32768 are refused.
        if (e.width < 1 || e.height < 1 || e.width > kMostSize || e.height > kMostSize)
            return refused("The window cannot take that size.");
    } else {  // a key to the window
        e.code = Ev::KeyPress;
        e.key = act.key;
        if (e.key <= 0) return refused("There is no such key.");
        // Without a mouse position the event carries -1, which keeps it apart from a real position
        // of 0.
        e.x = act.x.value_or(-1);
        e.y = act.y.value_or(-1);
    }
    out.push_back(e);
    return {};
}

// Holds only references, so it must not outlive the window, act, control and list it is given. The
// control must have passed usable already; the methods here check only what is particular to the
// act.
class ControlAct {
public:
    ControlAct(const ActWindow& window, const UserAct& act, const ActControl& control, std::vector<Event>& out)
        : window_(window), act_(act), c_(control), out_(out) {}

    Result build() {
        switch (act_.type) {
            case ActType::Focus: return focus();
            case ActType::Press: return press();
            case ActType::Type: return type();
            case ActType::Edit: return edit();
            case ActType::Check: return check();
            case ActType::Choose: return choose();
            case ActType::Key: return key();
            case ActType::Select: return select();
            case ActType::Header: return header();
            case ActType::Drag: return drag();
            default: return refused("There is no such act.");
        }
    }

private:
    // Typing, choosing, keys and clicks on a row reach a control that has the focus.
    void focusFirst() {
        // Pushed ahead of the act's own event, so the procedure hears of the focus first. A
        // control that cannot take the focus, or has it already, gets no extra event and the act
        // still goes on.
        if (c_.focusable && window_.focus != c_.id) out_.push_back(eventFor(Ev::Selected, c_));
    }

    Result focus() {
        if (!c_.focusable) return refused("That control cannot take the focus.");
        // Sent even when the control already has the focus, unlike in focusFirst.
        out_.push_back(eventFor(Ev::Selected, c_));
        return {};
    }

    Result press() {
        if (!is(c_, {ControlKind::Button, ControlKind::ToolButton, ControlKind::MenuItem, ControlKind::Check,
                     ControlKind::Radio}))
            return refused("That is not a button.");
        // Carries no input, even for a check box; check() is the act that names the state wanted.
        out_.push_back(eventFor(Ev::Accepted, c_));
        return {};
    }

    Result type() {
        if (!is(c_, {ControlKind::Entry, ControlKind::Text, ControlKind::Spin, ControlKind::Combo,
                     ControlKind::DropCombo, ControlKind::DropList, ControlKind::RichText, ControlKind::List}))
            return refused("That control takes no typing.");
        if (c_.readOnly) return refused("That control is read-only.");
        const int leftWith = act_.key;
        // Zero passes too: the text is then accepted with no key to follow it.
        if (leftWith != 0 && leftWith != Key::Tab && leftWith != Key::ShiftTab && leftWith != Key::Enter)
            return refused("Text is left with Tab, Shift+Tab or Enter.");
        focusFirst();
        Event e = eventFor(Ev::Accepted, c_);
        e.input = act_.text;
        e.key = leftWith;  // the window takes the key once the procedure has taken the text
        out_.push_back(e);
        return {};
    }

    // A key typed into a field that acts as it is typed: the field hears its whole text at once.
    Result edit() {
        if (!c_.immediate) return refused("That control does not act as it is typed.");
        if (c_.readOnly) return refused("That control is read-only.");
        focusFirst();
        // A new selection rather than an acceptance, because the user is still in the field.
        Event e = eventFor(Ev::NewSelection, c_);
        e.input = act_.text;
        out_.push_back(e);
        return {};
    }

    Result check() {
        if (c_.kind != ControlKind::Check) return refused("That is not a check box.");
        // Succeeds with no event at all, not even one for the focus, so a caller must not take
        // success to mean that something was sent.
        if (c_.checked == act_.on) return {};  // already so: nothing happens
        Event e = eventFor(Ev::Accepted, c_);
        e.input = act_.on ? "1" : "0";
        out_.push_back(e);
        return {};
    }

    Result choose() {
        if (!is(c_, {ControlKind::DropList, ControlKind::Combo, ControlKind::DropCombo}))
            return refused("That control offers no items.");
        // The text must equal an item exactly. Other text for a combo has to come as a Type act,
        // which does not look at the items.
        if (std::find(c_.items.begin(), c_.items.end(), act_.text) == c_.items.end())
            return refused("That item is not offered.");
        focusFirst();
        Event e = eventFor(Ev::Accepted, c_);
        e.input = act_.text;
        out_.push_back(e);
        return {};
    }

    Result key() {
        Event e = eventFor(Ev::KeyPress, c_);
        e.key = act_.key;
        if (e.key <= 0) return refused("There is no such key.");
        e.selection = act_.selection;
        // A mouse button skips focusFirst, so no event for the focus goes ahead of it; a keyboard
        // key needs the focus and ignores the act's row.
        if (Key::isMouse(e.key)) {
            if (Result onRow = rowUnderMouse(e); onRow.failed()) return onRow;
            // With no position given, the middle of the control is used: one at 8, 164 that is 45
            // wide and 14 high is clicked at 30, 171, as halves are rounded down.
            e.x = act_.x.value_or(c_.at.x + c_.at.w / 2);
            e.y = act_.y.value_or(c_.at.y + c_.at.h / 2);
        } else {
            focusFirst();
        }
        out_.push_back(e);
        return {};
    }

    // A mouse button on a list is pressed on one of its rows, or beside them (row 0).
    Result rowUnderMouse(Event& e) {
        // Row 0 passes before the kind is looked at, so controls that have no rows can be clicked
        // too.
        if (act_.row == 0) return {};
        if (c_.kind != ControlKind::List) return refused("That control has no rows.");
        if (act_.row < 1 || act_.row > c_.rowCount) return refused("The list has no such row.");
        e.row = act_.row;
        return {};
    }

    Result select() {
        // A list of three columns takes columns 0 to 3, where 0 means none in particular. A sheet
        // uses the same act to pick a tab: the row is the tab's number from 1, and the column must
        // be 0.
        if (c_.kind == ControlKind::List) {
            if (act_.row < 1 || act_.row > c_.rowCount) return refused("The list has no such row.");
            if (act_.column < 0 || act_.column > c_.columnCount) return refused("The list has no such column.");
        } else if (c_.kind != ControlKind::Sheet || act_.row < 1 || act_.column != 0) {
            return refused("That control has no rows.");
        } else if (c_.tabHeadersHidden) {
            return unreachable(c_.equate + " shows no tab headers.");
        }
        if (!isLeftClick(act_.key)) return refused("A row takes a click or a Shift-click.");
        focusFirst();
        Event e = eventFor(Ev::NewSelection, c_);
        e.row = act_.row;
        if (c_.kind == ControlKind::List) {  // a row is clicked with the mouse, in that column (or in none)
            e.column = act_.column;
            // An act that names no key becomes a plain left click here, so the procedure always
            // finds a mouse key in a list's event. A sheet's event gets neither key nor column.
            e.key = act_.key ? act_.key : Key::MouseLeft;
        }
        out_.push_back(e);
        return {};
    }

    Result header() {
        // Headings count from 1, so column 0, which select() allows, is refused here. The focus
        // stays where it is.
        if (c_.kind != ControlKind::List || act_.column < 1 || act_.column > c_.columnCount)
            return refused("The list has no such column.");
        if (!isLeftClick(act_.key)) return refused("A heading takes a click or a Shift-click.");
        Event e = eventFor(Ev::HeaderPressed, c_);
        e.column = act_.column;
        e.key = act_.key ? act_.key : Key::MouseLeft;
        out_.push_back(e);
        return {};
    }

    Result drag() {
        const ActControl* target = nullptr;
        // eventsForAct has checked only the source, so the target goes through the same test here.
        if (Result reachable = usable(window_, act_.toControl, target); reachable.failed()) return reachable;
        if (!takesDrop(*target, c_)) return refused("That list takes no drop from there.");
        Event drag = eventFor(Ev::Drag, c_);
        drag.row = act_.row;
        Event drop = eventFor(Ev::Drop, *target);
        drop.row = act_.toRow;
        drop.key = act_.keys & (Key::Ctrl | Key::Shift);  // the keys held at the drop, nothing else
        // The order matters: the source hears of the drag before the target hears of the drop.
        // Within one list both events go to the same control.
        out_.push_back(drag);
        out_.push_back(drop);
        return {};
    }

    const ActWindow& window_;
    const UserAct& act_;
    const ActControl& c_;
    std::vector<Event>& out_;
};

ActControl actControlOf(const Control& c) {
    ActControl a;
    a.id = c.id();
    a.equate = c.equate();
    a.kind = c.kind();
    a.at = c.at();
    a.visible = c.visible();
    a.enabled = c.enabled();
    a.readOnly = c.isReadOnly();
    a.focusable = c.takesFocus();
    a.checked = c.checked();
    a.immediate = c.isImmediate();
    a.items = c.itemTexts();
    // Only a list is asked for its rows; other kinds get 0. Likewise only a sheet is asked about
    // its tab headers.
    a.rowCount = c.kind() == ControlKind::List ? c.rowCount() : 0;
    a.columnCount = static_cast<int>(c.listColumns().size());
    a.tabHeadersHidden = c.kind() == ControlKind::Sheet && c.tabHeadersHidden();
    a.dragId = c.dragId();
    a.dropId = c.dropId();
    return a;
}

}  // namespace

// The pointer leads into the snapshot's own controls, so it is good only while that snapshot lives
// and its list is unchanged. Null means no control has the id.
const ActControl* ActWindow::find(int id) const {
    for (const ActControl& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

// Everything is copied as it stands now. Once the procedure has handled an act, the focus, rows or
// visibility may differ, so the next act needs a new snapshot.
ActWindow actWindowOf(const Window& window) {
    ActWindow w;
    w.resizable = window.resizable();
    w.takesFiles = window.takesFiles();
    w.focus = window.focus();
    for (const auto& c : window.controls()) w.controls.push_back(actControlOf(*c));
    return w;
}

// Appends to events and leaves them untouched on a refusal. Typing into an entry without the
// focus, for example, appends Selected and then Accepted; if the entry is read-only, nothing is
// added.
Result eventsForAct(const ActWindow& window, const UserAct& act, std::vector<Event>& events) {
    std::vector<Event> out;
    Result built;
    // A key belongs to the window only when its control is 0; with any other id it must pass the
    // control's rules.
    if (act.type == ActType::Close || act.type == ActType::Resize || act.type == ActType::DropFiles ||
        (act.type == ActType::Key && act.control == 0)) {
        built = windowAct(window, act, out);
    } else {
        const ActControl* c = nullptr;
        built = usable(window, act.control, c);
        if (built.ok()) built = ControlAct(window, act, *c, out).build();
    }
    if (built.ok()) events.insert(events.end(), out.begin(), out.end());
    return built;
}

}  // namespace qrv
