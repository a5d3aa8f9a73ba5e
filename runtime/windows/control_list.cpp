/*
 * Keeps list rows in memory and answers for cells by 1-based row and column, giving blank text or
 * a default style outside what is stored.
 */
#include "runtime/windows/control_list.h"

namespace qrv {

std::vector<ListColumn> underHeading(const std::string& heading, std::vector<ListColumn> columns) {
    for (ListColumn& c : columns) c.group = heading;
    return columns;
}

std::string TextListModel::cellText(int row, int column) const {
    if (row < 1 || row > rowCount()) return "";
    const auto& cells = rows_[row - 1].cells;
    // Checked against this row's own cells, since rows may differ in length; column 1 is cells[0].
    return column >= 1 && column <= static_cast<int>(cells.size()) ? cells[column - 1] : "";
}

CellStyle TextListModel::cellStyle(int row, int column) const {
    if (row < 1 || row > rowCount()) return {};
    const auto& styles = rows_[row - 1].styles;
    return column >= 1 && column <= static_cast<int>(styles.size()) ? styles[column - 1] : CellStyle{};
}

void TextListModel::add(std::vector<std::string> cells, std::vector<CellStyle> styles) {
    rows_.push_back(Row{std::move(cells), std::move(styles)});
}

}  // namespace qrv
