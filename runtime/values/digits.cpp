/*
 * Works by plain comparison with '0' and '9', so the locale has no say and signed characters are
 * harmless.
 */
#include "runtime/values/digits.h"

#include <algorithm>

namespace qrv {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isAllDigits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), isDigit); }

std::string digitsOf(std::string_view s) {
    std::string out;
    std::copy_if(s.begin(), s.end(), std::back_inserter(out), isDigit);
    return out;
}

}  // namespace qrv
