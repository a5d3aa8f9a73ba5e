#include "batches/notes_window.h"

#include "runtime/text.h"
#include "suite/globals.h"
#include "suite/notes_entity.h"
#include "suite/procedure_registry.h"

namespace qrv {

void showNotes(std::string_view entity, std::string_view key, std::string_view heading) {
    if (!ProcedureRegistry::instance().contains("BROWSENOTE")) return;
    JOBFIELD.set(Str<10>(entity));
    REPORTFILTER.set(Str<3000>(padTo(key, kNotesKeyWidth) + std::string(heading)));
    ProcedureRegistry::instance().call("BROWSENOTE");
}

}  // namespace qrv
