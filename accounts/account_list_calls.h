#pragma once
// What both account lists call: the account form by its exported name, and the account search.

#include <string>

namespace qrv {

// Runs UPDATEGLMASTER on this thread with the request (the account in GLM's buffer) and answers
// its response; RequestCancelled when the form is not part of this program.
int runAccountForm(int request);

// Runs the account search; the chosen account number (its first 12 characters), or "" for none.
std::string searchForAccount();

}  // namespace qrv
