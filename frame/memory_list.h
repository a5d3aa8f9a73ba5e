#pragma once
// A list whose rows the procedure holds in memory (not a browse over a file) as the frame's lists
// show theirs: every second row on the button-face background, and sorted by a click on a column
// heading — the first click on a column sorts the rows by that column ascending, the next
// descending, the third gives them their own order back.
//
//     HeadingSort sort;                 // on the heading's click: sort.clicked(column)
//     for (size_t i : sort.orderBy(rows.size(), [&](size_t a, size_t b, int column) { ... })) ...
//     stripe(model);

#include <functional>
#include <string>
#include <vector>

#include "runtime/windows/control_list.h"

namespace qrv {

// Every second row of the model takes the button-face background.
void stripe(TextListModel& model);

class HeadingSort {
public:
    void clicked(int column);
    int column() const { return column_; }  // 0: the rows' own order
    bool descending() const { return descending_; }
    // The indexes of `count` rows in the order to show them; `cell` gives the text a row's column is
    // compared by.
    std::vector<size_t> order(size_t count, const std::function<std::string(size_t row, int column)>& cell) const;
    // The same, `less` telling whether row `a` comes before row `b` in the column's ascending order.
    std::vector<size_t> orderBy(size_t count, const std::function<bool(size_t a, size_t b, int column)>& less) const;
    // The rows put in that order.
    template <class T>
    void sort(std::vector<T>& rows, const std::function<std::string(const T& row, int column)>& cell) const {
        if (column_ == 0) return;
        std::vector<T> sorted;
        for (size_t i : order(rows.size(), [&](size_t r, int c) { return cell(rows[r], c); }))
            sorted.push_back(rows[i]);
        rows = std::move(sorted);
    }

private:
    int column_ = 0;
    bool descending_ = false;
};

}  // namespace qrv
