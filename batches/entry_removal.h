#pragma once
// Removing unposted entries and lines with everything that hangs on them: a line's notes, and the
// link of the bank-statement line it was made for (GLRD:BatchLineID back to 0); an entry's notes and
// the receivables receipt it came from (its link fields back to 0). Each call stops at the first write
// that fails and says which; the caller's unit of work then rolls the step back.

#include <cstdint>
#include <string>

#include "runtime/values/result.h"

namespace qrv {

inline constexpr const char* kGroupNotesEntity = "GLTG";
inline constexpr const char* kLineNotesEntity = "GLTransB";

// The key under which a record's notes are filed: its number as left-aligned text.
std::string notesKey(uint32_t recordId);

// Clears GLRD:BatchLineID of the statement line (nothing when the line is 0 or gone).
Result releaseStatementLine(uint32_t statementLineId);
// Clears the journal-entry link fields of the receivables receipt (nothing when 0 or gone).
Result releaseReceipt(uint32_t receiptNumber);

// Deletes the line with that record number, its notes and its statement-line link.
Result removeLine(uint32_t lineRecordId);
// Deletes every line of the group as removeLine does.
Result removeGroupLines(uint16_t groupId);
// Deletes the entry: its lines, its notes, the receipt link (when asked) and the group record.
Result removeEntry(uint16_t groupId, bool releaseItsReceipt);

}  // namespace qrv
