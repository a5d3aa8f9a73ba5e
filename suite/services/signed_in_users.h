#pragma once
// Who is signed in to which company: the rows of the file of logged-in users (NETUSER). Each row the
// host writes names the process that signed in (NET:Process); a row whose process has ended in any
// way, a kill included, is no sign-in: marks and activities of that user are then not weighed as a
// signed-in user's, and such rows are removed when someone next signs in. A row that names no
// process (written by a program that does not name it) counts as signed in.

#include <string_view>

#include "runtime/values/result.h"

#include "suite/records/installation_files.h"

namespace qrv {

// Whether the row stands for a sign-in that is still going on.
bool signInGoesOn(const NETUSERRecord& row);

// Whether the user is signed in to the company (a row of theirs that goes on).
bool userSignedIn(std::string_view user, std::string_view company);

// How many rows stand for sign-ins that go on.
int signedInCount();

// Removes the rows of processes that have ended, in one unit of work (rows left when it fails count
// for nothing all the same).
Result removeEndedSignIns();

}  // namespace qrv
