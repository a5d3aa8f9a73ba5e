#pragma once
// The cash-flow categories (GLCFLOW) that a cash-flow statement groups the line items under. A row
// whose sort id is a whole number n is the heading of category n (1 operating, 2 investing,
// 3 financing); n.01 to n.99 are its sub-categories, in order. Every line item names its
// sub-category in GLG:CashFlowID.
//
// Sort ids are handled here in hundredths (1.02 is 102).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/glstmt.h"
#include "ledger/kinds.h"
#include "runtime/values/result.h"

namespace qrv {

struct CashFlowRow {
    uint32_t id = 0;
    int sort = 0;  // hundredths
    std::optional<CashFlowActivity> activity;
    std::string description;
};

int sortHundredths(const GLCFLOWRecord& row);
bool isCategoryHeading(int sort);
// What the list shows: a sub-category's description is indented by four blanks.
std::string cashFlowListText(const GLCFLOWRecord& row);
// "Operating Activities", "Investing Activities", "Financing Activities".
std::string_view activityText(CashFlowActivity activity);
std::optional<CashFlowActivity> activityOfText(std::string_view text);

// Every row in sort order.
std::vector<CashFlowRow> cashFlowRows();

// The first use: the nine default rows, and every line item of every format its default category
// (balance sheet: purchase or sale of assets, loans for accounts starting with 2, dividends for those
// starting with 3; income statement: cash paid for expenses, or cash received for income when one
// of its accounts is a sales account). One unit of work; a failure is not shown (the list opens as it
// is, and the next opening seeds it). The list's opening never waits for it: while another station
// holds the company's write lock nothing is made, and the next opening makes it.
Result seedCashFlowCategories();

// The rows after the sub-category at list position `position` (1-based) moved one up (-1) or down
// (+1): each sub-category is numbered again n.01, n.02 ... under the heading above it. Empty when
// the row may not move (a heading, the second row moving up, the last row moving down).
std::vector<CashFlowRow> cashFlowRowsAfterMove(const std::vector<CashFlowRow>& rows, int position, int direction);
// Writes the sort ids and categories of the rows that changed, as one unit of work; a failure is shown.
Result writeCashFlowOrder(const std::vector<CashFlowRow>& rows);

// The first free sub-category sort id of the activity (n.01 upward), leaving out the row `self`;
// none when the category is full.
std::optional<int> freeSubCategorySort(CashFlowActivity activity, uint32_t self);

}  // namespace qrv
