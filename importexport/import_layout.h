#pragma once
// The layout of an import source (JCL:Layout): one three-character cell per column of its file, in
// column order, a code letter followed by the column's width as two digits ("F00", "S40"). The
// widths count only in fixed-position files. Trailing blanks do not count, an incomplete last cell
// is ignored, and the cell "###" ends the layout for the import.
//
// The import reads a layout as cells (readLayoutCells); the source form edits it as a list of
// named items (parseSourceLayout, numberLayoutItems, buildSourceLayout).

#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/control_list.h"

namespace qrv {

// How a source's columns are separated (JCL:PRINTORDER 'C', 'T', 'F').
enum class ImportFormat { Comma, Tab, Fixed };
ImportFormat importFormatOf(std::string_view letter);  // anything but 'T' or 'F' reads as comma
const char* letterOf(ImportFormat format);

// The field of an import line that a column fills.
enum class LineField {
    None,
    FiscalPeriod,
    FiscalPeriodLabel,
    JournalId,
    Date,
    GLAccount,
    JobId,
    CostCode,
    EquipmentId,
    Category,
    Description,
    CheckNumber,
    Quantity,
    DebitAmount,
    CreditAmount,
    Amount,
    CreditDebit,
    EmployeeId,
    // the outside package's journal only
    TransactionNumber,
    Name,
    Memo,
    OutsideAccount,
    NegatedCredit,
};

struct LayoutCode {
    char code;
    std::string_view name;  // the item's name in the source form ("Fiscal Period")
    LineField field;
    std::string_view heading;  // its column in the import window's preview ("" for none)
    int width;  // the preview column's width
    bool right;  // right-aligned
    std::string_view picture;
};

inline constexpr std::string_view kUnusedItem = "Unused";  // the form's name of an unused column
inline constexpr std::string_view kNotUsedItem = "Not Used";  // the import's

// The codes of text-file sources, in the order the source form lists them ("Fiscal Period" ..
// "Employee ID", then "Unused" with the code '0'). Codes are case-sensitive.
const std::vector<LayoutCode>& textLayoutCodes();
const LayoutCode* textLayoutCode(char code);  // nullptr for a code outside the table
const LayoutCode* textLayoutCodeNamed(std::string_view name);
// The codes of the outside package's journal source.
const LayoutCode* outsideLayoutCode(char code);

// One column as the import reads it.
struct LayoutCell {
    char code = '0';
    int width = 0;
};
// The cells up to the first "###" (which ends the layout); widths that are not two digits read as
// their digits, or 0.
std::vector<LayoutCell> readLayoutCells(std::string_view layout);

// One item of the layout as the source form lists it.
struct LayoutItem {
    int number = 0;  // column number, from 1
    std::string field;  // the item's name, "Unused" or "Not Used"
    int length = 0;  // column width
    int position = 0;  // start column in a fixed-position line
};

inline constexpr int kMostLayoutItems = 166;  // what the 500 characters of JCL:Layout hold
inline constexpr int kMostItemLength = 99;  // what a cell's two digits hold

// The form's reading: every cell named by the code table (other codes "Unused"), numbered with
// their positions; a "###" cell is passed over and the three characters after it are an item
// whatever they hold (a second "###" reads as the code '#', the blanks past the end as "Unused").
std::vector<LayoutItem> parseSourceLayout(std::string_view layout);
// Numbers the items 1, 2, ... and works out their start positions.
void numberLayoutItems(std::vector<LayoutItem>& items);
// The layout of the items: each its code (an unknown name '0') and its length in two digits.
std::string buildSourceLayout(const std::vector<LayoutItem>& items);

// The columns of the import window's preview and the line field each shows.
struct PreviewColumns {
    std::vector<ListColumn> columns;
    std::vector<LineField> fields;
};
PreviewColumns previewColumnsOf(const std::vector<LayoutCell>& cells);
// The outside package's journal shows the period, label, date, account, description, check
// number and amount.
PreviewColumns outsidePreviewColumns();

}  // namespace qrv
