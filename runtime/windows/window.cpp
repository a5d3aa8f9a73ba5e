/*
 * Holds a window's controls and turns what comes from the display into the events a procedure
 * sees. next() loops: it shows the variables, refreshes the display and takes an event, which
 * prepare() either applies to the window and its controls and lets through, or uses up. The caller
 * works on that event and then calls finish(), which does what depends on the outcome: a key's
 * delayed action, the alert after a pre-alert, or the close. Focus moves and list selections made
 * with keys are queued as events and take effect when prepare() meets them. open() must come
 * before next().
 */
#include "runtime/windows/window.h"

#include <stdexcept>

#include "runtime/windows/display.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/control_picture.h"
#include "runtime/values/text.h"

namespace qrv {
namespace {

// The text a spin box shows for the value its arrows step to, as it shows its variable: a date
// steps by days and shows as a date.
std::string spinText(const Control& spin, long long value) {
    return controlText(Value(value), spin.binding().type(), spin.picture());
}
// A size kept within its limits; a most of 0 sets no bound.
int within(int value, int low, int most) {
    // The lower limit is tested last, so it wins when the two conflict: within(50, 100, 80) gives
    // 100. Otherwise within(500, 100, 300) gives 300, and with a most of 0 the 500 stays.
    if (most > 0 && value > most) value = most;
    return value < low ? low : value;
}

bool isArrowKey(int key) { return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right; }

// Whether Tab may stop on the control: it takes the focus, shows, is enabled and is not passed over.
bool isTabStop(const Control& c) { return c.takesFocus() && c.visible() && c.enabled() && !c.skips(); }

bool isListKey(int key) {
    return key == Key::Up || key == Key::Down || key == Key::PgUp || key == Key::PgDn || key == Key::Home ||
           key == Key::End || key == Key::Ctrl + Key::Home || key == Key::Ctrl + Key::End;
}
}  // namespace

Window::Window(std::string title, Rect at) : title_(std::move(title)), at_(at) {}

// The display was handed a reference to this window, so a window still open is taken off it first.
Window::~Window() { close(); }

// ---- control table -----------------------------------------------------------------------------

Control& Window::add(ControlKind kind, std::string equate, std::string text, Rect at) {
    // Ids are the index plus one and controls are only appended, so id 3 stays controls_[2] for
    // the life of the window.
    int id = static_cast<int>(controls_.size()) + 1;
    // Each control has its own allocation, so the references the builder methods return stay valid
    // when the vector grows.
    controls_.push_back(std::make_unique<Control>(*this, id, kind, std::move(equate), std::move(text), at));
    return *controls_.back();
}

Control& Window::prompt(std::string equate, std::string text, Rect at) {
    return add(ControlKind::Prompt, std::move(equate), std::move(text), at);
}
Control& Window::string(std::string equate, std::string text, Rect at) {
    return add(ControlKind::String, std::move(equate), std::move(text), at);
}
Control& Window::entry(std::string equate, Rect at, Binding variable, std::string picture) {
    return add(ControlKind::Entry, std::move(equate), "", at).use(variable).picture(std::move(picture));
}
Control& Window::text(std::string equate, Rect at, Binding variable) {
    return add(ControlKind::Text, std::move(equate), "", at).use(variable);
}
Control& Window::button(std::string equate, std::string text, Rect at) {
    return add(ControlKind::Button, std::move(equate), std::move(text), at);
}
Control& Window::check(std::string equate, std::string text, Rect at, Binding variable) {
    return add(ControlKind::Check, std::move(equate), std::move(text), at).use(variable);
}
Control& Window::option(std::string equate, std::string text, Rect at, Binding variable) {
    return add(ControlKind::Option, std::move(equate), std::move(text), at).use(variable);
}
Control& Window::radio(const Control& option, std::string equate, std::string text, Rect at, std::string stored) {
    return add(ControlKind::Radio, std::move(equate), std::move(text), at).in(option).value(std::move(stored));
}
Control& Window::spin(std::string equate, Rect at, Binding variable, std::string picture) {
    return add(ControlKind::Spin, std::move(equate), "", at).use(variable).picture(std::move(picture));
}
Control& Window::dropList(std::string equate, Rect at, Binding variable) {
    return add(ControlKind::DropList, std::move(equate), "", at).use(variable);
}
Control& Window::combo(std::string equate, Rect at, Binding variable) {
    return add(ControlKind::Combo, std::move(equate), "", at).use(variable);
}
Control& Window::dropCombo(std::string equate, Rect at, Binding variable) {
    return add(ControlKind::DropCombo, std::move(equate), "", at).use(variable);
}
Control& Window::list(std::string equate, Rect at) { return add(ControlKind::List, std::move(equate), "", at); }
Control& Window::sheet(std::string equate, Rect at) { return add(ControlKind::Sheet, std::move(equate), "", at); }
Control& Window::tab(const Control& sheet, std::string equate, std::string text) {
    Control& t = add(ControlKind::Tab, std::move(equate), std::move(text), sheet.at()).in(sheet);
    // The sheet comes in as const, so it is fetched again by id to be changed; it must belong to
    // this window.
    Control* s = control(sheet.id());
    // The first tab added comes to the front; later ones leave the current tab alone.
    if (s->currentTab() == 0) s->showTab(t.id());
    return t;
}
Control& Window::group(std::string equate, std::string text, Rect at) {
    return add(ControlKind::Group, std::move(equate), std::move(text), at);
}
Control& Window::box(std::string equate, Rect at) { return add(ControlKind::Box, std::move(equate), "", at); }
Control& Window::panel(std::string equate, Rect at) { return add(ControlKind::Panel, std::move(equate), "", at); }
Control& Window::progress(std::string equate, Rect at) { return add(ControlKind::Progress, std::move(equate), "", at); }
Control& Window::image(std::string equate, std::string file, Rect at) {
    return add(ControlKind::Image, std::move(equate), std::move(file), at);
}
Control& Window::region(std::string equate, Rect at) { return add(ControlKind::Region, std::move(equate), "", at); }
Control& Window::line(std::string equate, Rect at) { return add(ControlKind::Line, std::move(equate), "", at); }
Control& Window::menuItem(std::string equate, std::string text) {
    return add(ControlKind::MenuItem, std::move(equate), std::move(text), {});
}
Control& Window::toolButton(std::string equate, std::string text, Rect at) {
    return add(ControlKind::ToolButton, std::move(equate), std::move(text), at);
}

// ---- controls ----------------------------------------------------------------------------------

Control* Window::find(std::string_view equate) const {
    // The scan runs in window order, so of two controls with the same equate the first one added
    // is found.
    for (const auto& c : controls_)
        if (sameTextNoCase(c->equate(), equate)) return c.get();
    return nullptr;
}

Control& Window::operator[](std::string_view equate) const {
    if (Control* c = find(equate)) return *c;
    throw std::out_of_range("window \"" + title_ + "\" has no control " + std::string(equate));
}

Control* Window::control(int id) const {
    // Id 0, which stands for no control, fails the range check, so focus_ or an event's control
    // can be passed without a test.
    return id >= 1 && id <= static_cast<int>(controls_.size()) ? controls_[id - 1].get() : nullptr;
}

const Control* Window::defaultButton() const {
    for (const auto& c : controls_)
        if (c->isDefault() && c->visible() && c->enabled()) return c.get();
    return nullptr;
}

// ---- focus and keys ----------------------------------------------------------------------------

void Window::select(int id) {
    // The focus does not move here: it changes when prepare() takes the Selected event, if the
    // control can take it then. The count goes up at once, which is how finish() knows that the
    // focus was sent elsewhere. An id without a control neither counts nor posts.
    if (!control(id)) return;
    ++selects_;
    post(Ev::Selected, id);
}

// The event names no control, so the key goes to whatever has the focus when it is taken, not when
// it was posted.
void Window::pressKey(int key) {
    Event e;
    e.code = Ev::KeyPress;
    e.key = key;
    post(e);
}

void Window::beep() const {
    if (Display* d = display_ ? display_ : Display::currentOrNull()) d->beep();
}

// ---- events ------------------------------------------------------------------------------------

void Window::post(int code, int control) {
    Event e;
    e.code = code;
    e.control = control;
    post(e);
}

void Window::post(Event e) { queue_.push(std::move(e)); }

// Returns only with an event meant for the procedure. The variables and the display are brought up
// to date on each round, because an event the window dealt with itself may have changed what is to
// be seen.
Event Window::next() {
    if (!display_) throw std::logic_error("window \"" + title_ + "\" takes events before it is open");
    for (;;) {
        displayAll();
        refresh();
        Event e = display_->nextEvent(*this);
        if (prepare(e)) {
            current_ = e;
            // A select() made while this event is being handled makes the two counts differ, which
            // finish() tests.
            selectsAtTake_ = selects_;
            return e;
        }
    }
}

// True lets the event through to the procedure; false means the window dealt with it or it came to
// nothing. The event may be altered on the way: a key becomes a pre-alert, a radio's accept
// becomes its option's, a focus move is swapped for an abandoned edit.
bool Window::prepare(Event& e) {
    // A negative x marks an event without a mouse position; the last known one then stays.
    if (e.x >= 0) {
        mouseX_ = e.x;
        mouseY_ = e.y;
    }
    noteMouseRow(e);
    if (e.selection && e.isFieldEvent())
        if (Control* c = control(e.control)) c->select(e.selection->first, e.selection->second);
    if (e.code == Ev::KeyPress) return prepareKey(e);
    if (e.code == Ev::Sized && !e.isFieldEvent()) return takeSize(e);
    if (!e.isFieldEvent()) return true;
    Control* c = control(e.control);
    // applyField() uses the control without a test, so an event for an unknown id must end here.
    if (!c) return false;
    if (e.code == Ev::Selected) {
        // Tested when the event is taken, since the control may have been hidden or disabled after
        // it was posted.
        if (!c->takesFocus() || !c->visible() || !c->enabled()) return false;
        // Leaving a cell's entry for another control ends its edit first. The abandon event goes
        // out now, with the Selected event back at the front of the queue; when that is met again
        // the entry is hidden, this test fails and the focus moves.
        if (Control* editor = control(focus_); editor && editor != c && editor->cellList() && editor->visible()) {
            queue_.pushFront(e);  // the focus moves on once the edit has ended
            e = abandonCellEdit(*editor);
            return true;
        }
        focusBefore_ = focus_;
        focus_ = c->id();
        return true;
    }
    applyField(e);
    return true;
}

void Window::setResizable(SizeLimits limits) {
    resizable_ = true;
    limits_ = limits;
    // The size is adjusted without a Sized event, so the procedure is not told of it.
    at_.w = within(at_.w, limits.minWidth, limits.maxWidth);
    at_.h = within(at_.h, limits.minHeight, limits.maxHeight);
}

// The window has its new size before the procedure hears of it: the size asked for, kept within the
// limits. A fixed window, or a size that changes nothing, makes no event.
bool Window::takeSize(Event& e) {
    if (!resizable_) return false;
    const int w = within(e.width, limits_.minWidth, limits_.maxWidth);
    const int h = within(e.height, limits_.minHeight, limits_.maxHeight);
    // The limited size is compared, not the one asked for: with a most of 300 and a width of 300,
    // a drag to 400 gives 300 again, and if the height is the same too the event is dropped.
    if (w == at_.w && h == at_.h) return false;
    at_.w = e.width = w;
    at_.h = e.height = h;
    return true;
}

// What a user did to a control reaches the control before the procedure hears of it.
void Window::applyField(Event& e) {
    Control& c = *control(e.control);
    if (c.kind() == ControlKind::List && e.code == Ev::NewSelection) c.selectRow(e.row);
    // For a sheet, the row is the tab's place among that sheet's tabs, not a control id.
    if (c.kind() == ControlKind::Sheet && e.code == Ev::NewSelection) showTab(c, e.row);
    if (e.code == Ev::Accepted && c.kind() == ControlKind::Radio) {
        c.setChecked(true);
        // The variable is bound to the option, so the procedure hears of the accept under the
        // option's id.
        e.control = c.parentId();
        return;
    }
    // An accept without input is a click and flips the box. One with input brings the new content,
    // which takeInput() handles below, so it must not flip the box as well.
    if (e.code == Ev::Accepted && c.kind() == ControlKind::Check && !e.input) c.setChecked(!c.checked());
    if (c.kind() == ControlKind::List) return;  // text typed on a list is for its locator, not the list
    // A text refused as it is typed shows as typed; it is refused once it is accepted.
    if (e.input && !c.takeInput(*e.input) && e.code == Ev::Accepted) e.code = Ev::Rejected;
}

// The edit in place ends without being completed: what was typed is dropped and the entry hides.
Event Window::abandonCellEdit(Control& editor) {
    // The event is returned, not posted, so that each caller places it: prepare() hands it out at
    // once, keyAction() queues it ahead of the focus move. Hiding the entry also marks the edit as
    // over, as both callers test visible().
    editor.discardTyping();
    editor.hide();
    Event e;
    e.code = Ev::EditAbandoned;
    e.control = editor.id();
    return e;
}

void Window::noteMouseRow(const Event& e) {
    // A selection moved with the arrow keys leaves the last mouse row as it was. A row of 0,
    // beside the rows, is stored like any other.
    if (!e.control || !Key::isMouse(e.key) || (e.code != Ev::KeyPress && e.code != Ev::NewSelection)) return;
    if (Control* c = control(e.control); c && c->kind() == ControlKind::List) c->setMouseRow(e.row);
}

// The control's alerts are asked before the window's, so a key alerted by both comes as the
// control's. An alerted key does nothing of its own yet; finish() sees to that once the procedure
// has answered the pre-alert. Any other key acts here and is not passed on.
bool Window::prepareKey(Event& e) {
    int target = e.control ? e.control : focus_;
    Control* c = control(target);
    // The focus is set at once, without a Selected event, so a pre-alert for the same click
    // already finds it on the control.
    if (c && e.control && (e.key & 0xFF) == Key::MouseLeft && focus_ != target && c->takesFocus()) {
        focus_ = target;  // a left click takes the focus along
    }
    if (c && c->alerted(e.key)) {
        e.code = Ev::PreAlertKey;
        e.control = target;
        return true;
    }
    if (alerted(e.key)) {
        e.code = Ev::PreAlertKey;
        // Control 0 marks the alert as the window's; finish() then aims the key's action at the
        // focus.
        e.control = 0;
        return true;
    }
    keyAction(e.key, target);
    return false;
}

// Call it after each event from next(), before taking the following one. It works from current_,
// which setEvent() may have replaced, and blanks it at the end.
void Window::finish(int level) {
    // Text typed and left with a key (Tab, Shift+Tab, Enter): the key acts once the procedure has
    // taken the text, unless it refused it or moved the focus itself. It is pressed in the text's
    // field, so it moves on from there whatever the display last showed of the focus.
    if (current_.code == Ev::Accepted && current_.input && current_.key && selects_ == selectsAtTake_ && !closed_) {
        // The key goes back through prepareKey(), so an alert on Tab or Enter still applies. A
        // refused text does not get here, as applyField() has turned its code into Rejected.
        Event key;
        key.code = Ev::KeyPress;
        key.key = current_.key;
        key.control = current_.control;
        queue_.pushFront(key);
    }
    if (current_.code == Ev::PreAlertKey) {
        // A level other than GoOn cancels the key's own action, but the AlertKey event follows
        // either way. It is pushed to the front, ahead of what the action posted: after an alerted
        // Tab, AlertKey comes before Selected.
        if (level == Level::GoOn) keyAction(current_.key, current_.control ? current_.control : focus_);
        Event alert = current_;
        alert.code = Ev::AlertKey;
        queue_.pushFront(alert);
    } else if ((current_.code == Ev::CloseWindow || current_.code == Ev::CloseDown) && level == Level::GoOn) {
        // This only marks the window as closed, which ends the event loop; close() takes it off
        // the display.
        closed_ = true;
    }
    current_ = Event{};
}

// The key's own action, where the runtime gives it one.
void Window::keyAction(int key, int target) {
    // The target is passed in and not read from focus_, because a key may be aimed at the field
    // its text was typed in. Tab, Esc and F1 act even without a control; the keys below need one.
    Control* c = control(target);
    if (key == Key::Tab) return moveFocus(+1, target);
    if (key == Key::ShiftTab) return moveFocus(-1, target);
    if (key == Key::Esc && c && c->cellList() && c->visible()) {  // Esc in a cell abandons its edit
        // The abandon event is queued before the focus goes back to the list. The entry is hidden
        // by then, so prepare() does not abandon the edit a second time when it takes the Selected
        // event.
        const int list = c->cellList();
        post(abandonCellEdit(*c));
        return select(list);
    }
    if (key == Key::Esc) return post(Ev::CloseWindow);
    if (key == Key::F1) {
        if (display_) display_->showHelp(helpFile_, helpTopic_);
        return;
    }
    if (!c) return;
    if (key == Key::Enter) {
        Event press;
        press.code = Ev::Accepted;
        press.key = key;
        // From a control that is neither a button nor a list, Enter goes to the default button,
        // and does nothing when none is usable. The press carries no input, so finish() does not
        // send the Enter again.
        if (c->kind() == ControlKind::Button || c->kind() == ControlKind::List) press.control = c->id();
        else if (const Control* d = defaultButton()) press.control = d->id();
        if (press.control) post(press);
        return;
    }
    if (c->kind() == ControlKind::Radio && isArrowKey(key))
        return chooseNextRadio(*c, key == Key::Down || key == Key::Right ? +1 : -1);
    if (c->kind() == ControlKind::List && isListKey(key)) return moveListSelection(*c, key);
    if (c->kind() == ControlKind::List && key == Key::MouseLeft2) {
        Event press;
        press.code = Ev::Accepted;
        press.control = c->id();
        press.key = key;
        return post(press);
    }
    if (c->kind() == ControlKind::Spin && (key == Key::Up || key == Key::Down) && c->binding().bound()) {
        long long v = valueToLong(c->binding().value()) + (key == Key::Up ? c->step() : -c->step());
        // A step that would leave the range is dropped, not cut short: at 9 with a step of 2 and a
        // high of 10, Up leaves 9.
        if (v < c->low() || v > c->high()) return;
        // The control has its new text before the event is queued, as applyField() has nothing to
        // add for a spin's selection without input.
        c->change(spinText(*c, v));
        post(Ev::NewSelection, c->id());
    }
}

void Window::showTab(Control& sheet, int position) {
    // Only this sheet's tabs are counted, from 1, so position 2 is its second tab even when other
    // controls lie between. A position no tab has changes nothing.
    int seen = 0;
    for (const auto& t : controls_)
        if (t->kind() == ControlKind::Tab && t->parentId() == sheet.id() && ++seen == position) sheet.showTab(t->id());
}

void Window::moveFocus(int direction, int from) {
    // Posted directly and not through select(), so selectCount() does not rise.
    if (const int to = nextTabStop(from, direction)) post(Ev::Selected, to);
}

int Window::nextTabStop(int from, int direction) const {
    const int n = static_cast<int>(controls_.size());
    const Control* leaving = control(from);
    // No option has the id -1, so the test in the loop bars a group only when the focus leaves one
    // of its radios.
    const int leftGroup = leaving && leaving->kind() == ControlKind::Radio ? leaving->parentId() : -1;
    // From outside, the start is set so that the first step lands on an end: control 1 going
    // forward, the last one going back.
    int at = from == 0 ? (direction > 0 ? 0 : 1) : from;
    // The n steps reach each control once, with `from` itself last, so a lone entry gets the focus
    // back. Without controls the loop does not run, which also keeps the remainder below from
    // dividing by zero.
    for (int step = 0; step < n; ++step) {
        // The step is taken on the index from 0 and turned back into an id: with 5 controls,
        // forward from 5 is (4 + 1 + 5) % 5 + 1 = 1, and back from 1 is (0 - 1 + 5) % 5 + 1 = 5.
        at = (at - 1 + direction + n) % n + 1;
        const Control& c = *controls_[at - 1];
        if (!isTabStop(c)) continue;
        // With radios 3, 4 and 5 in one option and 4 chosen, Tab from 2 passes over 3 and stops at
        // 4; Tab from 4 passes over 5 and goes on to 6.
        if (c.kind() == ControlKind::Radio && (c.parentId() == leftGroup || radioTabStop(c.parentId()) != &c)) continue;
        return at;
    }
    return 0;
}

const Control* Window::radioTabStop(int option) const {
    const Control* first = nullptr;
    for (const auto& c : controls_) {
        if (c->kind() != ControlKind::Radio || c->parentId() != option || !isTabStop(*c)) continue;
        if (c->checked()) return c.get();
        // The scan goes on after the first usable radio, because a chosen one further on is
        // preferred.
        if (!first) first = c.get();
    }
    return first;
}

// The option's radio next to `radio` in the direction, round the ends, gets the focus and is chosen
// as a click on it would be.
void Window::chooseNextRadio(const Control& radio, int direction) {
    const int n = static_cast<int>(controls_.size());
    int at = radio.id();
    // One step fewer than there are controls stops short of the radio itself, so an option with no
    // other usable radio posts nothing.
    for (int step = 1; step < n; ++step) {
        at = (at - 1 + direction + n) % n + 1;
        const Control& c = *controls_[at - 1];
        if (c.kind() != ControlKind::Radio || c.parentId() != radio.parentId() || !c.visible() || !c.enabled())
            continue;
        // The order matters: the focus reaches the radio before applyField() checks it and reports
        // its option.
        post(Ev::Selected, at);
        return post(Ev::Accepted, at);
    }
}

void Window::moveListSelection(Control& list, int key) {
    int rows = list.rowCount();
    if (rows == 0) return;
    // A list 85 units high pages by 8 rows; a very low one still pages by 1.
    int page = list.at().h > 10 ? list.at().h / 10 : 1;  // about one row per ten dialog units
    int row = list.selectedRow();
    switch (key) {
        case Key::Up: row -= 1; break;
        case Key::Down: row += 1; break;
        case Key::PgUp: row -= page; break;
        case Key::PgDn: row += page; break;
        case Key::Home:
        case Key::Ctrl + Key::Home: row = 1; break;
        case Key::End:
        case Key::Ctrl + Key::End: row = rows; break;
        default: break;
    }
    // Out-of-range moves stop at the ends: with 12 rows, PgDn by 8 from row 7 gives 15 and becomes
    // 12; Up from a selected row of 0 gives -1 and becomes 1.
    row = row < 1 ? 1 : (row > rows ? rows : row);
    // No event is made when the row stays the same. Otherwise the list changes only when
    // applyField() takes the event posted below.
    if (row == list.selectedRow()) return;
    Event e;
    e.code = Ev::NewSelection;
    e.control = list.id();
    e.row = row;
    e.key = key;  // a list that holds only some of its rows goes to its real ends on Home and End
    post(e);
}

// ---- lifecycle ---------------------------------------------------------------------------------

void Window::open() {
    // Opening an open window does nothing, so no second OpenWindow event is queued. After close()
    // it can be opened again, with the closed mark reset.
    if (display_) return;
    display_ = &Display::current();
    closed_ = false;
    display_->openWindow(*this);
    post(Ev::OpenWindow);
}

// Only controls added before the field are looked at. `previous` ends as the one right before it
// and `onRow` as the nearest earlier prompt with the same y. Trailing colons and blanks are cut,
// so "Amount: " gives "Amount", and a caption left empty is passed over for the next choice.
std::string Window::fieldName(const Control& field) const {
    auto shown = [](const std::string& caption) {
        std::string name = withoutAccessKey(caption);
        while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
        return name;
    };
    const Control* previous = nullptr;
    const Control* onRow = nullptr;
    for (const auto& c : controls_) {
        if (c.get() == &field) break;
        if (c->kind() == ControlKind::Prompt && c->at().y != 0 && c->at().y == field.at().y) onRow = c.get();
        previous = c.get();
    }
    if (previous && previous->kind() == ControlKind::Prompt && !shown(previous->text()).empty())
        return shown(previous->text());
    if (onRow && !shown(onRow->text()).empty()) return shown(onRow->text());
    std::string name = field.equate();
    // "?Total" gives "Total"; an equate with neither mark comes back whole.
    const size_t cut = name.find_last_of("?:");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

void Window::close() {
    if (!display_) return;
    Display* d = display_;
    // Cleared before the display is told, so isOpen() is already false during closeWindow() and a
    // nested close() returns at once.
    display_ = nullptr;
    d->closeWindow(*this);
}

void Window::displayAll() {
    for (const auto& c : controls_) c->display();
}

void Window::updateAll() {
    for (const auto& c : controls_) c->update();
}

void Window::refresh() {
    if (display_) display_->windowChanged(*this);
}

}  // namespace qrv
