#pragma once
// "Create Reversing Entries" of the journal entry form: the entry being edited becomes the
// reversal of a posted journal. It takes the journal's period, label, date and journal code (from
// the journal's posted entry, else from its first posted line), a description naming the journal,
// an automatically assigned journal number, the check details with the check amount's sign turned
// and the automatic depreciation mark; every posted line of the journal is added to it with its
// side turned, after the lines it already had and numbered from 1. The entry keeps its batch, its
// instant check and adjusting-entry marks and does not take the journal's receipt. One unit of
// work: on a failure nothing is changed and the result says why (a unit that could not begin has
// been refused to the user already).

#include <cstdint>

#include "data/gltrans.h"
#include "ledger/journal_line.h"
#include "runtime/values/result.h"

namespace qrv {

// A posted line turned round, as line `lineNo` of entry `entryId`: what ties it to its posting is
// left out. Used by the reversal of a journal and by the instant check void.
JournalLine reversalOf(const GLTRANSRecord& posted, uint16_t entryId, int lineNo, bool instantCheck);

// The entry as a form holds it, with the user's changes not yet saved: the reversal's lines are
// stored, the entry itself only changed in `entry` (with its totals worked out from all its lines)
// for the form to save with OK; `linesAdded` counts the lines stored. On a failure `entry` is left
// as it was.
Result addReversalOfJournal(uint32_t journalNo, GLTRANSGROUPRecord& entry, int& linesAdded);

// The stored entry `entryId`: the same, with the entry saved too.
Result addReversalOfJournal(uint32_t journalNo, uint16_t entryId, int& linesAdded);

}  // namespace qrv
