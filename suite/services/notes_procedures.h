#pragma once
// The notes of any record, kept in NOTES by entity code and key (suite/services/notes_entity.h). Each is
// registered under its exported name; the module's windows call them directly:
//   BROWSENOTE   — the notes list of the entity in JOBFIELD / REPORTFILTER; Insert, Change and
//                  Delete run UPDATENOTES.
//   UPDATENOTES  — the form of one note (date, heading, note text) by GLOBALREQUEST, on the NOTES
//                  record buffer; GLOBALRESPONSE answers.

namespace qrv {

void BrowseNote();
void UpdateNotes();

}  // namespace qrv
