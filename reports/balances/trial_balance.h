#pragma once
// PRINTGLTRIALBALANCE: the trial balance of the saved set named in REPORTFILTER, in its summary or
// working layout, by account or by statement format.

namespace qrv {

void PrintGLTrialBalance();

}  // namespace qrv
