#pragma once
// The window procedures and reports of the bank reconciliation. Each reads its request from
// GLOBALREQUEST and answers in GLOBALRESPONSE; the exported ones are registered under their names.
//
//   SetMarkRange (SETMARKRANGE): asks for a range of check numbers to mark (reconciliationWork()'s
//     rangeStart, rangeEnd, rangeAccepted).
//   UnbalancedBankRecWarning (UNBALANCEDBANKRECWARNING): the computer balances differ; the letter O
//     asks for the override (overrideBalance).

namespace qrv {

void SetMarkRange();
void UnbalancedBankRecWarning();

}  // namespace qrv
