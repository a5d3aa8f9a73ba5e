#pragma once
// The months a billing or depreciation window offers: one row per month that has something to
// bill or post, in date order, named "October 2024"; the window opens on this month's row, else on
// the first.

#include <string>
#include <vector>

#include "runtime/values/date.h"

namespace qrv {

struct DueMonth {
    Date first;  // the first day of the month
    std::string description;  // "October 2024"
};

std::string monthDescription(Date month);
// Adds the month of `date` unless it is there, keeping the months in date order.
void addDueMonth(std::vector<DueMonth>& months, Date date);
// The row (1-based) a window highlights when it opens: today's month, else the first; 0 for none.
int monthToHighlight(const std::vector<DueMonth>& months, Date today);

}  // namespace qrv
