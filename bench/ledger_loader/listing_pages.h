#pragma once
// A listing's pages as the report engine prints them, for the benchmarks that weigh what becomes of
// pages: 60 lines a page of ledger lines under a bold title, the page number below.

#include <string>

#include "runtime/reports/report.h"

namespace qrvbench {

inline constexpr int kListingLinesPerPage = 60;

// The text of the listing's line `n`.
std::string listingLine(int n);

// Prints `pages` pages of the listing through `rpt` into page files "a1.wmf", "a2.wmf", ... in
// `folder` (rpt.pageFiles()).
void printListing(qrv::Report& rpt, const std::string& folder, int pages);

}  // namespace qrvbench
