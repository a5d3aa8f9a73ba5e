#pragma once
// Files a user names for the program to write (a list sent to a text file, ...). None of them may
// be one of the program's own: nothing inside the folders the installation keeps its control
// records and settings in (runtime/files/installation_folder.h; the current control folder always
// counts), no file a ledger database of the installation uses — any company's or the control
// database, wherever the name lies or whatever link leads to it — and none of the files the ledger
// keeps beside a company's database. An existing file is replaced only when the user says so.

#include <cstdint>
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

// The installation's own files as they stand when first asked about: its databases' files (every
// company's and the control database, those in use, and their journals), the files the ledger keeps
// beside a company's database, and the folders kept from its users. Each is worked out once, at its
// first use, for any number of files judged against it: a folder's listing judges every entry against
// one. What changes in the installation afterwards is not seen, so one is made for each check or
// listing. The free functions below each judge one file against the installation as it stands.
class LedgersOwnFiles {
public:
    bool isDatabaseFile(const std::filesystem::path& file) const;  // isLedgerDatabaseFile
    bool isOwnFile(const std::filesystem::path& file) const;  // isLedgersOwnFile
    std::optional<std::string> refuseInput(const std::filesystem::path& file) const;  // refuseInputFile
    std::optional<std::string> refuseOutput(const std::filesystem::path& file) const;  // refuseOutputFile

private:
    struct Company {
        std::filesystem::path folder;  // where it really lies
        std::optional<std::filesystem::path> attachments;  // where its attached files' folder leads
    };
    struct Identity {  // a file whatever its name: its device and number
        uint64_t device;
        uint64_t number;
        bool operator==(const Identity&) const = default;
    };
    // A file as named and where it leads: resolved when it can be, else by its own name.
    struct Judged {
        std::filesystem::path named;
        std::optional<std::filesystem::path> resolved;
        std::filesystem::path real;
    };
    static Judged judged(const std::filesystem::path& file);
    bool isDatabaseFile(const Judged& j) const;
    bool isKeptBesideADatabase(const Judged& j) const;
    const std::vector<Company>& companies() const;
    const std::vector<Identity>& databaseFiles() const;
    const std::vector<std::filesystem::path>& keptFolders() const;  // protectedFolders, resolved

    mutable std::optional<std::vector<Company>> companies_;
    mutable std::optional<std::vector<Identity>> databaseFiles_;
    mutable std::optional<std::vector<std::filesystem::path>> keptFolders_;
};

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
