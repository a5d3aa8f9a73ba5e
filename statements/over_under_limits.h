#pragma once
// OverUnderLimits: the window "Over/Under Billings" of a statement print format (the set in the GLL
// buffer): whether over and under billings adjust the statement, and the three line items that
// receive them (under billings an asset line, over billings a liability line, their difference an
// income-statement line), offered from the format's account lines and consolidation items. The
// placement can be changed only when the window opens with the adjustment on. Closing the window,
// by OK or by its close box, puts what it shows into the buffer (the caller saves the set). The
// set's over-billings line item is kept in GLL:CostCodeTo.

namespace qrv {

void OverUnderLimits();

}  // namespace qrv
