#pragma once
// New entries a station left half-typed when its process ended (a kill, a crash, a lost worker): the
// form had stored the entry to type its lines against it, and never saved or cancelled it. Such an
// entry is taken away with its lines and notes, as its form's Cancel would have, before a batch is
// looked at or posted; until then posting refuses it (ledger/entries_in_forms.h).

#include "runtime/values/result.h"

namespace qrv {

// Takes away every entry left unfinished, in one unit of work; an entry someone has opened in a
// form since is left alone. A failure is returned, not shown.
Result removeEntriesLeftUnfinished();

}  // namespace qrv
