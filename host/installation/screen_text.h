#pragma once
// What a user sees on the headless display, as text for a script's transcript: each open window
// (the one on top last) with its visible controls in window order (kind, equate, text or value,
// the state a user notices), lists with their column headers and rows, sheets with their tabs and
// the one in front, and the message box or popup menu that shows.

#include <string>

namespace qrv {

class UiDriver;
class Window;

inline constexpr int kMaxListRowsShown = 200;

std::string windowText(const Window& window);
std::string screenText(const UiDriver& ui);

}  // namespace qrv
