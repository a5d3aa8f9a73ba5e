/*
 * Translates a source's layout text to and from the shapes the program works with. The text is a
 * row of three-character cells, a code letter and a two-digit width, so "D08" is a date of 8
 * characters. readLayoutCells() gives the cells for splitting lines and for the preview, whose
 * columns previewColumnsOf() looks up in the code table. parseSourceLayout() gives the numbered
 * items of the form, and buildSourceLayout() writes such items back as text.
 */
#include "importexport/import_layout.h"

#include <algorithm>

#include "runtime/values/digits.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

constexpr std::string_view kEndOfLayout = "###";

// Kept apart from textLayoutCodes() because a letter can mean something else here: 'c' fills
// NegatedCredit, there CreditAmount. The headings and widths are blank since no preview column is
// built from these codes.
const std::vector<LayoutCode>& outsideCodes() {
    static const std::vector<LayoutCode> codes = {
        {'g', "Transaction Number", LineField::TransactionNumber, "", 0, false, ""},
        {'T', "Transaction Type", LineField::Category, "", 0, false, ""},
        {'D', "Date", LineField::Date, "", 0, false, ""},
        {'#', "Number", LineField::CheckNumber, "", 0, false, ""},
        {'n', "Name", LineField::Name, "", 0, false, ""},
        {'m', "Memo", LineField::Memo, "", 0, false, ""},
        {'a', "Account", LineField::OutsideAccount, "", 0, false, ""},
        {'d', "Debit", LineField::DebitAmount, "", 0, false, ""},
        {'c', "Credit", LineField::NegatedCredit, "", 0, false, ""},
    };
    return codes;
}

// The cells of a layout: three characters each, as many as the clipped text holds whole.
std::vector<std::string> cellsOf(std::string_view layout) {
    const std::string text = clip(layout);
    // Whole division drops an incomplete tail: "F06D08G" gives two cells, and the G is lost.
    const long count = static_cast<long>(charCount(text) / 3);
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) cells.push_back(sub(text, i * 3 + 1, 3));
    return cells;
}

char codeOf(const std::string& cell) { return cell.empty() ? '0' : cell[0]; }

// Both characters after the code must be digits, otherwise the width is 0: "D08" gives 8, "D0x"
// gives 0.
int widthOf(const std::string& cell) {
    const std::string digits = sub(cell, 2, 2);
    if (digits.size() != 2 || !isAllDigits(digits)) return 0;
    return (digits[0] - '0') * 10 + (digits[1] - '0');
}

std::string twoDigits(int n) {
    // Each width must fill exactly two digits, or all cells after it would shift; a negative
    // length becomes "00".
    n = std::clamp(n, 0, kMostItemLength);
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// The columns and fields grow together, so one index serves both lists.
void addColumn(PreviewColumns& out, const LayoutCode& code) {
    ListColumn column{std::string(code.heading), code.width, std::string(code.picture)};
    column.right = code.right;
    column.headerLeft = true;  // the preview's headings all stand at the left
    out.columns.push_back(std::move(column));
    out.fields.push_back(code.field);
}

}  // namespace

// The match is exact and everything else is Comma, a blank or a small "t" included. Such a letter
// comes back from letterOf() as "C".
ImportFormat importFormatOf(std::string_view letter) {
    const std::string l = clip(letter);
    if (l == "T") return ImportFormat::Tab;
    if (l == "F") return ImportFormat::Fixed;
    return ImportFormat::Comma;
}

const char* letterOf(ImportFormat format) {
    switch (format) {
        case ImportFormat::Tab: return "T";
        case ImportFormat::Fixed: return "F";
        case ImportFormat::Comma: break;
    }
    return "C";
}

// Case matters in the codes: 'D' is the date and 'd' the debit amount. The '0' entry stands for
// characters to skip; its field None keeps it out of the preview.
const std::vector<LayoutCode>& textLayoutCodes() {
    static const std::vector<LayoutCode> codes = {
        {'F', "Fiscal Period", LineField::FiscalPeriod, "FP", 20, true, "@n_6"},
        {'L', "Fiscal Period Label", LineField::FiscalPeriodLabel, "FP Label", 30, false, "@s5"},
        {'R', "Journal ID", LineField::JournalId, "Journal ID", 30, false, "@s3"},
        {'D', "Date", LineField::Date, "Date", 40, true, "@d1b"},
        {'G', "GL Account", LineField::GLAccount, "GL Account", 45, false, "@s10"},
        {'J', "Job ID", LineField::JobId, "Job ID", 40, false, "@s10"},
        {'O', "Cost Code", LineField::CostCode, "Cost Code", 40, false, "@s10"},
        {'E', "Equipment ID", LineField::EquipmentId, "Equipment", 40, false, "@s10"},
        {'T', "Category", LineField::Category, "Category", 40, false, "@s10"},
        {'S', "Description", LineField::Description, "Description", 80, false, "@s40"},
        {'#', "Check Number", LineField::CheckNumber, "Check No.", 40, false, "@s10"},
        {'Q', "Quantity", LineField::Quantity, "Quantity", 49, true, "@n-18.2b"},
        {'d', "Debit Amount", LineField::DebitAmount, "Debit Amt", 49, true, "@n-18.2b"},
        {'c', "Credit Amount", LineField::CreditAmount, "Credit Amt", 49, true, "@n-18.2b"},
        {'A', "Amount", LineField::Amount, "Amount", 49, true, "@n-18.2b"},
        {'C', "Credit/Debit", LineField::CreditDebit, "CD", 10, false, "@s1"},
        {'e', "Employee ID", LineField::EmployeeId, "Employee", 30, true, "@n_5b"},
        {'0', kUnusedItem, LineField::None, "", 0, false, ""},
    };
    return codes;
}

