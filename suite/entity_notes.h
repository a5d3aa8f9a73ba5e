#pragma once
// The notes of one record as a whole: every NOTES row filed under an entity code and key
// (suite/notes_entity.h), read, deleted or copied to another record.
//
// The calls answer 0, or the file error code of the write that failed (the thread's lastFileError()
// then says why); a failed write ends the call, so the caller's unit of work can roll it back.

#include <string_view>
#include <vector>

#include "suite/data/notes.h"

namespace qrv {

// The entity's notes in key order (then record order).
std::vector<NOTESRecord> entityNotes(std::string_view code, std::string_view key);

[[nodiscard]] int deleteEntityNotes(std::string_view code, std::string_view key);

// Adds a copy of each note under the record `toKey` of `toCode`, with new record numbers.
[[nodiscard]] int copyNotes(const std::vector<NOTESRecord>& notes, std::string_view toCode, std::string_view toKey);

// Adds the notes back exactly as they were, record numbers included.
[[nodiscard]] int restoreNotes(const std::vector<NOTESRecord>& notes);

}  // namespace qrv
