#pragma once
// The three ways a run of the reconciliation wizard ends, each one unit of work:
//
//   save work for later: the marking list's marks into the ledger lines ('M' marked, 'N' not), the
//     account's statement lines to their saved states, the account's reconciliation settings and
//     the reconciliation record (in progress);
//   finish: the marked lines cleared ('C', each linked to this reconciliation), the unmarked ones
//     'N', the statement lines to their finished states, the account's settings, and the
//     reconciliation stored as completed today with its computer beginning balance — a new
//     reconciliation is added first, so its links name its real number; refused, writing nothing,
//     when the account has more finished reconciliations than when the wizard opened (another
//     station finished one meanwhile);
//   cancel: this run's statement-line states undone; nothing else is written. The program's end
//     ends a run this way, and a run whose process was killed is ended this way by the next run of
//     the account, before it begins: the marks of such a run were never written, so its matched
//     lines must not stand as matched.
//
// A failed write rolls the whole step back, says why, and answers false.

#include <string_view>

#include "bankrec/marking_list.h"
#include "data/glmaster.h"
#include "data/glrec.h"
#include "runtime/values/decimal.h"

namespace qrv {

// The account fields the wizard edits: statement file, automatic reconciliation, next check and the
// offset account of adjusting entries.
void copyReconciliationSettings(const GLMASTERRecord& from, GLMASTERRecord& to);

[[nodiscard]] bool saveReconciliationWork(GLRECRecord& reconciliation, const GLMASTERRecord& account,
                                          const MarkingList& marks);
[[nodiscard]] bool finishReconciliation(GLRECRecord& reconciliation, const GLMASTERRecord& account,
                                        const MarkingList& marks, const Decimal& computerBeginningBalance,
                                        int finishedAtStart);
[[nodiscard]] bool cancelReconciliationRun(const GLRECRecord& reconciliation);
// Ends as cancelled the run that left the account's statement lines in its states (a process
// killed with the wizard open); call it only while holding the account. Answers false after the
// user was told why the lines could not be moved.
[[nodiscard]] bool cancelLeftOverRun(std::string_view account);

}  // namespace qrv
