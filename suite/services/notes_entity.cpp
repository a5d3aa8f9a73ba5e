/*
 * Splits a fixed-width text into an entity's key and heading, taking both it and the entity's code
 * from the globals when asked.
 */
#include "suite/services/notes_entity.h"

#include "suite/services/call_globals.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

std::string trimLeft(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

}  // namespace

NotesEntity parseNotesEntity(std::string_view code, std::string_view keyAndHeading) {
    NotesEntity e;
    e.code = trimLeft(clip(code));
    const std::string text = clip(keyAndHeading);
    // Clipped text no longer than the key's width is all key, and the heading stays empty.
    if (text.size() <= kNotesKeyWidth) {
        e.key = trimLeft(text);
        return e;
    }
    // The cut goes by position alone, so blanks padding the key are removed afterwards.
    e.key = trimLeft(clip(std::string_view(text).substr(0, kNotesKeyWidth)));
    e.heading = trimLeft(std::string_view(text).substr(kNotesKeyWidth));
    return e;
}

NotesEntity notesEntityFromGlobals() { return parseNotesEntity(JOBFIELD.get().str(), REPORTFILTER.get().str()); }

}  // namespace qrv
