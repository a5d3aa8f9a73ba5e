#pragma once
// The window procedures and reports of the bank reconciliation. Each reads its request from
// GLOBALREQUEST and answers in GLOBALRESPONSE; the exported ones are registered under their names.
//
//   SetMarkRange (SETMARKRANGE): asks for a range of check numbers to mark (reconciliationWork()'s
//     rangeStart, rangeEnd, rangeAccepted).
//   UnbalancedBankRecWarning (UNBALANCEDBANKRECWARNING): the computer balances differ; the letter O
//     asks for the override (overrideBalance).
//   UpdateGLRec: the reconciliation wizard, adding a reconciliation of the account in the GLM buffer
//     (insert request) or resuming the one in the GLR buffer (change request).
//   DisplayUnreconciled (DISPLAYUNRECONCILED): the missing list; makes the adjusting entry of the
//     tagged entries (missingAction 1) or asks to remove them (missingAction 2). Reads GLR's account
//     and edits GLM's offset account.
//   BrowseGLRec (BROWSEGLREC): the reconcilable accounts with their last reconciliation.
//   BrowsePrior (BROWSEPRIOR): the finished reconciliations of the account in GLM, newest first.
//   UpdatePrior (UPDATEPRIOR): one finished reconciliation (GLR, its account in GLM), read only.
//   PrintAutoGLMissing (PRINTAUTOGLMISSING): the missing list.
//   PrintGLOutstanding (PRINTGLOUTSTANDING): the outstanding lines of the reconciliation in GLR
//     (DECIMALVARIABLE 0: in progress, from the marking list; else finished, from its view).
//   PrintRecAnalysis (PRINTRECANALYSIS): the analysis of the reconciliation in GLR.
//   ViewTransInfo (VIEWTRANSINFO): the source documents of the posted line in GLT.

namespace qrv {

void SetMarkRange();
void UnbalancedBankRecWarning();
void UpdateGLRec();
void DisplayUnreconciled();
void BrowseGLRec();
void BrowsePrior();
void UpdatePrior();
void PrintAutoGLMissing();
void PrintGLOutstanding();
void PrintRecAnalysis();
void ViewTransInfo();

}  // namespace qrv
