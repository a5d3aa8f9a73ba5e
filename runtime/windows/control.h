#pragma once
// One control of a window, as a window's control table describes it: its equate ("?OK",
// "?Browse:1", "?GLM:AccountNumber") and number, kind, text, place in dialog units, the variable it
// edits and its properties. Set-up calls return the control, so a table reads as one statement
// per control:
//
//     w.entry("?GLF:Description", {60, 20, 80, 10}, GLF.Description).picture("@s15").upper();
//     w.button("?OK", "OK", {120, 160, 45, 14}).makeDefault();

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/control_binding.h"
#include "runtime/windows/event_alerts.h"
#include "runtime/windows/control_list.h"

namespace qrv {

class Window;

// The runtime's control type numbers where the module names them; the others are this layer's own.
enum class ControlKind : int {
    Entry = 8,
    Button = 9,
    Check = 12,
    List = 14,
    Combo = 15,
    Spin = 16,
    Text = 17,
    Radio = 21,
    DropList = 33,
    DropCombo = 34,
    RichText = 40,
    Prompt = 101,
    String = 102,
    Option = 103,
    Group = 104,
    Box = 105,
    Panel = 106,
    Sheet = 107,
    Tab = 108,
    Progress = 109,
    Image = 110,
    Region = 111,
    Line = 112,
    MenuItem = 113,
    ToolButton = 114,
};
const char* kindName(ControlKind kind);
// The kind kindName() names ("entry", "list" ...); none for a name no kind has.
std::optional<ControlKind> kindNamed(std::string_view name);

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

struct Font {
    std::string name;  // blank: the window's font
    int size = 0;
    int color = kOwnColour;
    int style = 0;  // weight and italic/underline flags, as the runtime numbers them
    int charset = 0;
};

struct Colours {
    int foreground = kOwnColour;
    int background = kOwnColour;
    int selectedForeground = kOwnColour;
    int selectedBackground = kOwnColour;
};

class Control {
public:
    Control(Window& window, int id, ControlKind kind, std::string equate, std::string text, Rect at);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // ---- identity ----
    int id() const { return id_; }
    const std::string& equate() const { return equate_; }
    ControlKind kind() const { return kind_; }
    Window& window() const { return *window_; }
    bool edits() const;  // entry, text, spin, combos, drop list: shows its variable as text
    bool takesFocus() const;  // may hold the focus (not prompts, boxes, images, ...)

    // ---- set-up (control table) ----
    Control& use(Binding variable);
    Control& picture(std::string picture);
    Control& in(const Control& parent);  // inside a group, option, tab or sheet
    Control& hide(bool on = true) {
        hidden_ = on;
        return *this;
    }
    Control& unhide() { return hide(false); }
    Control& disable(bool on = true) {
        disabled_ = on;
        return *this;
    }
    Control& enable() { return disable(false); }
    Control& readOnly(bool on = true) {
        readOnly_ = on;
        return *this;
    }
    Control& skip(bool on = true) {
        skip_ = on;
        return *this;
    }
    Control& upper(bool on = true) {
        upper_ = on;
        if (on) capitalise_ = false;
        return *this;
    }
    Control& capitalise(bool on = true) {
        capitalise_ = on;
        if (on) upper_ = false;
        return *this;
    }
    Control& singleLine(bool on = true) {
        singleLine_ = on;
        return *this;
    }
    Control& required(bool on = true) {
        required_ = on;
        return *this;
    }  // may not be left blank
    Control& password(bool on = true) {
        password_ = on;
        return *this;
    }  // shows what is typed as '*'
    Control& colours(Colours c) {
        colours_ = c;
        return *this;
    }
    Control& font(Font f) {
        font_ = std::move(f);
        return *this;
    }
    Control& tip(std::string t) {
        tip_ = std::move(t);
        return *this;
    }
    // The line the window's status bar shows while the pointer is over the control or it has the focus.
    Control& status(std::string s) {
        status_ = std::move(s);
        return *this;
    }
    Control& icon(std::string i) {
        icon_ = std::move(i);
        return *this;
    }
    Control& makeDefault(bool on = true) {
        default_ = on;
        return *this;
    }
    Control& values(std::string trueValue, std::string falseValue);  // check box: what it stores
    Control& value(std::string stored);  // radio: what its option stores
    Control& range(long long low, long long high, long long step = 1);  // spin box, progress bar
    Control& items(std::vector<std::string> texts, std::vector<std::string> stored = {});  // drop lists
    // A drop list whose items show in columns: each item's cells, one a column. The item is named
    // (chosen, and shown by a display without columns) by its cells joined with " | ", blank cells
    // at the end left out.
    Control& itemsInColumns(std::vector<std::vector<std::string>> cells, std::vector<std::string> stored);
    Control& columns(std::vector<ListColumn> columns);
    Control& rows(ListModel* model);  // the list's rows; not owned
    Control& icons(std::vector<std::string> icons);  // icon files of a list, 1-based
    Control& dragId(std::string id) {
        dragId_ = std::move(id);
        return *this;
    }
    Control& dropId(std::string ids) {
        dropId_ = std::move(ids);
        return *this;
    }  // "|" between several
    // An editing control that reports each change as it is typed (a NewSelection event whose input
    // is the whole text typed so far), not only when the text is accepted.
    Control& immediate(bool on = true) {
        immediate_ = on;
        return *this;
    }
    // An entry that edits a cell of a list in place: while it shows, it stands over the cell of the
    // list's highlighted row in that column (1-based). Accepting it completes the edit; Esc, or the
    // focus moving elsewhere, abandons it: the entry hides, its variable keeps its value and the
    // procedure hears Ev::EditAbandoned.
    Control& editsCellOf(const Control& list, int column);
    // A control without a place that stands on the row of another one of its container, right after
    // it (a marker beside a field); a display that places controls by itself puts it there.
    Control& beside(const Control& other) {
        beside_ = other.id();
        return *this;
    }
    // The mouse pointer over the control is a hand: a place to click (a colour sample that changes it).
    Control& handCursor(bool on = true) {
        handCursor_ = on;
        return *this;
    }

