#pragma once
// The list of line items a designer shows, loaded whole: one row per item with its texts and
// colours, and the item behind each row. Every second row takes the button-face background.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/glstmt.h"
#include "runtime/windows/control_list.h"

namespace qrv {

class Control;

// Every second row of the model takes the button-face background.
void stripe(TextListModel& model);

// A list held in memory sorted by a click on a column heading, as the frame's lists are: the first
// click on a column sorts its rows by that column ascending, the next descending, the third gives
// them their own order back.
class HeadingSort {
public:
    void clicked(int column);
    // The indexes of `count` rows in the order to show them; `cell` gives the text a row's column is
    // compared by.
    std::vector<size_t> order(size_t count, const std::function<std::string(size_t row, int column)>& cell) const;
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
    int column_ = 0;  // 0: the rows' own order
    bool descending_ = false;
};

class LineItemList {
public:
    struct Row {
        GLGROUPRecord item;
        std::vector<std::string> cells;
        CellStyle style;  // every cell alike
    };

    // Shows the rows in the list control, in the order of a column heading clicked; the item
    // highlighted before stays highlighted when it is still listed.
    void fill(Control& list, std::vector<Row> rows);
    HeadingSort& headingSort() { return sort_; }
    // Highlights the item's row; false when it is not listed.
    bool highlight(Control& list, uint16_t groupId) const;
    std::optional<GLGROUPRecord> highlighted(const Control& list) const;
    const std::vector<Row>& rows() const { return rows_; }
    TextListModel& model() { return model_; }

private:
    int rowOf(uint16_t groupId) const;
    std::vector<Row> rows_;
    TextListModel model_;
    HeadingSort sort_;
};

}  // namespace qrv
