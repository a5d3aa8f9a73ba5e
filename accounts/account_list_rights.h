#pragma once
// The right to change the chart of accounts from the account lists: the signed-in user's
// USERFILE flag MayChangeAccounts, and the refusal shown without it.

namespace qrv {

// Reads the signed-in user's record. When it cannot be read, says so (the file's error text
// followed by " Getting User Record") and answers false: an unknown user changes nothing.
bool userMayChangeAccounts();

// Beeps and shows "Access Denied".
void refuseAccountChange();

}  // namespace qrv
