#pragma once
// LIMITPRINTNOTES: prints the notes of the entity in JOBFIELD / REPORTFILTER (suite/services/notes_entity.h)
// to the print preview: the notes tagged in TAGQUE2 (by NOTE:RECORDID) when any of the entity's
// are tagged, else all of them, in key order.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "suite/records/notes.h"

namespace qrv {

// The entity's notes to print, given the tagged record identifiers.
std::vector<NOTESRecord> notesToPrint(const std::string& code, const std::string& key,
                                      const std::set<uint32_t>& tagged);

void LimitPrintNotes();

}  // namespace qrv
