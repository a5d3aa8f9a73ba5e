/*
 * Splits an annual amount into period budgets and, in the other direction, turns budgets into
 * percentages. Both spreading functions keep a running sum of the rounded shares and set the last
 * period by subtraction, so the rounding difference ends up there.
 */
#include "statements/budget_spreading.h"

#include <algorithm>
#include <cmath>

namespace qrv {

namespace {

// A stored percentage as an exact number, to the fifteen significant digits a double holds.
Decimal percentOf(double percent) {
    const double size = std::fabs(percent);
    // Counts the digits before the point: 12.5 has 2, which leaves 13 decimals. Sizes below 1,
    // zero included, skip log10 and keep all 15.
    const int whole = size >= 1.0 ? static_cast<int>(std::floor(std::log10(size))) + 1 : 0;
    return Decimal::fromDouble(percent, std::clamp(15 - whole, 0, 15));
}

}  // namespace

std::vector<SpreadPeriod> spreadEvenly(const Decimal& annual, size_t periods) {
    std::vector<SpreadPeriod> out(periods);
    if (periods == 0) return out;
    const Decimal share = Decimal::divide(annual, Decimal(static_cast<long long>(periods)), 2);
    const double sharePercent = 100.0 / static_cast<double>(periods);
    Decimal given;
    double givenPercent = 0.0;
    for (size_t k = 0; k + 1 < periods; ++k) {
        out[k] = {share, sharePercent};
        given += share;
        givenPercent += sharePercent;
    }
    // 100.00 over 3 periods gives 33.33, 33.33 and then 33.34.
    out.back() = {annual - given, 100.0 - givenPercent};
    return out;
}

std::vector<Decimal> spreadByPercentages(const Decimal& annual, const std::vector<double>& percents) {
    std::vector<Decimal> out(percents.size());
    if (percents.empty()) return out;
    Decimal given;
    for (size_t k = 0; k + 1 < percents.size(); ++k) {
        out[k] = Decimal::divide(annual * percentOf(percents[k]), Decimal(100), 2);
        given += out[k];
    }
    out.back() = annual - given;
    return out;
}

std::vector<double> budgetPercentages(const std::vector<Decimal>& budgets) {
    Decimal sum;
    for (const Decimal& b : budgets) sum += b;
    std::vector<double> out(budgets.size(), 0.0);
    // Budgets that cancel out, such as 50 and -50, also end here, before the division.
    if (sum.isZero()) return out;
    for (size_t k = 0; k < budgets.size(); ++k) out[k] = (budgets[k] * Decimal(100) / sum).toDouble();
    return out;
}

}  // namespace qrv
