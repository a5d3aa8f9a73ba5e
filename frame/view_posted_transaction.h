#pragma once
// "View Posted Transaction" (OVVIEWTRANSACTION): the posted ledger line in the GLT buffer, every
// field a user may want to see of it, read-only; Close ends it. Shared by the windows that list
// posted lines (the reversal picker, the bank reconciliation).

namespace qrv {

void OvViewTransaction();

}  // namespace qrv
