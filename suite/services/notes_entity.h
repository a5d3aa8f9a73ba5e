#pragma once
// The record whose notes a notes window shows, as its caller leaves it: the entity code in
// JOBFIELD ("GLMaster", "GLFiscal", "GLTransB" ...) and the record's key in REPORTFILTER. A caller
// may follow the key with a heading for the window: the key then fills the first 15 characters,
// left-aligned, and the heading starts at the 16th ("1234           Notes for Unposted GL Transaction").

#include <string>
#include <string_view>

namespace qrv {

inline constexpr size_t kNotesKeyWidth = 15;

struct NotesEntity {
    std::string code;  // NOTE:FILENAME
    std::string key;  // NOTE:ENTITYID
    std::string heading;  // "" when the caller gave none
};

NotesEntity parseNotesEntity(std::string_view code, std::string_view keyAndHeading);
NotesEntity notesEntityFromGlobals();  // from JOBFIELD and REPORTFILTER

}  // namespace qrv
