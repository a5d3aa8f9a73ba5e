#pragma once
// The headings of a list sorted by a click on them: the heading clicked shows the order it now
// gives, "[+]" ascending or "[-]" descending (a click on a "[+]" heading turns the order round);
// the other headings show their plain names.

#include <string>
#include <vector>

namespace qrv {

class Control;

// Marks the clicked heading (1-based column) and answers whether the order is now descending.
bool toggleSortHeading(Control& list, int column, const std::vector<std::string>& plainNames);
// Every heading back to its plain name: the list is in its own order.
void plainSortHeadings(Control& list, const std::vector<std::string>& plainNames);

}  // namespace qrv
