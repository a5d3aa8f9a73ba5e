#pragma once
// The "Checking Account" entry of the cash disbursement and check register forms: the account
// (with its "..." lookup, reports/limits/limit_set_form.h) and its name beside it, shown again
// whenever the account changes.

#include <string>

#include "runtime/windows/window.h"

namespace qrv {

// Adds the prompt, the entry (?GLL:AccountFrom, 10 characters shown), the lookup button and the
// name (?AccountName) at (x, y).
void addCheckingAccount(Window& w, const Control& parent, int x, int y);

// Shows the name of the account in GLL:AccountFrom (blank when it is not on file).
void showCheckingAccountName(Window& w);

}  // namespace qrv
