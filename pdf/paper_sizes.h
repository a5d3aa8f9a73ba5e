#pragma once
// The paper sizes of the PDF writer (Windows paper codes, sizes in points) and the standard PDF
// font names selected by number.

#include <optional>
#include <string>

namespace qrv {

struct PaperSize {
    int code;
    double width, height;  // points
    const char* name;
};

constexpr int kPaperCustom = 256;
constexpr long kUnitsThousandthsInch = 31773, kUnitsMillimetres = 31772, kUnitsPoints = 31774;

// The row of a paper code 1 to 41; none for any other code.
std::optional<PaperSize> paperSize(int code);
// A custom size in the given units, in points; none for unknown units.
std::optional<double> toPoints(double value, long units);

// A font name that is a number 1 to 13 becomes that standard font's name, any other non-zero
// number "Arial"; a name that is not a number (or 0) stays as it is.
std::string standardFontName(const std::string& name);

}  // namespace qrv
