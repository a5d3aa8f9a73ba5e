#pragma once
// Paper sizes of reports by the printer's paper codes, in thousandths of an inch (portrait).

namespace qrv {

struct ReportPaperSize {
    int width = 0;
    int height = 0;
};

inline constexpr int kPaperLetter = 1;
inline constexpr int kPaperLegal = 5;
inline constexpr int kPaperA4 = 9;

// False for a code the engine has no size for.
bool reportPaperSize(int paperCode, ReportPaperSize& out);

}  // namespace qrv
