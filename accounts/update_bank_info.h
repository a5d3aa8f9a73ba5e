#pragma once
// The bank information form of a cash account (exported as "UPDATEBANKINFO"): adds or changes the
// account's GLBANK record, edits the account's next check and next voucher numbers in GLMASTER's
// buffer (saved with the account by the account form), and previews the ACH header lines.
//
// The caller sets GLOBALREQUEST (insert, change or view), leaves the GLBANK record in its buffer when
// changing, the account in GLMASTER's buffer, JOBFIELD "G" for a ledger account and, when adding,
// the account number in ACCOUNTFIELD; GLOBALRESPONSE answers completed (saved) or cancelled.

#include <functional>
#include <string>

namespace qrv {

void UpdateBankInfo();

// Shows a folder to the user in the desktop's file manager without waiting for it. Tests replace
// it; the default starts "xdg-open" with the folder as its one argument (no shell).
using FolderOpener = std::function<void(const std::string& folder)>;
void setFolderOpener(FolderOpener opener);  // nullptr puts the default back

}  // namespace qrv
