#pragma once
// Before the trial balance prints from its list, each account's statement group (GLM:GroupID) is
// brought up to date: an account that is a member of a line item takes the line item of its first
// membership in member-account order; an account of no line item keeps its group. Only the accounts
// whose group changes are written, one by one, each read again and given the new group inside a unit
// of work of its own (so no other station's change of the account is written over); a write that
// fails is told (" Writing GLMaster") and the pass goes on with the next account. The print goes on
// whatever failed: the report does not read the groups.

#include "runtime/values/result.h"

namespace qrv {

// A failure has been shown to the user when it is returned.
Result updateStatementGroups();

}  // namespace qrv
