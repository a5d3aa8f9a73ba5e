#pragma once
// The month windows of the sales and expense forms: a list of the projection's months with one
// figure each (a quantity sold, an expense), the window for one month's figure, the walk that opens
// it for the highlighted month and, each time it closes with OK, at once for the next month to the
// last (Cancel ends the walk), and the window that sets one figure into every month.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/windows/control_list.h"
#include "runtime/values/decimal.h"

namespace qrv {

class Control;

struct MonthValue {
    int month = 0;  // 1 .. 36
    std::string description;  // "Jan 2027"
    Decimal value;
};

// The projection's months with the figures of `values` (element 0 is month 1).
std::vector<MonthValue> monthValues(uint32_t projection, const std::array<Decimal, 36>& values);
void storeMonthValues(const std::vector<MonthValue>& months, std::array<Decimal, 36>& values);

struct MonthWindowText {
    std::string title;  // "Projected Sales"
    std::string itemPrompt;  // "Item Description:"
    std::string itemText;
    std::string valuePrompt;  // "Quantity to be Sold This Month"
    std::string helpTopic;
    // Further lines shown under the figure, worked out from it: caption and text.
    std::function<std::vector<std::pair<std::string, std::string>>(const Decimal&)> details{};
};

// One month's figure; true when it closed with OK (the figure then changed).
bool editMonthValue(const MonthWindowText& text, MonthValue& month);

// From the row highlighted in `list`, one month window after the other while each closes with OK.
void walkMonths(Control& list, const MonthWindowText& text, std::vector<MonthValue>& months);

struct AllMonthsText {
    std::string title;  // "Change All Quantities"
    std::string prompt;  // "Change projected sales quantity for ALL months to:"
    std::string picture;  // "@n-19.2"
};

// "Change All ...": the figure for every month; none when cancelled.
std::optional<Decimal> askValueForAllMonths(const AllMonthsText& text);

}  // namespace qrv
