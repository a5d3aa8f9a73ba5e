#pragma once
// UPDATELIMLIST: the editor of a saved limit set's list of values (the accounts of a set whose
// accounts are chosen "List"). The caller has the set, stored under its identifier, in the GLL
// buffer, JOBFIELD naming the file ("GLLimits") and REPORTFILTER the kind of value
// ("GLAccount"). Each value added or deleted is written at once; the caller's fields stay as they
// were.
//
// Window "Edit List": the list ?List of the values in order, the entry ?Value with the buttons
// ?Add and ?Delete (the highlighted value), and ?Close.

namespace qrv {

void UPDATELIMLIST();

}  // namespace qrv
