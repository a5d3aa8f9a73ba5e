#pragma once
// The passwords an installation keeps in its control file: the system password (CONTROL's one
// record; it opens the beginning balances) and each user's sign-in password (USERFILE). Both are
// stored only as salted hashes (suite/services/password_hash.h); whoever may write the installation's
// folder may set them, which is how a lost password is replaced.

#include <string>
#include <string_view>

#include "host/installation/installation_folders.h"

namespace qrv {

// Stores the system password's hash in the control record, adding the record when there is none.
// std::invalid_argument for a blank password; std::runtime_error when the record cannot be written.
void storeSystemPassword(const std::string& controlFolder, std::string_view password);

// Stores a new password for the user; false (nothing changes) when the installation has no such
// user. std::invalid_argument for a blank password; std::runtime_error when the record cannot be
// written.
bool storeUserPassword(const std::string& controlFolder, std::string_view userId, std::string_view password);

}  // namespace qrv
