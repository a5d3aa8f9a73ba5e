#pragma once
// The notes of one record as a whole: every NOTES row filed under an entity code and key
// (suite/services/notes_entity.h), read, deleted or copied to another record.
//
// A failed write ends the call with its failure, so the caller's unit of work can roll it back.

#include <string_view>
#include <vector>

#include "runtime/values/result.h"
#include "suite/records/notes.h"

namespace qrv {

// The entity's notes in key order (then record order).
std::vector<NOTESRecord> entityNotes(std::string_view code, std::string_view key);

Result deleteEntityNotes(std::string_view code, std::string_view key);

// Adds a copy of each note under the record `toKey` of `toCode`, with new record numbers.
Result copyNotes(const std::vector<NOTESRecord>& notes, std::string_view toCode, std::string_view toKey);

// Adds the notes back exactly as they were, record numbers included.
Result restoreNotes(const std::vector<NOTESRecord>& notes);

}  // namespace qrv
