#pragma once
// Check numbers as the reconciliation compares, sorts and ranges them. They are free text (typed,
// or from a bank's file), so reading one as a number never fails: text that is not all digits
// reads as 0, and a number too large for 64 bits is held at the largest.

#include <cstdint>
#include <string>
#include <string_view>

namespace qrv {

// The check number read as a number: its digits once blanks are trimmed, 0 for blank or other text.
uint64_t checkNumberValue(std::string_view checkNumber);
// The form two check numbers are compared in: left-justified, clipped, prefixed with ten zeros and
// cut to its last ten characters ("123" and "00123" compare equal).
std::string checkNumberKey(std::string_view checkNumber);
// The sort form of the marking list: a suffix of a colon and one character dropped ("1001:2"), then
// a number left-padded with zeros to 15 characters; other text unchanged.
std::string markingSortForm(std::string_view checkNumber);

}  // namespace qrv
