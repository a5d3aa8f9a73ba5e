#pragma once
// The set-up of the spell checker kit: the folder it works from and the name of its settings
// file there. Checking itself belongs to the windows.

#include <string>
#include <string_view>

namespace qrv {

// JSPELL_SETEXEPATH(folder): the folder the spell checker works from.
void JSPELL_SETEXEPATH(std::string_view folder);
// JSPELL_GETINIFILENAME(name): the full name of the checker's settings file in that folder.
std::string JSPELL_GETINIFILENAME(std::string_view name);

std::string jspellExePath();

}  // namespace qrv
