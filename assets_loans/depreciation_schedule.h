#pragma once
// The monthly depreciation of an asset under each method, as the equipment module keeps it in
// GLDEPR: from the month of purchase, one line a month over the asset's life, each with the month's
// depreciation and the value after it by straight line, by the sum of the months' digits and by
// double-rate declining balance. Every method takes the asset from its cost down to its salvage
// value exactly: the last month takes what the roundings left.

#include <vector>

#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace qrv {

struct AssetTerms {
    Decimal cost;
    Decimal salvage;
    int months = 0;  // the depreciation life
    Date purchased;
};

struct MonthlyDepreciation {
    Date month;  // the first day of the month
    Decimal straightLine, straightLineValue;
    Decimal yearsDigits, yearsDigitsValue;
    Decimal decliningBalance, decliningBalanceValue;
};

std::vector<MonthlyDepreciation> depreciationSchedule(const AssetTerms& asset);

}  // namespace qrv
