/*
 * Walks the asset's life month by month, keeping a running total or book value per method from
 * which the last month takes its remainder.
 */
#include "assets_loans/depreciation_schedule.h"

namespace qrv {

namespace {

Decimal cents(const Decimal& d) { return d.rounded(2); }

}  // namespace

std::vector<MonthlyDepreciation> depreciationSchedule(const AssetTerms& asset) {
    std::vector<MonthlyDepreciation> months;
    const int n = asset.months;
    if (n <= 0 || asset.purchased.day == 0) return months;
    const Decimal base = cents(asset.cost) - cents(asset.salvage);
    // Three months give 3 * 4 / 2 = 6, so a base of 900.00 splits into 450.00, 300.00 and 150.00.
    const Decimal digits = Decimal(static_cast<long long>(n) * (n + 1) / 2);
    Decimal slDone, sydDone, ddbBook = cents(asset.cost);
    const Decimal floor = cents(asset.salvage);
    for (int k = 1; k <= n; ++k) {
        MonthlyDepreciation m;
        m.month = firstDayOfMonth(addMonths(asset.purchased, k - 1));
        const bool last = k == n;
        m.straightLine = last ? base - slDone : cents(Decimal::divide(base, n, 6));
        slDone += m.straightLine;
        m.straightLineValue = cents(asset.cost) - slDone;
        m.yearsDigits = last ? base - sydDone : cents(Decimal::divide(base * Decimal(n - k + 1), digits, 6));
        sydDone += m.yearsDigits;
        m.yearsDigitsValue = cents(asset.cost) - sydDone;
        // Cost 1000.00, salvage 100.00 and 3 months give 666.67, 222.22 and a last 11.11.
        Decimal ddb = last ? ddbBook - floor : cents(Decimal::divide(ddbBook * 2, n, 6));
        // Keeps the book value from falling below salvage before the life ends.
        if (ddb > ddbBook - floor) ddb = ddbBook - floor;
        if (ddb < Decimal(0) && base >= Decimal(0)) ddb = Decimal::fromParts(0, 2);
        m.decliningBalance = ddb;
        ddbBook -= ddb;
        m.decliningBalanceValue = ddbBook;
        months.push_back(m);
    }
    return months;
}

}  // namespace qrv
