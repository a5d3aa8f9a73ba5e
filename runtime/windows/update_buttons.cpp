/*
 * Makes the buttons in one loop and returns the pointers in loop order, moving a copy of the first
 * rectangle on after each button.
 */
#include "runtime/windows/update_buttons.h"

#include <string>

namespace qrv {

std::array<Control*, 3> addUpdateButtons(Window& w, Rect insert, const UpdateButtonStyle& style) {
    static constexpr std::array<std::string_view, 3> kNames = {"Insert", "Change", "Delete"};
    static constexpr std::array<std::string_view, 3> kUpperNames = {"INSERT", "CHANGE", "DELETE"};
    std::array<Control*, 3> buttons{};
    Rect at = insert;
    for (size_t i = 0; i < kNames.size(); ++i) {
        // Upper case changes only the equate: with suffix ":3" the first button is ?INSERT:3, yet
        // its caption stays &Insert.
        const std::string equate =
            "?" + std::string(style.upperCase ? kUpperNames[i] : kNames[i]) + std::string(style.suffix);
        Control& button = w.button(equate, (style.hotKeys ? "&" : "") + std::string(kNames[i]), at);
        if (style.in) button.in(*style.in);
        buttons[i] = &button;
        at.x += style.step.x;
        at.y += style.step.y;
    }
    return buttons;
}

}  // namespace qrv
