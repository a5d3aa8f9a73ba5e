#pragma once
// The chart-of-accounts list (BROWSEGLMASTER), also the account lookup of the whole module.
//
// In: GLOBALREQUEST (SelectRecord: pick an account; ViewRecord: the update buttons do nothing);
// REPORTFILTER, a filter word (account_list_filter.h) left immediately before the call; for a pick,
// GLM:AccountNumber holds the account to start on (the list opens highlighting it, or the first
// account at or after it in the full list).
// Out: GLOBALRESPONSE 1 with the chosen account in GLM's buffer (or "Close" of the plain list), 2
// otherwise. REPORTFILTER is blank afterwards, whichever way the window closed.
// The show-active and show-inactive switches persist in "GLAccounts" of "\Quorvel.ini", written
// only by "Close".

#include <cstdint>

namespace qrv {

void BrowseGLMaster();

// The two switches as "GLAccounts" holds them, and back: blank means both on.
struct AccountListSwitches {
    uint8_t showActive = 1, showInactive = 1;
};
AccountListSwitches readAccountListSwitches();
void writeAccountListSwitches(AccountListSwitches s);

}  // namespace qrv
