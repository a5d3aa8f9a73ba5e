#pragma once
// Another procedure's list opened as a picker: with the select request, the caller's request kept.

namespace qrv {

// True when a row was chosen (it stands in that file's record buffer); false when the list was
// closed without a choice or this version does not have it.
bool pickFrom(const char* procedure);

}  // namespace qrv
