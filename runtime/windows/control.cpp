/*
 * Moves values between a control's text and its bound variable, and answers questions that depend
 * on the controls around it. display() copies the variable to the text and update() the text to
 * the variable; change() puts typed text through letter case and refusal checks, then through
 * both. A refused text leaves its reason in rejection_, which makes update() fail until the
 * refusal is cleared. takeInput() is the entry for user input and picks the path by kind. Parents,
 * options and tabs are held as ids and looked up in the window on each call.
 */
#include "runtime/windows/control.h"

#include "runtime/windows/control_picture.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/windows/window.h"

namespace qrv {

const char* kindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Entry: return "entry";
        case ControlKind::Button: return "button";
        case ControlKind::Check: return "check";
        case ControlKind::List: return "list";
        case ControlKind::Combo: return "combo";
        case ControlKind::Spin: return "spin";
        case ControlKind::Text: return "text";
        case ControlKind::Radio: return "radio";
        case ControlKind::DropList: return "droplist";
        case ControlKind::DropCombo: return "dropcombo";
        case ControlKind::RichText: return "richtext";
        case ControlKind::Prompt: return "prompt";
        case ControlKind::String: return "string";
        case ControlKind::Option: return "option";
        case ControlKind::Group: return "group";
        case ControlKind::Box: return "box";
        case ControlKind::Panel: return "panel";
        case ControlKind::Sheet: return "sheet";
        case ControlKind::Tab: return "tab";
        case ControlKind::Progress: return "progress";
        case ControlKind::Image: return "image";
        case ControlKind::Region: return "region";
        case ControlKind::Line: return "line";
        case ControlKind::MenuItem: return "item";
        case ControlKind::ToolButton: return "toolbutton";
    }
    return "control";
}

std::optional<ControlKind> kindNamed(std::string_view name) {
    // A kind added to ControlKind must join this list as well as kindName(), or its name finds
    // nothing. The fallback name "control" belongs to no kind.
    for (ControlKind k : {ControlKind::Entry,     ControlKind::Button,    ControlKind::Check,    ControlKind::List,
                          ControlKind::Combo,     ControlKind::Spin,      ControlKind::Text,     ControlKind::Radio,
                          ControlKind::DropList,  ControlKind::DropCombo, ControlKind::RichText, ControlKind::Prompt,
                          ControlKind::String,    ControlKind::Option,    ControlKind::Group,    ControlKind::Box,
                          ControlKind::Panel,     ControlKind::Sheet,     ControlKind::Tab,      ControlKind::Progress,
                          ControlKind::Image,     ControlKind::Region,    ControlKind::Line,     ControlKind::MenuItem,
                          ControlKind::ToolButton})
        if (name == kindName(k)) return k;
    return std::nullopt;
}

Control::Control(Window& window, int id, ControlKind kind, std::string equate, std::string text, Rect at)
    : window_(&window), id_(id), kind_(kind), equate_(std::move(equate)), text_(std::move(text)), at_(at) {
    if (kind == ControlKind::Text || kind == ControlKind::RichText) singleLine_ = false;
}

bool Control::edits() const {
    switch (kind_) {
        case ControlKind::Entry:
        case ControlKind::Text:
        case ControlKind::RichText:
        case ControlKind::Spin:
        case ControlKind::Combo:
        case ControlKind::DropCombo:
        case ControlKind::DropList: return true;
        // A string control without a variable keeps its caption. With one it shows the variable's
        // text, but update() skips this kind, so nothing is written back from it.
        case ControlKind::String: return binding_.bound();
        default: return false;
    }
}

// Goes by kind alone: a hidden, disabled or skipped control still answers true, so those states
// need their own test.
bool Control::takesFocus() const {
    switch (kind_) {
        case ControlKind::Entry:
        case ControlKind::Text:
        case ControlKind::RichText:
        case ControlKind::Spin:
        case ControlKind::Combo:
        case ControlKind::DropCombo:
        case ControlKind::DropList:
        case ControlKind::Button:
        case ControlKind::Check:
        case ControlKind::Radio:
        case ControlKind::List:
        case ControlKind::ToolButton: return true;
        default: return false;
    }
}

