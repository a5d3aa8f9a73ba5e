#pragma once
// What the fixed asset report prints of one asset for an effective month, from its monthly
// depreciation lines (in month order) by the asset's method: the depreciation taken before the
// month, the month's own, and the value after it. Before the asset's first line the value is its
// purchase value; after its last line, the last line's value; a value of zero (fully depreciated)
// stays zero. An asset without a known method shows no depreciation and its purchase value.

#include <string>
#include <vector>

#include "data/gldepr.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace qrv {

// "SL", "SYD", "DDB", "Custom" (both user-defined methods), or "" for none.
std::string methodLabel(int method);

struct AssetFigures {
    Decimal prior;
    Decimal current;
    Decimal value;
};

AssetFigures assetFigures(int method, const Decimal& purchaseValue, const std::vector<GLDEPRRecord>& lines,
                          Date effectiveMonth);

}  // namespace qrv
