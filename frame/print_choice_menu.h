#pragma once
// The menu a right click on a print button offers: "&Preview the Report to Screen" presses the
// button as it is, "Print Report Directly to Default Printer" presses it with the preview switched
// off (the caller switches it back on after the report), "Cancel" does nothing.

#include <string_view>

namespace qrv {

class Window;

// Shows the menu at the mouse and presses the window's button as the user chose.
void offerPrintChoice(Window& window, std::string_view printButton);

}  // namespace qrv
