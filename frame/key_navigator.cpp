/*
 * Turns Enter and the arrow keys into moves between a window's controls. SetupControls alerts the
 * keys on each control according to its kind, and TakeEvent answers the resulting alert events by
 * pressing Tab or Shift+Tab or by selecting a control. Exclusions and tab-stop pairs must be given
 * after Init and before SetupControls, which reads both. Until SetupControls has run, TakeEvent
 * declines every event.
 */
#include "frame/key_navigator.h"

#include "runtime/windows/window.h"

namespace qrv {
namespace {
bool isTextKind(ControlKind k) { return k == ControlKind::Text || k == ControlKind::RichText; }
}  // namespace

void KeyNavigator::Init() {
    excluded_.clear();
    nextTabStop_.clear();
    inited_ = false;
}

// TakeEvent declines events again from here on. The alerts already placed on the controls are not
// withdrawn.
void KeyNavigator::Kill() { Init(); }

void KeyNavigator::ExcludeControl(int control) { excluded_.insert(control); }

void KeyNavigator::AddNextTabStop(int control, int next) { nextTabStop_[control] = next; }

// Each kind gives up only the keys it can spare: an entry keeps Left and Right for its caret, a
// list keeps Up and Down for its rows. Within one control every key needs a slot of its own, while
// the same key may use different slots on different kinds.
void KeyNavigator::SetupControls(bool keepListArrows) {
    for (int id = window_.firstControl(); id >= 1 && id <= window_.lastControl(); ++id) {
        Control& c = *window_.control(id);
        if (!excluded(id)) {
            switch (c.kind()) {
                case ControlKind::Text:
                case ControlKind::RichText:
                    c.alert(Key::Enter, 254);
                    // In a text of several lines Up and Down stay with the caret.
                    if (c.isSingleLine()) {
                        c.alert(Key::Down, 253);
                        c.alert(Key::Up, 255);
                    }
                    break;
                case ControlKind::Spin: c.alert(Key::Enter, 254); break;
                case ControlKind::Entry:
                    c.alert(Key::Down, 253);
                    c.alert(Key::Enter, 254);
                    c.alert(Key::Up, 255);
                    break;
                case ControlKind::DropCombo:
                case ControlKind::Combo: c.alert(Key::Enter, 255); break;
                case ControlKind::List:
                case ControlKind::DropList:
                    c.alert(Key::Enter, 253);
                    if (!keepListArrows) {
                        c.alert(Key::Right, 254);
                        c.alert(Key::Left, 255);
                    }
                    break;
                case ControlKind::Button:
                    c.alert(Key::Up, 252);
                    c.alert(Key::Down, 253);
                    c.alert(Key::Right, 254);
                    c.alert(Key::Left, 255);
                    break;
                case ControlKind::Radio: c.alert(Key::Enter, 251); break;
                case ControlKind::Check:
                    c.alert(Key::Enter, 251);
                    c.alert(Key::Up, 252);
                    c.alert(Key::Down, 253);
                    c.alert(Key::Right, 254);
                    c.alert(Key::Left, 255);
                    break;
                default: break;
            }
        }
        // The pair uses slots 249 and 250, below those used by kind, so a control can have both
        // sets. Shift+Tab is alerted on the other control, where the way back starts.
        if (auto it = nextTabStop_.find(id); it != nextTabStop_.end()) {
            c.alert(Key::Tab, 249);
            if (Control* next = window_.control(it->second)) next->alert(Key::ShiftTab, 250);
        }
    }
    inited_ = true;
}

// An alert key the window set for itself, such as a function key, is not a navigation key and is
// left to the window.
bool KeyNavigator::handles(int control, int key) const {
    const Control* c = window_.control(control);
    if (!c || !c->alerted(key)) return false;
    switch (key) {
        case Key::Enter:
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right:
        case Key::Tab:
        case Key::ShiftTab: return true;
        default: return false;
    }
}

bool KeyNavigator::TakeEvent() {
    const Event& e = window_.event();
    // A navigation key arrives first as a pre-alert and then as the alert itself. Both are
    // claimed, but only the second moves the focus.
    if (!inited_ || !e.isFieldEvent() || (e.code != Ev::AlertKey && e.code != Ev::PreAlertKey)) return false;
    if (excluded(e.control) || !handles(e.control, e.key)) return false;
    if (e.code == Ev::PreAlertKey) return true;  // the key's own action gives way to the navigation
    // handles() has already established that the control exists.
    const Control& c = *window_.control(e.control);
    switch (e.key) {
        case Key::Enter:
            if (c.kind() == ControlKind::Text && c.isSingleLine()) {
                // The Tab is pressed as if typed, so on a control with a tab-stop pair it comes
                // back as an alerted Tab and follows the pair.
                PressKey(Key::Tab);
            } else if (isTextKind(c.kind())) {
                PressKey(Key::ShiftEnter);  // a new line in the text
                PressKey(Key::ShiftAlone);
            } else {
                PressKey(Key::Tab);
            }
            return true;
        case Key::Up:
        case Key::Left: PressKey(Key::ShiftTab); return true;
        case Key::Down:
        case Key::Right: PressKey(Key::Tab); return true;
        case Key::ShiftTab:
            // The pairs are stored by their first control, so going back means searching them. If
            // 3 and 5 both lead to 9, Shift+Tab on 9 goes to 3, the lower id.
            for (const auto& [control, next] : nextTabStop_)
                if (next == e.control) {
                    window_.select(control);
                    return true;
                }
            moveTo(e.control, -1);
            return true;
        case Key::Tab:
            // A pair overrides the window's tab order; without one the next tab stop is taken.
            if (auto it = nextTabStop_.find(e.control); it != nextTabStop_.end()) window_.select(it->second);
            else moveTo(e.control, +1);
            return true;
        default: return false;
    }
}

// The tab stop before or after `from` (Window::nextTabStop), when it is another control.
void KeyNavigator::moveTo(int from, int direction) {
    // A 0 means there is no such stop. In that case, or when the search comes back to the same
    // control, the focus stays where it is.
    if (const int to = window_.nextTabStop(from, direction); to && to != from) window_.select(to);
}

void KeyNavigator::PressKey(int key) { window_.pressKey(key); }

}  // namespace qrv
