/*
 * Goes once through an asset's lines, summing the months before the effective one and taking the
 * value from the month itself or, failing that, from the last line.
 */
#include "assets_loans/fixed_asset_figures.h"

#include <optional>
#include <utility>

namespace qrv {

namespace {

// The month's depreciation and the value after it, by the method.
std::optional<std::pair<Decimal, Decimal>> byMethod(const GLDEPRRecord& line, int method) {
    // Unlike depreciationOf, method 5 has no figures here.
    switch (method) {
        case 1: return std::pair<Decimal, Decimal>{line.SLAMOUNT, line.SLVALUE};
        case 2: return std::pair<Decimal, Decimal>{line.SYAMOUNT, line.SYVALUE};
        case 3: return std::pair<Decimal, Decimal>{line.DDBAMOUNT, line.DDBVALUE};
        case 4: return std::pair<Decimal, Decimal>{line.UD1AMOUNT, line.UD1VALUE};
        default: return std::nullopt;
    }
}

}  // namespace

std::string methodLabel(int method) {
    switch (method) {
        case 1: return "SL";
        case 2: return "SYD";
        case 3: return "DDB";
        case 4: return "Custom";
        default: return "";
    }
}

AssetFigures assetFigures(int method, const Decimal& purchaseValue, const std::vector<GLDEPRRecord>& lines,
                          Date effectiveMonth) {
    AssetFigures f{Decimal::fromParts(0, 2), Decimal::fromParts(0, 2), purchaseValue};
    const Date start = firstDayOfMonth(effectiveMonth);
    bool monthFound = false;
    for (const GLDEPRRecord& line : lines) {
        const std::optional<std::pair<Decimal, Decimal>> figures = byMethod(line, method);
        if (line.Date.day < start.day) {
            // Lines of January to March with February effective: January is prior, February
            // current, and March changes nothing.
            if (figures) f.prior += figures->first;
        } else if (firstDayOfMonth(line.Date) == start) {
            if (figures) {
                f.current = figures->first;
                f.value = figures->second;
            }
            monthFound = true;
        }
        // Until the month is found each line overwrites the value, so without a line for the month
        // the last one stands. This relies on the lines being in month order.
        if (!monthFound && figures) f.value = figures->second;
    }
    if (f.value.isZero()) f.value = purchaseValue;
    return f;
}

}  // namespace qrv
