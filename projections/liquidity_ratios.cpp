/*
 * Works out the ratios column by column after turning the liabilities positive, with a zero
 * divisor answered by zero before any division.
 */
#include "projections/liquidity_ratios.h"

namespace qrv {

namespace {

Decimal ratioOf(const Decimal& over, const Decimal& under) {
    if (under.isZero()) return {};
    return Decimal::divide(over, under, 1);
}

}  // namespace

LiquidityRatios liquidityRatios(const std::array<Decimal, 4>& assets, const std::array<Decimal, 4>& liabilities,
                                const Decimal& retentionReceivable, const Decimal& quickExcluded) {
    LiquidityRatios r;
    for (size_t c = 0; c < 4; ++c) {
        r.currentAssets[c] = assets[c];
        r.currentLiabilities[c] = -liabilities[c];
        r.currentRatio[c] = ratioOf(r.currentAssets[c], r.currentLiabilities[c]);
        // The same two deductions come off every column: assets of 120 less 20 and 10, over
        // liabilities of 60, give 1.5.
        r.quickRatio[c] = ratioOf(r.currentAssets[c] - retentionReceivable - quickExcluded, r.currentLiabilities[c]);
        r.workingCapital[c] = r.currentAssets[c] - r.currentLiabilities[c];
    }
    return r;
}

}  // namespace qrv
