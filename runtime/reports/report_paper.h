#pragma once
// Paper sizes by the printer's paper codes: the one table, in points with the paper's name, and
// the sizes reports lay their pages out on, in thousandths of an inch (portrait).

#include <optional>

namespace qrv {

struct PaperSize {
    int code;
    double width, height;  // points
    const char* name;
};

// The row of a paper code 1 to 41; none for any other code.
std::optional<PaperSize> paperSize(int code);

struct ReportPaperSize {
    int width = 0;
    int height = 0;
};

inline constexpr int kPaperLetter = 1;
inline constexpr int kPaperLegal = 5;
inline constexpr int kPaperA4 = 9;

// The size of a paper reports can be printed on, rounded to thousandths of an inch; false for a
// code the engine has no size for.
bool reportPaperSize(int paperCode, ReportPaperSize& out);

}  // namespace qrv
