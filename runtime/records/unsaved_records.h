#pragma once
// Records stored before the form that makes them has saved them: a new entry is stored when its
// form opens, so that its lines can be typed against it. While it is unsaved a note in the record's
// database names it, the user and the process (runtime/records/number_holds.h: thisHolder); the form drops
// the note in the unit of work that saves the record, or that takes it away.
//
// A note outlives its process: a note whose process has ended names a record left half-made by a
// station that was killed or crashed, which is to be taken away as if it had never been typed (the
// owner of the file's rules does that, and drops the note in the same unit of work). Such a record
// is never to be taken for a finished one. The notes live in the table "qrv_unsaved".
//
//     if (Result r = noteUnsaved(Store::Company, "GLTRANSGROUP", id, user); r.failed()) return r;
//     ... the record is stored, its parts typed; at save, in the saving unit:
//     if (Result r = forgetUnsaved(Store::Company, "GLTRANSGROUP", id); r.failed()) return r;

#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/number_holds.h"
#include "runtime/records/record.h"
#include "runtime/values/result.h"

namespace qrv {

class Database;

// Notes the record as unsaved by this process; written at once (inside the thread's unit of work
// when one is open).
Result noteUnsaved(Store store, std::string_view file, std::string_view record, std::string_view user);
// Drops the record's note, whoever wrote it (nothing when there is none).
Result forgetUnsaved(Store store, std::string_view file, std::string_view record);

// holderRuns false: its station has ended and left it half-made.
using UnsavedRecord = HeldRecord;

// The records of the file noted as unsaved. Throws DatabaseError when the notes cannot be read.
std::vector<UnsavedRecord> unsavedRecords(Store store, std::string_view file);

// Creates the table of notes where it is missing; called when a connection opens. Throws
// DatabaseError when the table cannot be made.
void prepareUnsavedRecords(Database& db);

}  // namespace qrv
