#pragma once
// Breaks the text of a text box into the lines that fit its width.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/reports/report_font.h"

namespace qrv {

// Lines of `text` no wider than `width`: broken at blanks, at line breaks in the text ("\n",
// "\r\n"), and inside a word only when the word alone is wider than the box. Trailing blanks
// of a line are dropped. An empty text has no lines.
std::vector<std::string> wrapText(std::string_view text, double width, const ReportFont& font, TextMeasurer& measure);

}  // namespace qrv
