/*
 * Looks up the signed-in user's record to decide whether accounts may be changed, and shows the
 * refusal when a caller asks for it.
 */
#include "accounts/account_list_rights.h"

#include <string>

#include "runtime/records/file_manager.h"
#include "runtime/windows/message_box.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"

namespace qrv {

bool userMayChangeAccounts() {
    USERFILERecord user;
    FileManager& f = access(user);
    // The key field must be filled before the fetch by KEYUSERID.
    user.USERID = USERID.get().str();
    bool may = false;
    if (f.tryFetch("KEYUSERID") == 0) may = user.MayChangeAccounts != 0;
    else message(f.errorText() + " Getting User Record");
    releaseAccess(&user);
    return may;
}

void refuseAccountChange() {
    message("Your user access level is insufficient to make changes to the Chart of Accounts.", "Access Denied",
            Icon::Exclamation, Button::Ok, 0, true);
}

}  // namespace qrv