Control& Control::use(Binding variable) {
    binding_ = variable;
    // use(), picture() and items() each refresh the text, so a control table may call them in any
    // order.
    display();
    return *this;
}

Control& Control::picture(std::string picture) {
    picture_ = std::move(picture);
    display();
    return *this;
}

Control& Control::in(const Control& parent) {
    parent_ = parent.id();
    return *this;
}

Control& Control::values(std::string trueValue, std::string falseValue) {
    trueValue_ = std::move(trueValue);
    falseValue_ = std::move(falseValue);
    return *this;
}

Control& Control::value(std::string stored) {
    stored_ = std::move(stored);
    return *this;
}

// Progress already set is not clamped to the new limits here; setProgress() applies them on its
// next call.
Control& Control::range(long long low, long long high, long long step) {
    low_ = low;
    high_ = high;
    step_ = step;
    return *this;
}

Control& Control::items(std::vector<std::string> texts, std::vector<std::string> stored) {
    itemTexts_ = std::move(texts);
    itemValues_ = std::move(stored);
    itemCells_.clear();
    display();
    return *this;
}

Control& Control::itemsInColumns(std::vector<std::vector<std::string>> cells, std::vector<std::string> stored) {
    std::vector<std::string> texts;
    for (const std::vector<std::string>& row : cells) {
        // Only blank cells at the end are cut, and the first cell stays even when blank: "A", "",
        // "C", "" becomes "A |  | C", with the gap kept so that later cells hold their place.
        size_t shown = row.size();
        while (shown > 1 && row[shown - 1].empty()) --shown;  // blank cells at the end name nothing
        std::string text;
        for (size_t i = 0; i < shown; ++i) text += (i ? " | " : "") + row[i];
        texts.push_back(std::move(text));
    }
    // items() clears itemCells_, so the cells can be stored only after this call.
    items(std::move(texts), std::move(stored));
    itemCells_ = std::move(cells);
    return *this;
}

Control& Control::editsCellOf(const Control& list, int column) {
    cellList_ = list.id();
    cellColumn_ = column;
    return *this;
}

Control& Control::columns(std::vector<ListColumn> columns) {
    columns_ = std::move(columns);
    return *this;
}

Control& Control::rows(ListModel* model) {
    model_ = model;
    // A control with no row selected starts on row 1; otherwise the row number is kept, limited to
    // the new model's rows. A null model counts as having no rows and gives 0.
    selectRow(selected_ == 0 ? 1 : selected_);
    return *this;
}

Control& Control::icons(std::vector<std::string> icons) {
    icons_ = std::move(icons);
    return *this;
}

// The stored values may be fewer than the texts, and an item without one stores its own text:
// texts "Red", "Blue" with the single value "R" give "R" for item 1 and "Blue" for item 2. An item
// number out of range gives an empty string.
std::string Control::itemValue(int item) const {
    if (item < 1 || item > static_cast<int>(itemTexts_.size())) return "";
    return item <= static_cast<int>(itemValues_.size()) ? itemValues_[item - 1] : itemTexts_[item - 1];
}

bool Control::visible() const {
    if (hidden_) return false;
    const Control* parent = window_->control(parent_);
    if (!parent) return true;
    // The test is made for what lies inside a tab, not for the tab itself, which stays visible
    // when another tab is current. A sheet whose current tab is 0 hides none of its tabs'
    // contents.
    if (parent->kind() == ControlKind::Tab) {
        const Control* sheet = window_->control(parent->parentId());
        if (sheet && sheet->currentTab() != 0 && sheet->currentTab() != parent->id()) return false;
    }
    return parent->visible();
}

