#pragma once
// The liquidity ratios of the pro-forma balance sheets, per column: current ratio (current assets
// over current liabilities), quick ratio (current assets less the retention receivable and the
// account left out of quick assets, over current liabilities), each to one decimal place and 0
// where there are no current liabilities, and the working capital.

#include <array>

#include "runtime/values/decimal.h"

namespace qrv {

struct LiquidityRatios {
    std::array<Decimal, 4> currentAssets{}, currentLiabilities{};  // both positive
    std::array<Decimal, 4> currentRatio{}, quickRatio{}, workingCapital{};
};

// `assets` and `liabilities` as the ledger keeps them (liabilities are credits, negative).
LiquidityRatios liquidityRatios(const std::array<Decimal, 4>& assets, const std::array<Decimal, 4>& liabilities,
                                const Decimal& retentionReceivable, const Decimal& quickExcluded);

}  // namespace qrv
