#pragma once
// The budget windows' procedures, registered under their exported names:
//   UpdateGLBudgets (UPDATEGLBUDGETS): the budgets of the account in the GLM buffer, by GLOBALREQUEST.
//   BrowseGLBudgetProofLimits (BROWSEGLBUDGETPROOFLIMITS): the list of budget proof formats.

namespace qrv {

void UpdateGLBudgets();
void BrowseGLBudgetProofLimits();

}  // namespace qrv
