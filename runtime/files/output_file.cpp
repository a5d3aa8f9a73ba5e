/*
 * Decides whether a file a user named is one of the ledger's own, and runs the save dialog that
 * depends on such checks. A path is first turned into a Judged value, then tested by name, by
 * device and inode, and by the folder it resolves to. The lists it is tested against are built
 * lazily and cached in LedgersOwnFiles, databaseFiles drawing on companies. The free functions
 * make a fresh object for each call, so they see the installation as it is then.
 */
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

// The empty suffix stands for the database file itself, so one loop covers it and its journals.
constexpr std::array<const char*, 4> kJournalSuffixes = {"", "-wal", "-shm", "-journal"};

// Where a path really leads (every link followed); a path that cannot be followed, which cannot
// be written either, by its own name.
fs::path realPath(const fs::path& p, const std::optional<fs::path>& resolved) {
    // The caller passes its own resolution in, so that judged follows the links only once.
    if (resolved) return *resolved;
    std::error_code ec;
    const fs::path abs = fs::absolute(p, ec);
    return (ec ? p : abs).lexically_normal();
}

fs::path realPath(const fs::path& p) { return realPath(p, resolvedPath(p)); }

std::string lower(std::string s) {
    // Taken as unsigned char because tolower is undefined for negative values, which bytes of
    // non-ASCII names can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

const std::vector<LedgersOwnFiles::Company>& LedgersOwnFiles::companies() const {
    if (companies_) return *companies_;
    companies_.emplace();
    auto add = [this](const fs::path& folder) {
        const fs::path real = realPath(folder);
        // The attachments folder is resolved separately since it may itself be a link; when it
        // cannot be resolved, isKeptBesideADatabase skips that test.
        companies_->push_back({real, resolvedPath(real / kAttachmentsFolderName)});
    };
    // The company in use counts even if it lies outside the installation. If it is also listed
    // below it appears twice, which is harmless because the list is only searched.
    if (const std::string data = dataFolder(); !data.empty()) add(data);
    if (const fs::path home = installationFolder(); !home.empty()) {
        std::error_code ec;
        // With the error code, a companies folder that cannot be opened gives an empty range
        // instead of an exception.
        for (const fs::directory_entry& e : fs::directory_iterator(ownFolder(home, OwnFolder::Companies), ec)) {
            std::error_code typeError;
            // is_directory follows links, so a company folder that is a link is included under its
            // real path.
            if (e.is_directory(typeError)) add(e.path());
        }
    }
    return *companies_;
}

// The files of the installation's databases (every company's and the control database, and those in
// use) and of their journals that are there.
const std::vector<LedgersOwnFiles::Identity>& LedgersOwnFiles::databaseFiles() const {
    if (databaseFiles_) return *databaseFiles_;
    std::vector<fs::path> databases{databasePath(Store::Company), databasePath(Store::Control)};
    for (const Company& company : companies()) databases.push_back(company.folder / kCompanyDatabaseName);
    if (const fs::path home = installationFolder(); !home.empty())
        databases.push_back(ownFolder(home, OwnFolder::Control) / kControlDatabaseName);
    databaseFiles_.emplace();
    for (const fs::path& database : databases)
        for (const char* suffix : kJournalSuffixes) {
            struct stat st {};
            // Files that are not there are skipped. stat follows links, so the identity recorded
            // is that of the file finally reached.
            if (::stat((database.string() + suffix).c_str(), &st) == 0)
                databaseFiles_->push_back({static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)});
        }
    return *databaseFiles_;
}

const std::vector<fs::path>& LedgersOwnFiles::keptFolders() const {
    if (keptFolders_) return *keptFolders_;
    keptFolders_.emplace();
    for (const fs::path& folder : protectedFolders())
        if (std::optional<fs::path> real = resolvedPath(folder)) keptFolders_->push_back(std::move(*real));
    return *keptFolders_;
}

LedgersOwnFiles::Judged LedgersOwnFiles::judged(const fs::path& file) {
    std::optional<fs::path> resolved = resolvedPath(file);
    // Must come before the return, which moves resolved away.
    fs::path real = realPath(file, resolved);
    return {file, std::move(resolved), std::move(real)};
}