    // ---- state ----
    const std::string& text() const { return text_; }  // caption, or the text an editing control shows
    void setText(std::string text) { text_ = std::move(text); }
    // Changes an editing control's text as typing would: the variable takes it too. False when the
    // text is refused (runtime/windows/control_binding.h: Binding::refusal): the
    // variable keeps its value, the control shows what was typed (when it can be shown) and is
    // refused (rejection()) until a text it takes is typed or the procedure changes the variable.
    bool change(std::string_view text);
    // Puts the variable's value into the text (what "display" does for one control). A refused text
    // stays while the variable holds what it held when the text was refused.
    void display();
    // Puts the text into the variable (what "update" does for one control). A text that shows the
    // variable's value as it is changes nothing: a date shown with two digits of its year keeps its
    // century. False while the control's text is refused.
    bool update();
    // Why the text typed was refused, to follow the field's name (" does not take ..."); empty when
    // the control holds no refused text.
    const std::string& rejection() const { return rejection_; }
    // Drops what was typed (a refused text included): the control shows its variable again.
    void discardTyping();

    const Binding& binding() const { return binding_; }
    const std::string& picture() const { return picture_; }
    // The most characters a user may type: the picture's width or the text variable's capacity,
    // whichever is less; 0 when neither limits it.
    int inputLength() const;
    Rect at() const { return at_; }
    void moveTo(Rect r) { at_ = r; }
    int parentId() const { return parent_; }
    bool hidden() const { return hidden_; }
    bool disabled() const { return disabled_; }
    bool visible() const;  // not hidden, and every enclosing control visible (and its tab current)
    bool enabled() const;  // not disabled, and no enclosing control disabled
    bool isReadOnly() const { return readOnly_; }
    bool skips() const { return skip_; }
    bool isUpper() const { return upper_; }
    bool isCapitalised() const { return capitalise_; }
    bool isSingleLine() const { return singleLine_; }
    bool isDefault() const { return default_; }
    bool isRequired() const { return required_; }
    bool isPassword() const { return password_; }
    const Colours& colours() const { return colours_; }
    const Font& font() const { return font_; }
    const std::string& tip() const { return tip_; }
    const std::string& status() const { return status_; }
    const std::string& icon() const { return icon_; }
    const std::string& dragId() const { return dragId_; }
    const std::string& dropId() const { return dropId_; }
    bool isImmediate() const { return immediate_; }
    bool hasHandCursor() const { return handCursor_; }
    int cellList() const { return cellList_; }  // the list whose cell the entry edits; 0 for none
    int besideId() const { return beside_; }  // the control it stands beside; 0 for none
    int cellColumn() const { return cellColumn_; }

