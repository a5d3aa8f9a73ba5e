/*
 * Stripes the rows of an in-memory list and works out a sorted order as row indexes, from the
 * column and direction that clicks have set.
 */
#include "frame/memory_list.h"

#include <algorithm>
#include <numeric>

namespace qrv {

void stripe(TextListModel& model) {
    for (int r = 2; r <= model.rowCount(); r += 2) {
        TextListModel::Row& row = model.row(r);
        // A cell needs a style entry of its own before the loop can colour it.
        row.styles.resize(row.cells.size());
        for (CellStyle& s : row.styles) s.background = kButtonFaceColour;
    }
}

void HeadingSort::clicked(int column) {
    // Three clicks on column 3 give 3 ascending, 3 descending, then 0.
    if (column == column_ && descending_) {
        column_ = 0;
        descending_ = false;
        return;
    }
    descending_ = column == column_;
    column_ = column;
}

std::vector<size_t> HeadingSort::order(size_t count,
                                       const std::function<std::string(size_t row, int column)>& cell) const {
    // Compares as text, so "10" comes before "9".
    return orderBy(count, [&](size_t a, size_t b, int column) { return cell(a, column) < cell(b, column); });
}

std::vector<size_t> HeadingSort::orderBy(size_t count,
                                         const std::function<bool(size_t a, size_t b, int column)>& less) const {
    std::vector<size_t> out(count);
    std::iota(out.begin(), out.end(), size_t{0});
    if (column_ == 0) return out;
    // Swapping the arguments, not reversing the result, keeps equal rows in their own order both
    // ways.
    std::stable_sort(out.begin(), out.end(),
                     [&](size_t a, size_t b) { return descending_ ? less(b, a, column_) : less(a, b, column_); });
    return out;
}

}  // namespace qrv
