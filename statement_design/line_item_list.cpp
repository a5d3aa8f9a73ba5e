/*
 * Keeps the rows of a line-item list, with the item behind each, in the same order as the text
 * model the control shows, so that a selected row number leads straight to its item.
 */
#include "statement_design/line_item_list.h"

#include <algorithm>
#include <numeric>

#include "runtime/windows/control.h"

namespace qrv {

void LineItemList::fill(Control& list, std::vector<Row> rows) {
    // Read before rows_ is replaced, because the control's selection still refers to the old
    // order.
    const std::optional<GLGROUPRecord> before = highlighted(list);
    sort_.sort<Row>(rows, [](const Row& r, int column) {
        // Columns count from 1; a row without that cell sorts as empty text.
        return column >= 1 && static_cast<size_t>(column) <= r.cells.size() ? r.cells[column - 1] : std::string();
    });
    rows_ = std::move(rows);
    model_.clear();
    for (size_t i = 0; i < rows_.size(); ++i) {
        CellStyle style = rows_[i].style;
        // A row with a background of its own keeps it, even in a shaded position.
        if (i % 2 == 1 && style.background == kOwnColour) style.background = kButtonFaceColour;
        model_.add(rows_[i].cells, std::vector<CellStyle>(rows_[i].cells.size(), style));
    }
    list.rows(&model_);
    const int keep = before ? rowOf(before->GROUPID) : 0;
    list.selectRow(keep ? keep : 1);
}

bool LineItemList::highlight(Control& list, uint16_t groupId) const {
    const int row = rowOf(groupId);
    if (row) list.selectRow(row);
    return row != 0;
}

std::optional<GLGROUPRecord> LineItemList::highlighted(const Control& list) const {
    const int row = list.selectedRow();
    if (row < 1 || row > static_cast<int>(rows_.size())) return std::nullopt;
    return rows_[row - 1].item;
}

int LineItemList::rowOf(uint16_t groupId) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].item.GROUPID == groupId) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace qrv
