#pragma once
// The controls the reconciliation reports print their rows with: texts and numbers in the
// listings' font at a column's place, read at print time; and the figures of their text export.

#include <functional>
#include <string>

#include "frame/listing_frame.h"
#include "runtime/reports/report.h"

namespace qrv {

inline constexpr int kReportLine = 160;

ReportControl reportText(std::string name, int from, int to, std::function<Value()> use, bool bold = false);
ReportControl reportNumber(std::string name, int from, int to, std::function<Value()> use, std::string picture);
ReportControl reportCaption(std::string name, int from, int to, std::string text, bool bold = false);

// An amount or total of the reports' text export, left-aligned and clipped: whole however large
// the figure a reconciliation holds.
std::string exportFigure(const Decimal& v);

}  // namespace qrv
