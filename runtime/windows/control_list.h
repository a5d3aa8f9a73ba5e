#pragma once
// What a list control shows: its columns, and the rows a list model gives it.

#include <string>
#include <vector>

namespace qrv {

constexpr int kOwnColour = -1;  // a colour left to the list (or window)
// The system's colours have the top bit set: the button face (the stripe of every second row).
constexpr int kButtonFaceColour = static_cast<int>(0x8000000Fu - 0x100000000ll);

// Colours are the runtime's numbers: blue, green and red bytes (255 is red, 32768 green).
struct CellStyle {
    int foreground = kOwnColour;
    int background = kOwnColour;
    int selectedForeground = kOwnColour;
    int selectedBackground = kOwnColour;
    int icon = 0;  // 1-based number into the list's icons; 0 for none
    bool bold = false;  // the cell's text in the bold weight of the list's font
};

struct ListColumn {
    ListColumn(std::string header, int width = 0, std::string picture = {})
        : header(std::move(header)), width(width), picture(std::move(picture)) {}
    std::string header;
    int width = 0;  // dialog units
    std::string picture;  // how the model's text was formatted (informative for displays)
    bool iconOnly = false;  // the column shows only the row's icon
    bool right = false;  // right-aligned (numbers)
    bool headerLeft = false;  // the heading stands at the left over a right-aligned column
    bool whole = false;  // every value shows whole (names, codes), whatever the picture
    std::string group;  // a heading over this column and the neighbours of the same group; blank: none
};

// The columns standing under one group heading: a list named over its columns.
std::vector<ListColumn> underHeading(const std::string& heading, std::vector<ListColumn> columns);

// Rows of a list. A browse over a view, a queue in memory and a drop list's items all give their
// rows through this; cells are already formatted for display. Rows and columns are 1-based.
class ListModel {
public:
    virtual ~ListModel() = default;
    virtual int rowCount() const = 0;
    virtual std::string cellText(int row, int column) const = 0;
    virtual CellStyle cellStyle(int /*row*/, int /*column*/) const { return {}; }
};

// Rows held in memory, as a procedure's queue fills them.
class TextListModel : public ListModel {
public:
    struct Row {
        std::vector<std::string> cells;
        std::vector<CellStyle> styles;  // per column; missing ones are the list's own
    };
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    std::string cellText(int row, int column) const override;
    CellStyle cellStyle(int row, int column) const override;

    void add(std::vector<std::string> cells, std::vector<CellStyle> styles = {});
    void insert(int before, Row row) { rows_.insert(rows_.begin() + (before - 1), std::move(row)); }
    void clear() { rows_.clear(); }
    Row& row(int row) { return rows_.at(row - 1); }
    void remove(int row, int count = 1) { rows_.erase(rows_.begin() + (row - 1), rows_.begin() + (row - 1 + count)); }

private:
    std::vector<Row> rows_;
};

}  // namespace qrv
