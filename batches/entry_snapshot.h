#pragma once
// An entry as a form found it when it opened, with what hangs on it: the entry, its lines whole,
// the notes of the entry and of each line, the statement lines they were made for and the serial
// numbers they name. A form that is cancelled after changing the entry puts it back exactly from
// here, in one unit of work: the lines keep their record numbers, so notes and links elsewhere
// that point at them stay right.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/glrec.h"
#include "data/gltrans.h"
#include "runtime/values/result.h"
#include "suite/records/inventory.h"
#include "suite/records/notes.h"

namespace qrv {

struct EntrySnapshot {
    uint16_t groupId = 0;
    std::optional<GLTRANSGROUPRecord> group;
    std::vector<GLTRANSBRecord> lines;
    std::vector<NOTESRecord> notes;  // the entry's notes and its lines' notes
    std::vector<GLRECDETRecord> statementLines;
    std::vector<INSERIALRecord> serials;
};

EntrySnapshot takeEntrySnapshot(uint16_t groupId);

// Replaces whatever the entry holds now by the snapshot: true when done. A failure is shown and
// changes nothing.
Result restoreEntry(const EntrySnapshot& snapshot);

}  // namespace qrv
