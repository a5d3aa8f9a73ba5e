#include "statements/budget_spreading.h"

namespace qrv {

namespace {
Decimal cents(double v) { return Decimal::fromDouble(v, 2); }
}  // namespace

std::vector<SpreadPeriod> spreadEvenly(const Decimal& annual, size_t periods) {
    std::vector<SpreadPeriod> out(periods);
    if (periods == 0) return out;
    const double share = 1.0 / static_cast<double>(periods);
    const double total = annual.toDouble();
    Decimal remaining = annual;
    double remainingPercent = 100.0;
    for (size_t k = 0; k < periods; ++k) {
        if (k + 1 < periods) {
            out[k] = {cents(total * share), share * 100.0};
        } else {
            out[k] = {remaining, remainingPercent};
        }
        remaining = cents(remaining.toDouble() - total * share);
        remainingPercent -= share * 100.0;
    }
    return out;
}

std::vector<Decimal> spreadByPercentages(const Decimal& annual, const std::vector<double>& percents) {
    std::vector<Decimal> out(percents.size());
    const double total = annual.toDouble();
    Decimal remaining = annual;
    for (size_t k = 0; k < percents.size(); ++k) {
        const double part = total * percents[k] / 100.0;
        out[k] = k + 1 < percents.size() ? cents(part) : remaining;
        remaining = cents(remaining.toDouble() - part);
    }
    return out;
}

std::vector<double> budgetPercentages(const std::vector<Decimal>& budgets) {
    Decimal sum;
    for (const Decimal& b : budgets) sum += b;
    std::vector<double> out(budgets.size(), 0.0);
    if (sum.isZero()) return out;
    for (size_t k = 0; k < budgets.size(); ++k) out[k] = (budgets[k] * Decimal(100) / sum).toDouble();
    return out;
}

}  // namespace qrv
