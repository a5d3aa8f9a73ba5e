#pragma once
// The list of line items a designer shows, loaded whole: one row per item with its texts and
// colours, and the item behind each row. Every second row takes the button-face background.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/glstmt.h"
#include "frame/memory_list.h"
#include "runtime/windows/control_list.h"

namespace qrv {

class Control;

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
