#pragma once
// The controls both line-item forms show alike: the heading type, and the group of general
// properties (credit or debit, indent, first income-statement item, large font, cash-flow category).

namespace qrv {

class Window;

void addHeadingTypes(Window& w);
// `statementStart`: the caption of the first-income-item box; `removableCategory`: a button takes the
// category off.
void addGeneralProperties(Window& w, const char* statementStart, bool removableCategory);

}  // namespace qrv
