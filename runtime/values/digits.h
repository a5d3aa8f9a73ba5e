#pragma once
// Digit tests of typed numbers (accounts, bank routing, ACH): only the ASCII digits '0' to '9' count.

#include <string>
#include <string_view>

namespace qrv {

// True for the digits '0' to '9'.
bool isDigit(char c);
// True when the text is not empty and every character is a digit '0' to '9'.
bool isAllDigits(std::string_view s);
// The digits of the text in their order, every other character dropped.
std::string digitsOf(std::string_view s);

}  // namespace qrv
