/*
 * Converts custom paper sizes to points, 72 to the inch, and turns numeric font names into names
 * from a fixed table.
 */
#include "pdf/paper_sizes.h"

#include <cmath>
#include <cstdlib>

#include "pdf/text_fields.h"

namespace qrv {
namespace {

const char* const kStandardFonts[] = {
    "Courier New Bold",     "Courier New Italic",     "Courier New Bold Italic",     "Helvetica",
    "Helvetica Bold",       "Helvetica Italic",       "Helvetica Bold Italic",       "Times New Roman",
    "Times New Roman Bold", "Times New Roman Italic", "Times New Roman Bold Italic", "Symbol",
    "Zapf Dingbats"};

// The runtime's text-to-number reading: a number, with its sign and decimals, between blanks;
// anything else is 0.
double numberOf(const std::string& text) {
    const std::string t(trimBlanks(text));
    if (t.empty()) return 0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The whole text must be consumed, so "12pt" counts as 0, as does a value that overflows to
    // infinity.
    return end != nullptr && *end == '\0' && std::isfinite(v) ? v : 0;
}

}  // namespace

std::optional<double> toPoints(double value, long units) {
    switch (units) {
        // 8500 thousandths of an inch give 612 points.
        case kUnitsThousandthsInch: return value * 72 / 1000;
        case kUnitsMillimetres: return value * 72 / 25.4;
        case kUnitsPoints: return value;
        default: return std::nullopt;
    }
}

std::string standardFontName(const std::string& name) {
    const double n = numberOf(name);
    if (n == 0) return name;
    for (int i = 1; i <= 13; ++i)
        if (n == i) return kStandardFonts[i - 1];
    return "Arial";
}

}  // namespace qrv
