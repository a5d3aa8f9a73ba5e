#pragma once
// The PDF writer's paper units (the paper table itself is the runtime's, runtime/reports/report_paper.h)
// and the standard PDF font names selected by number.

#include <optional>
#include <string>

#include "runtime/reports/report_paper.h"

namespace qrv {

constexpr int kPaperCustom = 256;
constexpr long kUnitsThousandthsInch = 31773, kUnitsMillimetres = 31772, kUnitsPoints = 31774;

// A custom size in the given units, in points; none for unknown units.
std::optional<double> toPoints(double value, long units);

// A font name that is a number 1 to 13 becomes that standard font's name, any other non-zero
// number "Arial"; a name that is not a number (or 0) stays as it is.
std::string standardFontName(const std::string& name);

}  // namespace qrv
