/*
 * Formats the amount without its sign and puts the minus before the dollar sign, then cuts the
 * text to the width limit.
 */
#include "suite/services/edit_currency.h"

#include "runtime/values/picture.h"
#include "runtime/values/text.h"

namespace qrv {

std::string EDITCURRENCY(const Decimal& amount, std::string_view /*what*/, std::string_view /*extra*/) {
    const std::string figure = clip(leftJustify(formatPicture(amount.abs(), "@n$31.2")));
    return cutToChars((amount.isNegative() ? "-" : "") + figure, kCurrencyTextWidth);
}

}  // namespace qrv
