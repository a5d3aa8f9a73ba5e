#pragma once
// The Insert, Change and Delete buttons of a list, in a row (or a column): each button stands
// `step` from the one before it, at the first one's size.
//
//     addUpdateButtons(w, {8, 164, 45, 14}, {.step = {49, 0}});               // ?Insert ?Change ?Delete
//     addUpdateButtons(w, {}, {.upperCase = true, .suffix = ":3", .in = &g});  // ?INSERT:3 ... in group g

#include <array>
#include <string_view>

#include "runtime/windows/window.h"

namespace qrv {

struct UpdateButtonStyle {
    struct Step {
        int x = 0, y = 0;
    } step{};
    bool upperCase = false;  // ?INSERT rather than ?Insert
    std::string_view suffix{};  // ":3" for ?Insert:3
    bool hotKeys = true;  // "&Insert" rather than "Insert"
    const Control* in = nullptr;  // the group, tab or sheet the buttons stand in
};

// The three buttons, in that order.
std::array<Control*, 3> addUpdateButtons(Window& w, Rect insert, const UpdateButtonStyle& style = {});

}  // namespace qrv
