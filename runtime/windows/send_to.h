#pragma once
// Send To: a list's rows as text go to the clipboard or to a text file the user names, as the user
// chooses from the popup "&Clipboard|&Text File...". Lists that hold their rows in memory use it as
// the browse does.
//
//     sendTo(window, [&] { return listText(window["?List"]); }, "Financial Statement Line Items");

#include <functional>
#include <string>
#include <string_view>

namespace qrv {

class Control;
class Window;

// The list's column headings, then one line per row, cells separated by tabs.
std::string listText(const Control& list);
// The text file offered for a list headed `header`: the header without the characters a file name
// cannot hold, and ".txt" ("Notes for Projection: Bonding" -> "Notes for Projection Bonding.txt").
std::string sendToFileName(std::string_view header);
// Asks where the text goes, then makes it (under the busy cursor) and sends it under the list's
// header `name`: its first line, and the name of the text file offered. Where the clipboard will not
// take the text, the user is told and may keep it as a text file instead.
void sendTo(Window& window, const std::function<std::string()>& makeText, std::string_view name);

}  // namespace qrv
