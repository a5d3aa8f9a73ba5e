#pragma once
// A projection's 36 month rows on file (GLPMONTH, read in date order through GLPM:KEYLIMITID) and
// the steps that keep them: building them for a start month, working each month's sales and cost
// of sales out of the sales items, and spreading the projection's cash and collection percentages
// over every month. Each step is one unit of work: a failed write shows the runtime's error text
// and what was being done, and leaves the rows as they were.

#include <cstdint>
#include <vector>

#include "data/glprojection.h"
#include "projections/projection_plan.h"
#include "runtime/values/result.h"

namespace qrv {

std::vector<GLPMONTHRecord> readMonthRows(uint32_t projection);
ProjectionMonth projectionMonthOf(const GLPMONTHRecord& row);

// The start month becomes the 15th of its month. The projection ends with exactly the 36 rows of
// the months from the start, numbered 1 to 36: a row whose month stays in the window keeps its
// percentages and takes its new number, the others are deleted, and a month without a row gets a
// new one (collected 100 % in the following month, nothing in cash). Answers the start as stored.
Result BuildMonths(uint32_t projection, Date startMonth, Date& start);

// Each month's sales and cost of sales from the sales items, and its cash sales by its own cash
// percentage.
Result RecomputeMonthTotals(uint32_t projection);

// The projection's cash percentage into every month, its cash sales worked out again.
Result ApplyCashPercent(uint32_t projection, const Decimal& percentCash);
// The projection's 30, 60 and 90-day percentages into every month.
Result ApplyCollectionPercents(uint32_t projection, int percent30, int percent60, int percent90);

}  // namespace qrv
