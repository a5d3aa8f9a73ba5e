#pragma once
// The ABA routing number of a bank account: nine digits whose weighted sum (weights 3, 7, 1 repeated)
// is a multiple of 10. The bank information form checks it whenever the routing entry is accepted.

#include <string_view>

namespace qrv {

enum class RoutingNumberCheck {
    Blank,  // nothing typed: not checked
    Valid,
    NotNineDigits,  // not exactly nine digits once trailing blanks are dropped
    BadChecksum,  // nine digits whose weighted sum is not a multiple of 10
};

RoutingNumberCheck checkAbaRoutingNumber(std::string_view routingNumber);

// 3·d1 + 7·d2 + d3 + 3·d4 + 7·d5 + d6 + 3·d7 + 7·d8 + d9 of nine digits.
int abaWeightedSum(std::string_view nineDigits);

// The message of a failed check ("" for Blank and Valid); every one is shown titled
// kRoutingNumberMessageTitle with the information icon.
std::string_view routingNumberMessage(RoutingNumberCheck check);
inline constexpr std::string_view kRoutingNumberMessageTitle = "Invalid Number";

}  // namespace qrv
