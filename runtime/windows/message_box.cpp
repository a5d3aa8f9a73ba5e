/*
 * Gathers the arguments of a message into a MessageBox, shows it on the thread's current Display
 * and turns the position that comes back into an answer. Standard buttons are held as a vector of
 * values, and their texts are made from that same vector, so a position leads straight back to a
 * value. A button list is split into texts and its positions are the answers themselves. A
 * position outside the buttons means the box was closed without one, and closingValue or
 * closingPosition then supplies the answer.
 */
#include "runtime/windows/message_box.h"

#include <algorithm>

#include "runtime/windows/display.h"
#include "runtime/values/text.h"

namespace qrv {
namespace {
struct StandardButton {
    unsigned value;
    const char* text;
};
// The order of the entries is the order in which the buttons of a set are shown, and so decides
// their positions.
constexpr StandardButton kStandard[] = {
    {Button::Ok, "&OK"},       {Button::Yes, "&Yes"},       {Button::No, "&No"},         {Button::Abort, "&Abort"},
    {Button::Retry, "&Retry"}, {Button::Ignore, "&Ignore"}, {Button::Cancel, "&Cancel"}, {Button::Help, "&Help"},
};

const char* standardText(unsigned value) {
    for (const auto& b : kStandard)
        if (b.value == value) return b.text;
    return nullptr;
}

std::vector<unsigned> standardValues(unsigned buttons) {
    std::vector<unsigned> values;
    for (const auto& b : kStandard)
        if (buttons & b.value) values.push_back(b.value);
    // A set without a known bit, such as 0, still needs a button the user can press.
    if (values.empty()) values.push_back(Button::Ok);
    return values;
}

// The buttons of a list in its order, each once; none that is one standard button gives OK alone.
std::vector<unsigned> standardValues(const std::vector<unsigned>& inOrder) {
    std::vector<unsigned> values;
    // Each value is looked up whole, so a combination such as Yes | No (6) matches no entry and is
    // dropped. Repeats are dropped too, so that a button shows once.
    for (unsigned v : inOrder)
        if (standardText(v) && std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
    if (values.empty()) values.push_back(Button::Ok);
    return values;
}

std::vector<std::string> textsOf(const std::vector<unsigned>& values) {
    std::vector<std::string> texts;
    // A std::string cannot be made from null, so each value must be one that standardText knows;
    // both standardValues functions give only such values.
    for (unsigned v : values) texts.emplace_back(standardText(v));
    return texts;
}
}  // namespace

const char* iconName(Icon icon) {
    switch (icon) {
        case Icon::None: return "none";
        case Icon::Exclamation: return "exclamation";
        case Icon::Question: return "question";
        case Icon::Information: return "information";
        case Icon::Asterisk: return "asterisk";
        case Icon::Hand: return "hand";
        case Icon::Warning: return "warning";
        case Icon::Tick: return "tick";
    }
    return "none";
}

std::vector<std::string> splitAtBars(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        // For "&Yes|&No" the first bar is at 4, which gives "&Yes" and start 5; the next search
        // finds none and the rest, "&No", ends the list. A bar at the very end leaves start equal
        // to the size, where substr is still valid and gives an empty last part.
        size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

std::vector<std::string> MessageBox::lines() const { return splitAtBars(text); }

std::vector<std::string> standardButtonTexts(unsigned buttons) { return textsOf(standardValues(buttons)); }

std::vector<std::string> standardButtonTexts(const std::vector<unsigned>& buttonsInOrder) {
    return textsOf(standardValues(buttonsInOrder));
}

std::string withoutAccessKey(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // In "A&&B" the first mark sees the second, adds one "&" and steps over its partner. A
            // single mark, or one at the end of the text, adds nothing.
            if (i + 1 < text.size() && text[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

namespace {

// A box of standard buttons closed without a button: Cancel, else No, else OK (a notice); 0 when it
// has none of them.
unsigned closingValue(unsigned buttons) {
    for (unsigned v : {Button::Cancel, Button::No, Button::Ok})
        if (buttons & v) return v;
    return 0;
}

// A button list closed without a button: the position of its "Cancel" or "No" button (access keys
// and letter case aside), else 0, which is no button's position: callers act only on the position
// of the button that does something.
int closingPosition(const std::vector<std::string>& buttons) {
    // The search runs from the last button to the first, so "&No|&Cancel" gives 2. The test comes
    // before the decrement, so an empty list ends at once and the unsigned index is in range
    // inside the loop.
    for (size_t i = buttons.size(); i-- > 0;) {
        const std::string name = upper(withoutAccessKey(buttons[i]));
        if (name == "CANCEL" || name == "NO") return static_cast<int>(i) + 1;
    }
    return 0;
}

// Shows standard buttons in the order of `values` and answers the value of the one chosen.
unsigned askWithStandardButtons(std::string_view text, std::string_view title, Icon icon,
                                const std::vector<unsigned>& values, unsigned defaultButton, bool beep) {
    MessageBox box{std::string(text), std::string(title), icon, textsOf(values), 1, beep};
    unsigned set = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        set |= values[i];
        // When the default is 0 or not among the values, the box keeps position 1 from its
        // construction.
        if (values[i] == defaultButton) box.defaultButton = static_cast<int>(i) + 1;
    }
    int chosen = Display::current().message(box);
    if (chosen >= 1 && chosen <= static_cast<int>(values.size())) return values[chosen - 1];
    return closingValue(set);
}

}  // namespace

unsigned message(std::string_view text, std::string_view title, Icon icon, unsigned buttons, unsigned defaultButton,
                 bool beep) {
    return askWithStandardButtons(text, title, icon, standardValues(buttons), defaultButton, beep);
}

unsigned message(std::string_view text, std::string_view title, Icon icon, const std::vector<unsigned>& buttonsInOrder,
                 unsigned defaultButton, bool beep) {
    return askWithStandardButtons(text, title, icon, standardValues(buttonsInOrder), defaultButton, beep);
}

int message(std::string_view text, std::string_view title, Icon icon, std::string_view buttonList, int defaultButton,
            bool beep) {
    MessageBox box{std::string(text), std::string(title), icon, splitAtBars(buttonList), defaultButton, beep};
    int count = static_cast<int>(box.buttons.size());
    // splitAtBars gives at least one part, so position 1 exists even for an empty button list.
    if (box.defaultButton < 1 || box.defaultButton > count) box.defaultButton = 1;
    int chosen = Display::current().message(box);
    return chosen >= 1 && chosen <= count ? chosen : closingPosition(box.buttons);
}

}  // namespace qrv
