#pragma once
// Files a user names for the program to write (a list sent to a text file, ...). None of them may
// be one of the program's own: nothing inside the folders the installation keeps its data, control
// records and settings in (the host names them; the current data and control folders always
// count), and no file a ledger database uses, wherever it lies or whatever link leads to it. An
// existing file is replaced only when the user says so.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/display.h"

namespace qrv {

// The installation's own folders, besides the current data and control folders.
void setProtectedFolders(std::vector<std::filesystem::path> folders);
std::vector<std::filesystem::path> protectedFolders();

// Whether a file name is one a ledger database uses: company.sqlite, control.sqlite and their
// -wal, -shm and -journal files (letter case ignored).
bool isDatabaseFileName(const std::string& name);

// Whether a file is one a ledger database uses: by its name, by the name of the file a link leads
// to, or as another name (a hard link) of a file of the databases in use.
bool isLedgerDatabaseFile(const std::filesystem::path& file);

// The reason a file in one of those folders is refused, as in "The file X <reason>".
inline constexpr std::string_view kInTheLedgersOwnFolder = "lies in a folder the ledger keeps its own files in";

// Why `file` may not be written as output; nothing when it may.
std::optional<std::string> refuseOutputFile(const std::filesystem::path& file);

// Asks for a file to write with the save dialog `d`. A file the program may not write, or the user
// may not name (runtime/files/user_file_name.h), is refused with a message, and an existing file is replaced only when the user answers Yes. Nothing when
// the user cancels or a file is refused.
std::optional<std::string> askOutputFile(FileDialog d);

}  // namespace qrv