    // Text selection of an editing control: start is 1-based, end 0 when nothing is selected.
    int selStart() const { return selStart_; }
    int selEnd() const { return selEnd_; }
    void select(int start, int end) {
        selStart_ = start;
        selEnd_ = end;
    }

    // Check box and radio button.
    bool checked() const;
    void setChecked(bool on);
    const std::string& trueValue() const { return trueValue_; }
    const std::string& storedValue() const { return stored_; }  // a radio's value
    // Option: the radio whose value the variable holds (nullptr for none).
    const Control* chosenRadio() const;

    // Spin box and progress bar.
    long long low() const { return low_; }
    long long high() const { return high_; }
    long long step() const { return step_; }
    long long progress() const { return progress_; }
    void setProgress(long long v) { progress_ = v < low_ ? low_ : (v > high_ ? high_ : v); }

    // Drop lists and combos.
    const std::vector<std::string>& itemTexts() const { return itemTexts_; }
    // The cells of each item of a drop list whose items show in columns; empty otherwise.
    const std::vector<std::vector<std::string>>& itemCells() const { return itemCells_; }
    std::string itemValue(int item) const;  // 1-based

    // Lists.
    const std::vector<ListColumn>& listColumns() const { return columns_; }
    const std::vector<std::string>& listIcons() const { return icons_; }
    ListModel* model() const { return model_; }
    int rowCount() const { return model_ ? model_->rowCount() : 0; }
    int selectedRow() const { return selected_; }  // 1-based, 0 for none
    void selectRow(int row);  // kept within the rows
    // The row under the mouse when a mouse button was last pressed on the list (0: on none), for the
    // commands of its popup menu, which the right button opens without moving the highlight.
    int mouseRow() const { return mouseRow_; }
    void setMouseRow(int row) { mouseRow_ = row; }

    // Sheet: the tab that shows.
    int currentTab() const { return currentTab_; }
    void showTab(int tabId) { currentTab_ = tabId; }
    // Sheet: its tab headers hidden, so that only the program brings a tab to the front (a wizard
    // steps through its tabs by its own buttons).
    void hideTabHeaders(bool on = true) { tabHeadersHidden_ = on; }
    bool tabHeadersHidden() const { return tabHeadersHidden_; }

    // Alert keys of this control, in slots 1 to 255.
    void alert(int key, int slot = 0) { alerts_.add(key, slot); }  // slot 0: the first free slot
    void clearAlert(int slot) { alerts_.clear(slot); }
    void clearAlerts() { alerts_.clearAll(); }
    bool alerted(int key) const { return alerts_.has(key); }

    // A user's input, applied on the window's thread before the event is handed on; false when the
    // control does not take it.
    bool takeInput(const std::string& input);

private:
    std::string withLetterCase(std::string_view text) const;
    std::optional<std::string> refusalOf(std::string_view text) const;
    bool multiLine() const;

    Window* window_;
    int id_;
    ControlKind kind_;
    std::string equate_, text_;
    Rect at_;
    int parent_ = 0;
    Binding binding_;
    std::string picture_;
    bool hidden_ = false, disabled_ = false, readOnly_ = false, skip_ = false;
    bool upper_ = false, capitalise_ = false, singleLine_ = false, default_ = false, required_ = false;
    bool password_ = false, immediate_ = false, handCursor_ = false;
    int cellList_ = 0, cellColumn_ = 0;
    int beside_ = 0;
    Colours colours_;
    Font font_;
    std::string tip_, status_, icon_, dragId_, dropId_;
    int selStart_ = 1, selEnd_ = 0;
    std::string trueValue_ = "1", falseValue_ = "0", stored_;
    long long low_ = 0, high_ = 100, step_ = 1, progress_ = 0;
    std::string rejection_;  // why the text shows a refused entry
    std::string rejectedOver_;  // what the variable showed when it was refused
    std::vector<std::string> itemTexts_, itemValues_;
    std::vector<std::vector<std::string>> itemCells_;
    std::vector<ListColumn> columns_;
    std::vector<std::string> icons_;
    ListModel* model_ = nullptr;
    int selected_ = 0;
    int mouseRow_ = 0;
    int currentTab_ = 0;
    bool tabHeadersHidden_ = false;
    AlertKeys alerts_;
};

}  // namespace qrv
