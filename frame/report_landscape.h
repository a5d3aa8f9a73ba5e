#pragma once
// Turns a report laid out for portrait paper to landscape: the page turns, its detail area grows
// 2,500 wide and shrinks 2,500 high, the page footer moves up 2,500, and every band and control is
// spread across the wider page: its horizontal position times the factor, and its width too when
// it is wider than 10 (a rule keeps its width). The page header band keeps its own position unless
// `spreadHeader` asks for it to be spread like the rest.

#include "runtime/reports/report.h"

namespace qrv {

void turnToLandscape(Report& report, double factor, bool spreadHeader = false);

}  // namespace qrv
