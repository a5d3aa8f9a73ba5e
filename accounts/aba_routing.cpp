/*
 * Sorts a typed routing number into blank, malformed, wrong checksum or valid, and supplies the
 * text for a failed result. The checks run from cheapest to strictest, so the weighted sum is
 * taken here on nine digits only.
 */
#include "accounts/aba_routing.h"

#include "runtime/values/digits.h"
#include "runtime/values/field_types.h"

namespace qrv {

int abaWeightedSum(std::string_view nineDigits) {
    static constexpr int kWeights[9] = {3, 7, 1, 3, 7, 1, 3, 7, 1};
    int sum = 0;
    // Stops early on a shorter view instead of reading past its end.
    for (size_t i = 0; i < 9 && i < nineDigits.size(); ++i) sum += kWeights[i] * (nineDigits[i] - '0');
    return sum;
}

RoutingNumberCheck checkAbaRoutingNumber(std::string_view routingNumber) {
    std::string_view number = clipView(routingNumber);
    if (number.empty()) return RoutingNumberCheck::Blank;
    // Signs, points and inner blanks would pass a plain numeric test but are no digits of a routing number.
    if (number.size() != 9 || !isAllDigits(number)) return RoutingNumberCheck::NotNineDigits;
    // 123456780 sums to 150 and is Valid; 123456789 sums to 159 and is BadChecksum.
    return abaWeightedSum(number) % 10 == 0 ? RoutingNumberCheck::Valid : RoutingNumberCheck::BadChecksum;
}

std::string_view routingNumberMessage(RoutingNumberCheck check) {
    switch (check) {
        case RoutingNumberCheck::NotNineDigits: return "The ABA Routing Number must be 9 numeric digits in length";
        case RoutingNumberCheck::BadChecksum: return "The ABA Routing Number is invalid.";
        case RoutingNumberCheck::Blank:
        case RoutingNumberCheck::Valid: break;
    }
    return "";
}

}  // namespace qrv
