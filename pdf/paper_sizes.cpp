#include "pdf/paper_sizes.h"

#include <cstdlib>

#include "pdf/text_fields.h"

namespace qrv {
namespace {

const char* const kStandardFonts[] = {
    "Courier New Bold",     "Courier New Italic",     "Courier New Bold Italic",     "Helvetica",
    "Helvetica Bold",       "Helvetica Italic",       "Helvetica Bold Italic",       "Times New Roman",
    "Times New Roman Bold", "Times New Roman Italic", "Times New Roman Bold Italic", "Symbol",
    "Zapf Dingbats"};

// The runtime's text-to-number reading: leading blanks, a sign and digits; anything else is 0.
long numberOf(const std::string& text) {
    const std::string t(trimBlanks(text));
    if (t.empty()) return 0;
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    return end != nullptr && *end == '\0' ? v : 0;
}

}  // namespace

std::optional<double> toPoints(double value, long units) {
    switch (units) {
        case kUnitsThousandthsInch: return value * 72 / 1000;
        case kUnitsMillimetres: return value * 72 / 25.4;
        case kUnitsPoints: return value;
        default: return std::nullopt;
    }
}

std::string standardFontName(const std::string& name) {
    const long n = numberOf(name);
    if (n == 0) return name;
    if (n >= 1 && n <= 13) return kStandardFonts[n - 1];
    return "Arial";
}

}  // namespace qrv
