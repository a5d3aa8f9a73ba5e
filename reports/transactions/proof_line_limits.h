#pragma once
// Whether an unposted line passes the limits of a proof-listing set. Its ranges include both bounds
// (an open "To" has none); the cost-type boxes hold whether or not "Select Jobs:" is ticked; the
// journal types are codes written one after another, a line passing whose code occurs among them.

#include "data/gltrans.h"
#include "suite/data/limits.h"

namespace qrv {

bool proofLinePasses(const GLLIMITSRecord& set, const GLTRANSBRecord& line);

}  // namespace qrv
