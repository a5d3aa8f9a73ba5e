/*
 * Builds a sorted list of distinct months and finds the row to open on.
 */
#include "assets_loans/due_months.h"

#include <algorithm>

namespace qrv {

std::string monthDescription(Date month) { return monthName(monthOf(month)) + " " + std::to_string(yearOf(month)); }

void addDueMonth(std::vector<DueMonth>& months, Date date) {
    const Date first = firstDayOfMonth(date);
    // Finds the month's place by binary search, so the list must already be in date order.
    auto at = std::lower_bound(months.begin(), months.end(), first,
                               [](const DueMonth& m, Date d) { return m.first.day < d.day; });
    if (at == months.end() || at->first != first) months.insert(at, {first, monthDescription(first)});
}

int monthToHighlight(const std::vector<DueMonth>& months, Date today) {
    // Rows count from 1, leaving 0 to mean an empty list.
    for (size_t i = 0; i < months.size(); ++i)
        if (months[i].first == firstDayOfMonth(today)) return static_cast<int>(i) + 1;
    return months.empty() ? 0 : 1;
}

}  // namespace qrv
