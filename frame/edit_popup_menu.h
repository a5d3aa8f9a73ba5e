#pragma once
// The right-click menu of an entry field: Copy, Cut and Paste on the field's own text and the
// clipboard, in place of the native menu. Called by a window on its right-mouse-button alert:
//
//     if (qrv::EditPopupMenu(window(), "") >= 0) return qrv::Level::DealtWith;
//
// Answers -1 when the click is not for this menu (no focused control, the mouse outside it, or
// nothing to offer), 0 when the click was dealt with (an edit done, or a focused control that
// never gets the menu: the click is swallowed), k when the user chose the k-th extra item.

#include <string>
#include <string_view>

namespace qrv {

class Window;

// Items of the menu as shown for a selection and a clipboard ("&Copy|Cu&t|~&Paste"); extra items
// follow a separator.
std::string editMenuItems(bool selected, bool clipboardHasText, std::string_view extraItems);

int EditPopupMenu(Window& window, std::string_view extraItems = {});

}  // namespace qrv
