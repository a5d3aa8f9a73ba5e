#pragma once
// The footer lines of a report that describe its saved limit set, one criterion a line, in the
// words of the set's form: "Fiscal Periods: 3 to 5", "Fiscal Period: 3", "Transaction Dates:
// 1/1/2024 and later", "Accounts: up to 1999", "Accounts: 3 listed: 1000, 1010, 1020", "Cost
// Types: Labor, Material", "No Jobs", "Adjusting Entries Only". Only the criteria the set's report
// family selects by, and only those switched on, give a line; print options give none.

#include <string>
#include <vector>

#include "suite/records/limits.h"

namespace qrv {

inline constexpr size_t kLimitFooterWidth = 100;  // characters of a footer line

std::vector<std::string> limitFooterLines(const GLLIMITSRecord& set);

// The shared procedure as reports call it: RPTLIMITQ holds one row naming the record whose
// buffer holds the set ("GLLimits": this thread's GLL); afterwards RPTLIMITQ holds the lines. The
// queue stays locked throughout, so another thread's footer never mixes in.
void BUILDLIMITFOOTER();

}  // namespace qrv
