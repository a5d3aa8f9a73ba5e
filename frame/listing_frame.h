#pragma once
// The page header and footer every listing of a report run shares, on letter paper:
//
//   header  ?ReportRunDate (d1)          ?COMPANYNAME           ?ReportRunTime (t3)
//                                         ?Title
//           the report's column headings in the band "Header" at kListingHeadingsY, a rule under them
//   footer  "Page:" ?ReportPageNo, the limit lines ?LIMIT1 .. ?LIMIT12, ?REPORTFOOTERMESSAGE
//
// The detail area lies between them and shrinks as the footer grows with its limit lines.

#include <string>
#include <vector>

#include "runtime/values/date.h"
#include "runtime/reports/report.h"

namespace qrv {

inline constexpr int kListingLeft = 250;
inline constexpr int kListingWidth = 8000;
inline constexpr int kListingHeadingsY = 520;  // in the header band
inline constexpr int kListingLineHeight = 150;
inline constexpr size_t kListingLimitLines = 12;
inline const ReportFont kListingFont{.face = "Arial", .size = 7};

// Adds the bands "Header" and "Footer" and sets the detail area, with the run's date and time.
void addListingFrame(Report& report, const std::string& title, Date runDate, Time runTime);

// Shows the limit lines (the first twelve) in the footer, down each of its columns
// (setListingLimitColumns) in turn, and fits the detail area above it.
void setListingLimitLines(Report& report, const std::vector<std::string>& lines);

// Sets the limit lines out in columns starting at `columnsAt`, the lines of each column as wide as
// the gap to the next; call it while laying the report out, before the page may be turned.
void setListingLimitColumns(Report& report, const std::vector<int>& columnsAt);

// Makes room for `extra` thousandths of an inch of the report's own header lines between the title
// and the headings row: the headings (those at or below kListingHeadingsY) and the rule move down,
// and the detail area starts lower. Call it once the headings are added.
void growListingHeader(Report& report, int extra);

// A heading of the header band's headings row.
void addListingHeading(Report& report, std::string name, std::string text, int x, int width,
                       TextAlign align = TextAlign::Left);

}  // namespace qrv
