#pragma once
// What a user sees on the headless display, as text for a script's transcript: each open window
// (the one on top last) with its visible controls in window order (kind, equate, text or value,
// the state a user notices), lists with their column headers and rows, sheets with their tabs and
// the one in front, and the message box, popup menu or file dialog that shows.

#include <string>

#include "runtime/windows/headless_display.h"

namespace qrv {

class UiDriver;
class Window;

inline constexpr int kMaxListRowsShown = 200;

std::string windowText(const Window& window);
std::string screenText(const UiDriver& ui);
// `open file dialog "Select a File" (Text|*.TXT)`, `save file dialog ...`, `folder dialog ...`.
std::string fileDialogText(const HeadlessDisplay::Dialog& dialog);

}  // namespace qrv