// By its name, by the name of the file a link leads to, or as another name of a database's file.
// Only a file of several names can be one by another name.
bool LedgersOwnFiles::isDatabaseFile(const Judged& j) const {
    // The names are tested first because that needs no list of the installation's databases; that
    // list is built only for a regular file with several hard links.
    if (isDatabaseFileName(j.named.filename().string()) || isDatabaseFileName(j.real.filename().string())) return true;
    struct stat st {};
    if (::stat(j.real.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink < 2) return false;
    const Identity id{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    const std::vector<Identity>& files = databaseFiles();
    // For example, report.txt hard-linked to a company's database has a link count of 2 and the
    // same device and inode, so it is found here despite its name.
    return std::find(files.begin(), files.end(), id) != files.end();
}

// A file the ledger keeps in a company's folder beside its database, where the path really leads.
bool LedgersOwnFiles::isKeptBesideADatabase(const Judged& j) const {
    for (const Company& company : companies()) {
        if (j.resolved && company.attachments && liesWithinResolved(*j.resolved, *company.attachments)) return true;
        // Only files directly in the company's folder are compared by name; the attachments test
        // above covers any depth.
        if (j.real.parent_path() != company.folder) continue;
        const std::string name = lower(j.real.filename().string());
        if (name == lower(std::string(kPostingLockFileName))) return true;
        // Both sides are lowered, so EASYAUTOENTRY.TPS-WAL matches the remembered entries' name
        // with "-wal".
        for (const char* suffix : kJournalSuffixes)
            if (name == lower(std::string(kRememberedEntriesFileName)) + suffix) return true;
    }
    return false;
}

bool LedgersOwnFiles::isDatabaseFile(const fs::path& file) const { return isDatabaseFile(judged(file)); }

bool LedgersOwnFiles::isOwnFile(const fs::path& file) const {
    const Judged j = judged(file);
    return isDatabaseFile(j) || isKeptBesideADatabase(j);
}

std::optional<std::string> LedgersOwnFiles::refuseInput(const fs::path& file) const {
    // Narrower than refuseOutput: the files kept beside a database and the protected folders are
    // no reason for refusal here.
    if (isDatabaseFile(file)) return std::string(kOfALedgerDatabase);
    return std::nullopt;
}

std::optional<std::string> LedgersOwnFiles::refuseOutput(const fs::path& file) const {
    const Judged j = judged(file);
    // The most specific reason comes first: control.sqlite in the control folder is reported as a
    // database's file, not as lying in a kept folder.
    if (isDatabaseFile(j)) return std::string(kOfALedgerDatabase);
    if (isKeptBesideADatabase(j)) return std::string(kOneOfTheLedgersOwnFiles);
    if (j.resolved)
        for (const fs::path& folder : keptFolders())
            if (liesWithinResolved(*j.resolved, folder)) return std::string(kInTheLedgersOwnFolder);
    return std::nullopt;
}

std::vector<fs::path> protectedFolders() {
    std::vector<fs::path> out;
    if (const fs::path home = installationFolder(); !home.empty())
        for (const OwnFolderEntry& own : kOwnFolders)
            if (own.keptFromUsers) out.push_back(ownFolder(home, own.folder));
    // Added even without an installation. It may repeat the folder added above, which does no harm
    // to a search.
    if (const std::string control = controlFolder(); !control.empty()) out.emplace_back(control);
    return out;
}

bool isDatabaseFileName(const std::string& name) {
    const std::string n = lower(name);
    // Only the given name is lowered, so the database name constants must be in lower case for
    // this to match.
    for (const char* db : {kCompanyDatabaseName, kControlDatabaseName})
        for (const char* suffix : kJournalSuffixes)
            if (n == std::string(db) + suffix) return true;
    return false;
}

bool isLedgerDatabaseFile(const fs::path& file) { return LedgersOwnFiles().isDatabaseFile(file); }

bool isLedgersOwnFile(const fs::path& file) { return LedgersOwnFiles().isOwnFile(file); }

std::optional<std::string> refuseInputFile(const fs::path& file) { return LedgersOwnFiles().refuseInput(file); }

std::optional<std::string> refuseOutputFile(const fs::path& file) { return LedgersOwnFiles().refuseOutput(file); }

std::optional<HeldFile> askOutputFile(FileDialog d) {
    d.save = true;
    // Copied now because d is moved into askFile, and the messages below still need the title.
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
    // If this lets the folder go, exists() is false, no question is asked, and the result still
    // holds a HeldFile, but one without a folder. Callers must be ready for that as well as for an
    // empty result.
    held.keepOnlyWhereNamed();
    if (held.exists() && message(*file + " already exists.\nDo you want to replace it?", title, Icon::Exclamation,
                                 Button::Yes | Button::No, Button::No) != Button::Yes)
        return std::nullopt;
    return held;
}

}  // namespace qrv
