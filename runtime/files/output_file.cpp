#include "runtime/files/output_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "runtime/files/installation_folder.h"
#include "runtime/files/path_within.h"
#include "runtime/files/user_file_name.h"
#include "runtime/records/database.h"
#include "runtime/windows/message_box.h"

namespace qrv {
namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 4> kJournalSuffixes = {"", "-wal", "-shm", "-journal"};

// Where a path really leads (every link followed); a path that cannot be followed, which cannot
// be written either, by its own name.
fs::path realPath(const fs::path& p) {
    std::error_code ec;
    const fs::path abs = fs::absolute(p, ec);
    return resolvedPath(p).value_or((ec ? p : abs).lexically_normal());
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The folders of the installation's companies and the current data folder.
std::vector<fs::path> companyFolders() {
    std::vector<fs::path> out;
    if (const std::string data = dataFolder(); !data.empty()) out.push_back(realPath(data));
    const fs::path home = installationFolder();
    if (home.empty()) return out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(ownFolder(home, OwnFolder::Companies), ec)) {
        std::error_code typeError;
        if (e.is_directory(typeError)) out.push_back(realPath(e.path()));
    }
    return out;
}

// The databases of the installation (every company's and the control database) and those in use.
std::vector<fs::path> installationDatabases() {
    std::vector<fs::path> out{databasePath(Store::Company), databasePath(Store::Control)};
    for (const fs::path& company : companyFolders()) out.push_back(company / kCompanyDatabaseName);
    if (const fs::path home = installationFolder(); !home.empty())
        out.push_back(ownFolder(home, OwnFolder::Control) / kControlDatabaseName);
    return out;
}

// Another name for a file of a database (a hard link) is still it. Only a file of several names can
// be one.
bool isDatabaseByAnotherName(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink < 2) return false;
    for (const fs::path& database : installationDatabases())
        for (const char* suffix : kJournalSuffixes) {
            struct stat db {};
            const std::string name = database.string() + suffix;
            if (::stat(name.c_str(), &db) == 0 && db.st_dev == st.st_dev && db.st_ino == st.st_ino) return true;
        }
    return false;
}

// A file the ledger keeps in a company's folder beside its database, where the path really leads.
bool isKeptBesideADatabase(const fs::path& real) {
    for (const fs::path& company : companyFolders()) {
        if (liesWithin(real, company / kAttachmentsFolderName)) return true;
        if (real.parent_path() != company) continue;
        const std::string name = lower(real.filename().string());
        if (name == lower(std::string(kPostingLockFileName))) return true;
        for (const char* suffix : kJournalSuffixes)
            if (name == lower(std::string(kRememberedEntriesFileName)) + suffix) return true;
    }
    return false;
}

}  // namespace

std::vector<fs::path> protectedFolders() {
    std::vector<fs::path> out;
    if (const fs::path home = installationFolder(); !home.empty())
        for (const OwnFolderEntry& own : kOwnFolders)
            if (own.keptFromUsers) out.push_back(ownFolder(home, own.folder));
    if (const std::string control = controlFolder(); !control.empty()) out.emplace_back(control);
    return out;
}

bool isDatabaseFileName(const std::string& name) {
    const std::string n = lower(name);
    for (const char* db : {kCompanyDatabaseName, kControlDatabaseName})
        for (const char* suffix : kJournalSuffixes)
            if (n == std::string(db) + suffix) return true;
    return false;
}

bool isLedgerDatabaseFile(const fs::path& file) {
    const fs::path real = realPath(file);
    return isDatabaseFileName(file.filename().string()) || isDatabaseFileName(real.filename().string()) ||
           isDatabaseByAnotherName(real);
}

bool isLedgersOwnFile(const fs::path& file) {
    return isLedgerDatabaseFile(file) || isKeptBesideADatabase(realPath(file));
}

std::optional<std::string> refuseInputFile(const fs::path& file) {
    if (isLedgerDatabaseFile(file)) return std::string(kOfALedgerDatabase);
    return std::nullopt;
}

std::optional<std::string> refuseOutputFile(const fs::path& file) {
    if (isLedgerDatabaseFile(file)) return std::string(kOfALedgerDatabase);
    if (isLedgersOwnFile(file)) return std::string(kOneOfTheLedgersOwnFiles);
    const fs::path real = realPath(file);
    for (const fs::path& folder : protectedFolders())
        if (liesWithin(real, folder)) return std::string(kInTheLedgersOwnFolder);
    return std::nullopt;
}

std::optional<HeldFile> askOutputFile(FileDialog d) {
    d.save = true;
    const std::string title = d.title;
    std::optional<std::string> file = askFile(std::move(d));
    if (!file) return std::nullopt;
    // Opened first and checked as opened: a folder that leads elsewhere by the time of the check is
    // not the one held, and nothing is written (the write then fails as a folder that cannot be
    // opened does).
    HeldFile held = HeldFile::of(*file);
    if (const std::optional<std::string> why = refuseUserFile(*file, FileUse::Write)) {
        message(userFileRefusal(userFileShown(*file), *why, FileUse::Write), title, Icon::Exclamation);
        return std::nullopt;
    }
    if (held.folder && !held.folder->is(fs::path(*file).parent_path())) held.folder.reset();
    if (held.exists() && message(*file + " already exists.\nDo you want to replace it?", title, Icon::Exclamation,
                                 Button::Yes | Button::No, Button::No) != Button::Yes)
        return std::nullopt;
    return held;
}

}  // namespace qrv
