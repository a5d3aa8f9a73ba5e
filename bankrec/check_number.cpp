/*
 * Reduces a free-text check number to a 64-bit value, a ten-character key or a sortable text; the
 * three functions share no state.
 */
#include "bankrec/check_number.h"

#include <limits>

#include "runtime/values/text.h"

namespace qrv {

namespace {

std::string_view withoutSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool digitsOnly(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

uint64_t checkNumberValue(std::string_view checkNumber) {
    const std::string_view s = withoutSpaces(checkNumber);
    if (!digitsOnly(s)) return 0;
    uint64_t value = 0;
    for (char c : s) {
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, because unsigned overflow would wrap silently. At
        // 1844674407370955161 a next digit of 5 still fits, while 6 returns the largest value.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::numeric_limits<uint64_t>::max();
        value = value * 10 + digit;
    }
    return value;
}

std::string checkNumberKey(std::string_view checkNumber) {
    const std::string padded = "0000000000" + std::string(withoutSpaces(checkNumber));
    return padded.substr(padded.size() - 10);
}

std::string markingSortForm(std::string_view checkNumber) {
    std::string s = clip(checkNumber);
    // The suffix goes before the numeric test: "1001:2" becomes "1001" and then "000000000001001".
    if (s.size() >= 2 && s[s.size() - 2] == ':') s.resize(s.size() - 2);
    if (isNumeric(s) && s.size() < 15) s.insert(0, 15 - s.size(), '0');
    return s.empty() ? clip(checkNumber) : s;
}

}  // namespace qrv
