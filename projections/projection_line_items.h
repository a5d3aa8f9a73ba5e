#pragma once
// The line items of a projection's statement format as its forms offer them: every item in the
// format's order, the master and single-account items (which carry amounts) indented by five
// blanks, the others greyed.

#include <cstdint>
#include <string>
#include <vector>

#include "ledger/statement_format.h"
#include "runtime/windows/control_list.h"

namespace qrv {
class Control;
}

namespace qrv {

struct ProjectionGroupRow {
    uint16_t item = 0;
    std::string text;
    bool carriesAmounts = false;
};

std::vector<ProjectionGroupRow> FillLineItemLists(const StatementFormat& format);

// Whether the format has the line item and it carries amounts (a master or single-account item):
// what a projection may post to.
bool carriesAmounts(const StatementFormat& format, int item);

// The rows into a list control's model; the row of `item` highlighted when it is listed.
void showLineItems(Control& list, TextListModel& model, const std::vector<ProjectionGroupRow>& rows, uint16_t item);
// The line item of the list's highlighted row; 0 when none is highlighted.
uint16_t highlightedLineItem(const Control& list, const std::vector<ProjectionGroupRow>& rows);

}  // namespace qrv
