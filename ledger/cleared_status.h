#pragma once
// The life cycle of a posted cash line's cleared status under bank reconciliation. Posting writes
// 'N'; saving reconciliation work writes 'M' for a line the user marked and 'N' for one unmarked;
// finishing writes 'C' for a marked line (it is then linked to the reconciliation that cleared it)
// and 'N' for an unmarked one. A blank status (a line posted without one) stays outstanding: it is
// never offered for marking, yet the book balances and the outstanding totals count it. A cleared
// line is never offered again.

#include <optional>

#include "ledger/kinds.h"

namespace qrv {

// Whether the line is offered for marking ('N' or 'M').
bool offeredForMarking(std::optional<ClearedStatus> status);
// Whether the line is outstanding at the bank: anything not cleared, a blank status included.
bool outstandingAtBank(std::optional<ClearedStatus> status);
// The status saving work for later writes, by whether the user has the line marked.
ClearedStatus statusWhenSaved(bool marked);
// The status finishing the reconciliation writes.
ClearedStatus statusWhenFinished(bool marked);

}  // namespace qrv
