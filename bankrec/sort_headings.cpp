/*
 * Rebuilds a list's headings from their plain names and puts the sort mark on at most one. No sort
 * state is kept here: the direction is read back from the heading the list shows.
 */
#include "bankrec/sort_headings.h"

#include "runtime/windows/control.h"

namespace qrv {

namespace {

std::vector<ListColumn> plainColumns(const Control& list, const std::vector<std::string>& plainNames) {
    std::vector<ListColumn> columns = list.listColumns();
    for (size_t i = 0; i < columns.size() && i < plainNames.size(); ++i) columns[i].header = plainNames[i];
    return columns;
}

}  // namespace

bool toggleSortHeading(Control& list, int column, const std::vector<std::string>& plainNames) {
    // Column 0 wraps to a huge index, which the check below rejects before use.
    const size_t at = static_cast<size_t>(column - 1);
    std::vector<ListColumn> columns = plainColumns(list, plainNames);
    if (column < 1 || at >= columns.size()) return false;
    // Read from the list itself, since the rebuilt columns have lost their marks. "Date[+]"
    // becomes "Date[-]" and answers true; the next click gives "Date[+]" and false.
    const bool descending = list.listColumns()[at].header.ends_with("[+]");
    columns[at].header += descending ? "[-]" : "[+]";
    list.columns(columns);
    return descending;
}

void plainSortHeadings(Control& list, const std::vector<std::string>& plainNames) {
    list.columns(plainColumns(list, plainNames));
}

}  // namespace qrv
