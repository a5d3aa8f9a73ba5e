#pragma once
// Choosing a ledger account in the conversion windows: a typed number is taken when it is blank
// (where blank is allowed) or on file; otherwise the account list opens at it to choose from. A
// choice replaces the number; closing the list leaves the number as typed.

#include <string>

#include "runtime/values/field_types.h"

namespace qrv {

struct AccountChoice {
    bool taken = false;  // on file, blank where allowed, or chosen from the list
    std::string description;  // the account's, when it is on file
};

// The typed number checked (and, when it is not on file, chosen again from the list).
AccountChoice acceptAccount(Str<12>& account, bool blankAllowed);
// The "..." button: the list at once, at the number in the entry.
AccountChoice pickAccount(Str<12>& account);

}  // namespace qrv
