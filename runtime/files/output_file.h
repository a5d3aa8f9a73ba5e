#pragma once
// Files a user names for the program to write (a list sent to a text file, ...). None of them may
// be one of the program's own: nothing inside the folders the installation keeps its control
// records and settings in (runtime/files/installation_folder.h; the current control folder always
// counts), no file a ledger database of the installation uses — any company's or the control
// database, wherever the name lies or whatever link leads to it — and none of the files the ledger
// keeps beside a company's database. An existing file is replaced only when the user says so.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/held_folder.h"
#include "runtime/windows/display.h"

namespace qrv {

// The folders no file a user names may lie in: the installation's own folders kept from its users,
// and the current control folder.
std::vector<std::filesystem::path> protectedFolders();

// Whether a file name is one a ledger database uses: company.sqlite, control.sqlite and their
// -wal, -shm and -journal files (letter case ignored).
bool isDatabaseFileName(const std::string& name);

// Whether a file is one a ledger database uses: by its name, by the name of the file a link leads
// to, or as another name (a hard link) of a file of any database of the installation (every
// company's and the control database's) or of the databases in use.
bool isLedgerDatabaseFile(const std::filesystem::path& file);

// Whether a file is one of the ledger's own: a database's (isLedgerDatabaseFile) or one the ledger
// keeps in a company's folder beside it (the posting lock, the remembered entries, the attached
// files' stored copies), wherever a link leads.
bool isLedgersOwnFile(const std::filesystem::path& file);

// The reasons a file is refused, as in "The file X <reason>".
inline constexpr std::string_view kInTheLedgersOwnFolder = "lies in a folder the ledger keeps its own files in";
inline constexpr std::string_view kOfALedgerDatabase = "belongs to a ledger database";
inline constexpr std::string_view kOneOfTheLedgersOwnFiles = "is one of the ledger's own files";

// Why `file` may not be read as a file the user named (a database's); nothing when it may.
std::optional<std::string> refuseInputFile(const std::filesystem::path& file);
// Why `file` may not be written as output; nothing when it may.
std::optional<std::string> refuseOutputFile(const std::filesystem::path& file);

// Asks for a file to write with the save dialog `d`. A file the program may not write, or the user
// may not name (runtime/files/user_file_name.h), is refused with a message, and an existing file is
// replaced only when the user answers Yes. The folder of the file is opened before the name is
// checked, and the file is written through it (runtime/files/held_folder.h): nothing done while the
// question waits can send the file elsewhere. Nothing when the user cancels or a file is refused.
std::optional<HeldFile> askOutputFile(FileDialog d);

}  // namespace qrv