// The pointer leads into a static table, so it stays valid; an unknown code gives null, which
// callers must expect.
const LayoutCode* textLayoutCode(char code) {
    for (const LayoutCode& c : textLayoutCodes())
        if (c.code == code) return &c;
    return nullptr;
}

const LayoutCode* textLayoutCodeNamed(std::string_view name) {
    for (const LayoutCode& c : textLayoutCodes())
        if (sameText(c.name, name)) return &c;
    return nullptr;
}

const LayoutCode* outsideLayoutCode(char code) {
    for (const LayoutCode& c : outsideCodes())
        if (c.code == code) return &c;
    return nullptr;
}

std::vector<LayoutCell> readLayoutCells(std::string_view layout) {
    std::vector<LayoutCell> cells;
    for (const std::string& cell : cellsOf(layout)) {
        // What follows the marker is ignored: "F06###D08" gives the one cell F of width 6. Cells
        // with an unknown code are kept with their width.
        if (cell == kEndOfLayout) break;
        cells.push_back({codeOf(cell), widthOf(cell)});
    }
    return cells;
}

// The form passes over a "###" cell and takes the three characters after it as an item whatever
// they hold: another "###", an incomplete tail, or the blanks past the end of the layout.
std::vector<LayoutItem> parseSourceLayout(std::string_view layout) {
    const std::string text = clip(layout);
    const long count = static_cast<long>(charCount(text) / 3);
    const auto cellAt = [&text](long cell) {
        const std::string c = sub(text, cell * 3 + 1, 3);
        // Padding to three characters lets a cell past the end read as blanks, which become an
        // unused item of length 0. So "F06###" gives the fiscal period and then one such item.
        return c + std::string(3 - std::min<size_t>(charCount(c), 3), ' ');
    };
    std::vector<LayoutItem> items;
    for (long cell = 0; cell < count; ++cell) {
        if (cellAt(cell) == kEndOfLayout) ++cell;
        const std::string c = cellAt(cell);
        const LayoutCode* code = textLayoutCode(codeOf(c));
        // Number and position are placeholders until numberLayoutItems() fills them in below.
        items.push_back({0, std::string(code ? code->name : kUnusedItem), widthOf(c), 0});
    }
    numberLayoutItems(items);
    return items;
}

// Positions count from 1 and follow from the lengths before them: lengths 6, 2 and 8 give
// positions 1, 7 and 9. Run it again after items change.
void numberLayoutItems(std::vector<LayoutItem>& items) {
    int position = 1;
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].number = static_cast<int>(i) + 1;
        items[i].position = position;
        position += items[i].length;
    }
}

std::string buildSourceLayout(const std::vector<LayoutItem>& items) {
    std::string layout;
    for (const LayoutItem& item : items) {
        const LayoutCode* code = textLayoutCodeNamed(item.field);
        // A name outside the table is written as unused but keeps its length, so the items after
        // it hold their positions. No "###" is written.
        layout += code ? code->code : '0';
        layout += twoDigits(item.length);
    }
    return layout;
}

PreviewColumns previewColumnsOf(const std::vector<LayoutCell>& cells) {
    PreviewColumns out;
    for (const LayoutCell& cell : cells)
        if (const LayoutCode* code = textLayoutCode(cell.code); code && code->field != LineField::None)
            addColumn(out, *code);
    return out;
}

PreviewColumns outsidePreviewColumns() {
    PreviewColumns out;
    // Each letter listed must be in textLayoutCodes(), as the lookup's result is used without a
    // null test.
    for (char c : {'F', 'L', 'D', 'G', 'S', '#', 'A'}) addColumn(out, *textLayoutCode(c));
    return out;
}

}  // namespace qrv
