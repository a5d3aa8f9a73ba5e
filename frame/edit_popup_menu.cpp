/*
 * Builds the right-click menu of the focused field and carries out the choice on the field's text.
 * EditPopupMenu cuts the text into the parts before, inside and after the selection, shows the
 * items from editMenuItems, and puts the parts together again for Cut and Paste. The choice
 * numbers follow the order of the items, so the two functions must change together.
 */
#include "frame/edit_popup_menu.h"

#include "runtime/windows/display.h"
#include "runtime/values/text.h"
#include "runtime/windows/window.h"

namespace qrv {
namespace {
constexpr size_t kMaxText = 1024;  // the longest text the menu works on

// A drop combo is a kind of its own, apart from the combo box: it gets no menu.
bool getsTheMenu(ControlKind k) { return k == ControlKind::Entry || k == ControlKind::Spin || k == ControlKind::Combo; }
}  // namespace

// A "~" greys an item but keeps its place, so Copy, Cut and Paste are 1, 2 and 3 in every state
// and extra items start at 4.
std::string editMenuItems(bool selected, bool clipboardHasText, std::string_view extraItems) {
    std::string items = selected ? "&Copy|Cu&t|" : "~&Copy|~Cu&t|";
    items += clipboardHasText ? "&Paste" : "~&Paste";
    if (!clip(extraItems).empty()) items += "|-|" + std::string(extraItems);
    return items;
}

int EditPopupMenu(Window& window, std::string_view extraItems) {
    Control* c = window.focused();
    if (!c) return -1;
    if (!getsTheMenu(c->kind())) return 0;
    if (!c->at().contains(window.mouseX(), window.mouseY())) return -1;

    // The clipboard is fitted to the field before the menu is built: a blank one counts as empty
    // and greys Paste.
    std::string clipboard = clip(clipboardText());
    if (charCount(clipboard) > kMaxText) clipboard = sub(clipboard, 1, kMaxText);
    if (c->isUpper()) clipboard = upper(clipboard);
    const std::string screen = c->text();
    const long start = c->selStart() < 1 ? 1 : c->selStart();
    const long end = c->selEnd();
    // Positions count from 1 and the end is inclusive, so an end before the start means a bare
    // caret.
    const bool selected = end >= start;
    const bool hasExtra = !clip(extraItems).empty();
    if (!selected && clipboard.empty() && !hasExtra) return -1;

    const std::string before = sub(screen, 1, start - 1);
    const std::string chosen = selected ? sub(screen, start, end - start + 1) : std::string();
    // With "abcdef" and 3 to 4 selected, the parts are "ab", "cd" and "ef". Pasting "XY" gives
    // "abXYef" with the caret at 5. Without a selection this part starts at the caret itself, so
    // nothing is lost.
    const std::string after = sub(screen, selected ? end + 1 : start, static_cast<long>(charCount(screen)) + 1);

    int choice = popup(editMenuItems(selected, !clipboard.empty(), extraItems));
    switch (choice) {
        case 0: return -1;
        case 1: setClipboardText(clip(chosen)); return 0;
        case 2:
            if (!setClipboardText(chosen)) return 0;  // a clipboard that refuses the text: it stays in the field
            c->change(clip(before + after));
            c->select(static_cast<int>(start), 0);
            return 0;
        case 3:
            c->change(clip(before + clipboard + after));
            c->select(static_cast<int>(start + static_cast<long>(charCount(clipboard))), 0);
            return 0;
        // The first extra item is choice 4 and answers 1.
        default: return choice - 3;
    }
}

}  // namespace qrv
