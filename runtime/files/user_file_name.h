#pragma once
// Where a file name a user types lies. A name that starts at the root stands as typed; any other —
// a bare name, or a path inside the installation as the file dialog shows it ("bank/checking.ofx")
// — lies in the installation's folder for the user's files, the folder the file dialog browses,
// never in the program's working folder. The host names that folder when it starts; until then
// (a test or benchmark without an installation) a typed name stands as typed.

#include <filesystem>
#include <string>
#include <string_view>

namespace qrv {

void setUserFilesFolder(std::filesystem::path folder);
std::filesystem::path userFilesFolder();

// The file a typed name means; "" stays "".
std::string userFilePath(std::string_view typed);

}  // namespace qrv
