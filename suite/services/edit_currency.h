#pragma once
// EDITCURRENCY: an amount as currency text for audit rows and messages: "$1,234.56", "-$50.00",
// at most 32 characters. The caller names what the amount is ("Amount") and may add a text; neither
// changes the figure, which is all the ledger's callers take from it.

#include <string>
#include <string_view>

#include "runtime/values/decimal.h"

namespace qrv {

inline constexpr size_t kCurrencyTextWidth = 32;

std::string EDITCURRENCY(const Decimal& amount, std::string_view what = "Amount", std::string_view extra = {});

}  // namespace qrv
