#pragma once
// Another procedure's list opened as a picker: with the select request, the caller's request kept.

#include <functional>

namespace qrv {

// True when a row was chosen (it stands in that file's record buffer); false when the list was
// closed without a choice.
bool pickFrom(const std::function<void()>& procedure);
// The same for a list of the suite's other modules, by its exported name; false as well when this
// installation does not have it.
bool pickFrom(const char* exportedName);

}  // namespace qrv
