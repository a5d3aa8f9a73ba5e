#pragma once
// What the fixed asset report prints of one asset for an effective month, from its monthly
// depreciation lines (in month order) by the asset's method: the depreciation taken before the
// month, the month's own, and the value after it: the value of the month's line, or without one
// the value of the asset's last line (also when the month lies before its first line); a value of
// zero shows the purchase value. An asset without a known method (the second user-defined one
// included) shows no depreciation and its purchase value.

#include <string>
#include <vector>

#include "data/gldepr.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace qrv {

// "SL", "SYD", "DDB", "Custom" (the first user-defined method), or "" for none.
std::string methodLabel(int method);

struct AssetFigures {
    Decimal prior;
    Decimal current;
    Decimal value;
};

AssetFigures assetFigures(int method, const Decimal& purchaseValue, const std::vector<GLDEPRRecord>& lines,
                          Date effectiveMonth);

}  // namespace qrv
