#pragma once
// Which unposted lines pass the limits of a proof-listing set. Its ranges include both bounds
// (an open "To" has none); the cost-type boxes hold whether or not "Select Jobs:" is ticked; the
// journal types are codes written one after another, a line passing whose code occurs among them.

#include "data/gltrans.h"
#include "ledger/line_selection.h"
#include "suite/records/limits.h"

namespace qrv {

LineSelection proofLineSelection(const GLLIMITSRecord& set);

// Whether one line passes (a listing of many checks them with one LineCheck of the selection).
bool proofLinePasses(const GLLIMITSRecord& set, const GLTRANSBRecord& line);

}  // namespace qrv
