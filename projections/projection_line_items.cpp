/*
 * Turns a statement format into list rows and maps between a list's highlighted row and a line
 * item's id. A row is known only by its position, so highlightedLineItem must be given the same
 * rows, in the same order, that showLineItems put into the list.
 */
#include "projections/projection_line_items.h"

#include "runtime/windows/control.h"

namespace qrv {

namespace {

constexpr int kGrey = 8421504;
constexpr int kLightGrey = 12632256;

}  // namespace

std::vector<ProjectionGroupRow> FillLineItemLists(const StatementFormat& format) {
    std::vector<ProjectionGroupRow> rows;
    for (const StatementLineItem& item : format.items())
        rows.push_back(
            {item.id, item.accountLine() ? "     " + item.description : item.description, item.accountLine()});
    return rows;
}

bool carriesAmounts(const StatementFormat& format, int item) {
    // Tested before the cast to 16 bits, which would turn -1 into 65535 and look for an item of
    // that number.
    if (item <= 0) return false;
    const StatementLineItem* i = format.find(static_cast<uint16_t>(item));
    return i && i->accountLine();
}

void showLineItems(Control& list, TextListModel& model, const std::vector<ProjectionGroupRow>& rows, uint16_t item) {
    model.clear();
    for (const ProjectionGroupRow& row : rows) {
        CellStyle style;
        if (!row.carriesAmounts) {
            style.foreground = kGrey;
            style.selectedForeground = kLightGrey;
        }
        model.add({row.text}, {style});
    }
    list.rows(&model);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].item == item) {
            // The list counts its rows from 1 and the vector from 0: the item at index 4 is row 5.
            list.selectRow(static_cast<int>(i) + 1);
            return;
        }
}

uint16_t highlightedLineItem(const Control& list, const std::vector<ProjectionGroupRow>& rows) {
    const int row = list.selectedRow();
    return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row - 1)].item : 0;
}

}  // namespace qrv
