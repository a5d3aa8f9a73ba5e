#include "assets_loans/fixed_asset_figures.h"

#include <optional>
#include <utility>

namespace qrv {

namespace {

// The month's depreciation and the value after it, by the method.
std::optional<std::pair<Decimal, Decimal>> byMethod(const GLDEPRRecord& line, int method) {
    switch (method) {
        case 1: return std::pair<Decimal, Decimal>{line.SLAMOUNT, line.SLVALUE};
        case 2: return std::pair<Decimal, Decimal>{line.SYAMOUNT, line.SYVALUE};
        case 3: return std::pair<Decimal, Decimal>{line.DDBAMOUNT, line.DDBVALUE};
        case 4: return std::pair<Decimal, Decimal>{line.UD1AMOUNT, line.UD1VALUE};
        case 5: return std::pair<Decimal, Decimal>{line.UD2Amount, line.UD2Value};
        default: return std::nullopt;
    }
}

}  // namespace

std::string methodLabel(int method) {
    switch (method) {
        case 1: return "SL";
        case 2: return "SYD";
        case 3: return "DDB";
        case 4:
        case 5: return "Custom";
        default: return "";
    }
}

AssetFigures assetFigures(int method, const Decimal& purchaseValue, const std::vector<GLDEPRRecord>& lines,
                          Date effectiveMonth) {
    AssetFigures f{Decimal::fromParts(0, 2), Decimal::fromParts(0, 2), purchaseValue};
    const Date start = firstDayOfMonth(effectiveMonth);
    for (const GLDEPRRecord& line : lines) {
        const std::optional<std::pair<Decimal, Decimal>> figures = byMethod(line, method);
        if (!figures) break;
        if (line.Date.day < start.day) {
            f.prior += figures->first;
            f.value = figures->second;
        } else if (firstDayOfMonth(line.Date) == start) {
            f.current = figures->first;
            f.value = figures->second;
        } else {
            break;
        }
    }
    return f;
}

}  // namespace qrv
