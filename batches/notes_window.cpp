/*
 * Opens the notes window through shared globals: JOBFIELD and REPORTFILTER must both be set before
 * BrowseNote() runs.
 */
#include "batches/notes_window.h"

#include "runtime/values/text.h"
#include "suite/services/call_globals.h"
#include "suite/services/notes_entity.h"
#include "suite/services/notes_procedures.h"

namespace qrv {

void showNotes(std::string_view entity, std::string_view key, std::string_view heading) {
    JOBFIELD.set(Str<10>(entity));
    // Padding the key puts the heading at a fixed position.
    REPORTFILTER.set(Str<3000>(padTo(key, kNotesKeyWidth) + std::string(heading)));
    BrowseNote();
}

}  // namespace qrv
