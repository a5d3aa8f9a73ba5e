#pragma once
// One station at a time reconciles an account. The reconciliation's wizard holds the account for
// as long as it is open (an in-use mark on "GLREC" naming the account: runtime/records/in_use_marks.h,
// given up with the object, and by a process that ended in any way); a second station asking for
// it is told who holds it. Finish checks again, inside its own unit of work, that no other
// reconciliation of the account was finished since the wizard opened.

#include <memory>
#include <string_view>

#include "runtime/records/in_use_marks.h"

namespace qrv {

// Holds the account for this station's reconciliation; when another station or window holds it,
// or the hold cannot be written, says so ("Reconciliation In Use") and answers nothing.
std::unique_ptr<InUseMark> holdAccountForReconciliation(std::string_view account);

// How many reconciliations of the account are finished.
int finishedReconciliations(std::string_view account);

}  // namespace qrv
