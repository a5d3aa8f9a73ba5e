#pragma once
// What was outstanding at a finished reconciliation, as of a cut-off date the user may move: the
// account's lines not cleared by that reconciliation or an earlier one (a line cleared by a later
// reconciliation was still outstanding then), dated up to the cut-off (none: no upper bound) and
// not before the line of the first link in the link file (none: no lower bound). The reconciliation numbers grow with time, so
// "earlier" is a lower number.

#include <vector>

#include "bankrec/outstanding_totals.h"
#include "data/glrec.h"

namespace qrv {

// Ordered by check number as text (100 before 12).
std::vector<OutstandingLine> priorOutstanding(const GLRECRecord& reconciliation, Date cutoff);

}  // namespace qrv
