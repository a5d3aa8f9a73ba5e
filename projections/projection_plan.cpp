/*
 * Turns stored type texts into discretionary kinds and back, names months, and works out the
 * monthly amounts of sales and fixed-asset purchases. Everything is computed from the arguments
 * alone. Projection months count from 1 while the arrays count from 0, so the array accesses
 * subtract one.
 */
#include "projections/projection_plan.h"

#include <algorithm>

namespace qrv {

namespace {

std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

const std::vector<std::string>& discretionaryTypeTexts() {
    // The position of a text is its enum value: both lookups cast between the two, so the texts
    // must stay in the order of DiscretionaryKind.
    static const std::vector<std::string> texts = {"Fixed Asset Purchase",         "Fixed Asset Sale",
                                                   "New Long Term Debt",           "New Short Term Debt",
                                                   "Repayment of Short Term Debt", "Additional Equity/Capital",
                                                   "Owner Withdrawal/Dividends",   "Income Taxes"};
    return texts;
}

const std::string& discretionaryTypeText(DiscretionaryKind kind) {
    return discretionaryTypeTexts()[static_cast<size_t>(kind)];
}

std::optional<DiscretionaryKind> discretionaryKindOf(std::string_view typeText) {
    const std::string_view text = withoutTrailingBlanks(typeText);
    const auto& texts = discretionaryTypeTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text) return static_cast<DiscretionaryKind>(i);
    return std::nullopt;
}

std::string MonthDescription(Date date) {
    return monthName(monthOf(date)).substr(0, 3) + " " + std::to_string(yearOf(date));
}

// A month outside 1 to 36 answers zero instead of reading past the array.
Decimal saleAmount(const ProjectedSale& sale, int month) {
    if (month < 1 || month > kProjectionMonths) return {};
    return cents(sale.quantity[month - 1] * sale.price);
}

Decimal saleCost(const ProjectedSale& sale, int month) {
    if (month < 1 || month > kProjectionMonths) return {};
    return cents(sale.quantity[month - 1] * sale.cost);
}

MonthAmounts monthlyDepreciation(const DiscretionaryItem& purchase) {
    MonthAmounts out{};
    if (purchase.usefulLife <= 0) return out;
    const int lifeMonths = purchase.usefulLife * 12;
    const Decimal monthly = cents((purchase.amount - purchase.salvageValue) / Decimal(lifeMonths));
    // With a purchase in month 3 and a one-year life, last is 15 and months 4 to 15 carry the
    // amount; a purchase in month 36 leaves the loop nothing to do.
    const int last = std::min(kProjectionMonths, purchase.month + lifeMonths);
    for (int m = std::max(1, purchase.month + 1); m <= last; ++m) out[m - 1] = monthly;
    return out;
}

}  // namespace qrv