bool Control::enabled() const {
    if (disabled_) return false;
    const Control* parent = window_->control(parent_);
    return parent ? parent->enabled() : true;
}

bool Control::checked() const {
    if (kind_ == ControlKind::Radio) {
        const Control* option = window_->control(parent_);
        // A radio has no state of its own: it is on when the variable of its enclosing option
        // holds the radio's stored value.
        return option && option->binding_.bound() &&
               clipView(valueToString(option->binding_.value())) == clipView(stored_);
    }
    if (!binding_.bound()) return false;
    Value v = binding_.value();
    if (binding_.type() == FieldType::String) return clipView(valueToString(v)) == clipView(trueValue_);
    // Variables of other types are compared as numbers, so the way the number is written in
    // trueValue_ does not have to match the variable's own text.
    return valueToDecimal(v) == Decimal::fromString(trueValue_);
}

void Control::setChecked(bool on) {
    if (kind_ == ControlKind::Radio) {
        Control* option = window_->control(parent_);
        // Switching a radio off changes nothing, since the option's variable must hold some other
        // value for that; switching on another radio writes it.
        if (option && on) option->binding_.setValue(stored_);
        return;
    }
    binding_.setValue(on ? trueValue_ : falseValue_);
}

// Searches the whole window because an option keeps no list of its radios. If two radios store the
// same value, the first in the window's order is returned.
const Control* Control::chosenRadio() const {
    for (const auto& c : window_->controls())
        if (c->kind() == ControlKind::Radio && c->parentId() == id_ && c->checked()) return c.get();
    return nullptr;
}

void Control::selectRow(int row) {
    int count = rowCount();
    // With 5 rows, 0 becomes 1 and 9 becomes 5; without rows the selection is 0.
    selected_ = count == 0 ? 0 : (row < 1 ? 1 : (row > count ? count : row));
}

// An upper-case control turns all the text into capitals, a capitalising one the first letter of
// each word.
std::string Control::withLetterCase(std::string_view text) const {
    if (upper_) return qrv::upper(text);
    if (!capitalise_) return std::string(text);
    std::string out;
    bool wordStart = true;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte of a UTF-8 character gives its length, so an accented letter reaches
        // upper() whole. At a cut-off end substr() returns fewer bytes, and advancing by ch.size()
        // keeps the index within the text.
        size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;  // one character
        std::string_view ch = text.substr(i, length);
        out += wordStart ? qrv::upper(ch) : std::string(ch);
        // Only a blank or a tab starts a new word, and the other letters stay as typed: "o'neil
        // smith-jones" becomes "O'neil Smith-jones".
        wordStart = lead == ' ' || lead == '\t';
        i += ch.size();
    }
    return out;
}

void Control::display() {
    if (kind_ == ControlKind::DropList && binding_.bound()) {
        const Value value = binding_.value();
        std::string v(clipView(valueToString(value)));
        // The variable holds an item's stored value, while the control shows the item's text. The
        // first match wins when several items store the same value.
        for (int i = 1; i <= static_cast<int>(itemTexts_.size()); ++i)
            if (clipView(itemValue(i)) == v) {
                text_ = itemTexts_[i - 1];
                return;
            }
        // A number no item stores names nothing the list offers: nothing is shown as chosen. A text
        // shows itself (a user no longer on file).
        text_ = std::holds_alternative<std::string>(value) ? v : std::string();
        return;
    }
    if (!edits() || !binding_.bound()) return;
    // A refusal is tied to the variable's text as the picture shows it. Once that text differs
    // from rejectedOver_, the refusal is dropped and the new value shows.
    const std::string shown = binding_.text(picture_);
    if (!rejection_.empty() && shown == rejectedOver_) return;  // the refused text stays until corrected
    rejection_.clear();
    text_ = shown;
}

void Control::discardTyping() {
    // The refusal must go before display() runs, or display() would keep the refused text.
    rejection_.clear();
    rejectedOver_.clear();
    display();
}

