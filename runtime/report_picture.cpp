/*
 * Turns a value into report text by the letter after the picture's "@": s cuts, n formats a
 * number, and everything else shows the plain value.
 */
#include "runtime/report_picture.h"

#include <cctype>
#include <cstdlib>

#include "runtime/field_types.h"

namespace qrv {

namespace {

// Stand-in for the runtime's picture formatter: strings cut to their width; numbers with the
// picture's decimals, thousands separators (none after "_"), "-" sign and blank-when-zero.
std::string formatNumber(const Value& value, std::string_view pic) {
    Decimal d = valueToDecimal(value);
    bool blankWhenZero = !pic.empty() && (pic.back() == 'b' || pic.back() == 'B');
    // Tests the value before rounding, so 0.004 with two decimals still prints 0.00.
    if (blankWhenZero && d.isZero()) return "";
    int decimals = 0;
    // atoi stops at the first non-digit, so "10.2b" gives 2 decimals.
    if (auto dot = pic.find('.'); dot != std::string_view::npos) decimals = std::atoi(std::string(pic.substr(dot + 1)).c_str());
    bool grouped = pic.find('_') == std::string_view::npos;
    std::string digits = d.abs().toString(decimals);
    std::string whole = digits.substr(0, digits.find('.'));
    std::string frac = digits.size() > whole.size() ? digits.substr(whole.size()) : "";
    // Works from the right so earlier positions stay valid: 1234567 becomes 1234,567, then
    // 1,234,567.
    if (grouped)
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<size_t>(i), ",");
    // A negative value that rounds to zero loses its sign: -0.004 with two decimals shows 0.00.
    return (d.isNegative() && !d.rounded(decimals).isZero() ? "-" : "") + whole + frac;
}

}  // namespace

std::string formatForReport(const Value& value, std::string_view picture) {
    if (picture.size() < 2 || picture[0] != '@') return valueToString(value);
    char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(picture[1])));
    if (kind == 's') return cutToChars(valueToString(value), static_cast<size_t>(std::atoi(std::string(picture.substr(2)).c_str())));
    if (kind == 'n') return formatNumber(value, picture.substr(2));
    return valueToString(value);
}

}  // namespace qrv
