#pragma once
// A saved set as the cash disbursements journal and the check register read it: its account range
// is its checking account alone, so its footer names that account. The stored set is not changed.

#include "suite/records/limits.h"

namespace qrv {

inline void limitToCheckingAccount(GLLIMITSRecord& set) {
    set.SELECTEDACCOUNTS = 1;
    set.AccountTo = set.AccountFrom.str();
}

}  // namespace qrv
