#pragma once
// The second account lookup (BROWSEGLMASTERALIAS): the chart of accounts read through the second
// buffer GLM1, so a caller can pick an account while its own account stays in GLM's buffer.
//
// In: GLOBALREQUEST (SelectRecord to pick; ViewRecord: changes do nothing); REPORTFILTER chooses
// only the caption and is left as found. Out: GLOBALRESPONSE 1 with the chosen account in GLM1's
// buffer (or "Close" of the plain list), 2 otherwise. GLM's buffer is never disturbed. When accounts
// were added while it was open, closing it reminds the user to place them on the statements.

namespace qrv {

void BrowseGLMasterAlias();

}  // namespace qrv