bool Control::update() {
    // Controls with nothing to store report success, so a caller can update every control of a
    // window without sorting them by kind.
    if (!edits() || !binding_.bound() || kind_ == ControlKind::String) return true;
    if (!rejection_.empty()) return false;
    if (kind_ == ControlKind::DropList) {
        // The choice is known only by its text, so of two items with equal texts the first one's
        // value is stored.
        for (int i = 1; i <= static_cast<int>(itemTexts_.size()); ++i)
            if (itemTexts_[i - 1] == text_) return binding_.setValue(itemValue(i));
        // Nothing chosen over the value shown (a blank one, or one the list does not hold): the
        // variable keeps it.
        const Value value = binding_.value();
        return text_ == clipView(valueToString(value)) ||
               (text_.empty() && !std::holds_alternative<std::string>(value));
    }
    if (text_ == binding_.text(picture_)) return true;  // nothing typed over the value shown
    return binding_.setText(text_, picture_);
}

// A text box takes line breaks and tabs, unless it is a single-line one; other fields never do.
bool Control::multiLine() const {
    return (kind_ == ControlKind::Text || kind_ == ControlKind::RichText) && !singleLine_;
}

// Why a typed text is refused (runtime/windows/control_binding.h).
std::optional<std::string> Control::refusalOf(std::string_view text) const {
    // A drop list's text is judged later, when update() looks it up among the items.
    if (kind_ == ControlKind::DropList || !binding_.bound()) return std::nullopt;
    return binding_.refusal(text, picture_, multiLine(), inputLength());
}

bool Control::change(std::string_view text) {
    std::string typed = withLetterCase(text);
    std::optional<std::string> why = refusalOf(typed);
    if (!why) {
        // The old text and refusal are set aside while the new text is tried. rejection_ has to be
        // empty first, because update() returns false at once while it holds a reason.
        std::string previous = std::move(text_);
        std::string previousRejection = std::move(rejection_);
        text_ = typed;
        rejection_.clear();
        if (update()) {
            // Shows the value as the variable now holds it, formatted by the picture, in place of
            // the raw typing.
            display();
            return true;
        }
        text_ = std::move(previous);
        rejection_ = std::move(previousRejection);
        // The text passed the first check but the variable did not take it, so a reason is asked
        // for again, this time with no length limit, and a general one is made up if none comes
        // back.
        why = binding_.refusal(typed, picture_, multiLine(), 0);
        if (!why) why = " does not take \"" + typed + "\".";
    }
    // Records what the variable shows at this moment, which display() later compares to notice
    // that the variable has changed.
    rejectedOver_ = binding_.text(picture_);
    rejection_ = std::move(*why);
    // Text that is not valid UTF-8 is not shown: the control keeps its previous text but still
    // counts as refused.
    if (isValidUtf8(typed)) text_ = std::move(typed);  // shown as typed, to be corrected
    return false;
}

int Control::inputLength() const {
    int byPicture = pictureInputLength(picture_);
    int byVariable = binding_.textCapacity();
    // Zero means that side sets no limit, so the sum is the other side's limit: 15 and 0 give 15,
    // and 0 and 0 give 0. With 15 and 30 the smaller, 15, is returned below.
    if (byPicture == 0 || byVariable == 0) return byPicture + byVariable;
    return byPicture < byVariable ? byPicture : byVariable;
}

bool Control::takeInput(const std::string& input) {
    switch (kind_) {
        // Any input other than "1" clears the check box.
        case ControlKind::Check: setChecked(input == "1"); return true;
        // An option's input is the value to store, while a radio ignores its input and stores its
        // own value. Kinds that neither edit nor appear here return false.
        case ControlKind::Option: return binding_.setValue(input);
        case ControlKind::Radio: setChecked(true); return true;
        default: return edits() ? change(input) : false;
    }
}

}  // namespace qrv
