#include "batches/notes_window.h"

#include "runtime/text.h"
#include "suite/globals.h"
#include "suite/notes_entity.h"
#include "suite/notes_procedures.h"

namespace qrv {

void showNotes(std::string_view entity, std::string_view key, std::string_view heading) {
    JOBFIELD.set(Str<10>(entity));
    REPORTFILTER.set(Str<3000>(padTo(key, kNotesKeyWidth) + std::string(heading)));
    BrowseNote();
}

}  // namespace qrv
