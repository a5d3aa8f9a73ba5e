#include "runtime/files/output_file.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "runtime/files/path_within.h"
#include "runtime/files/user_file_name.h"
#include "runtime/records/database.h"
#include "runtime/windows/message_box.h"

namespace qrv {
namespace fs = std::filesystem;

namespace {

std::mutex foldersMu;
std::vector<fs::path> registeredFolders;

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

// The files of the databases in use: another name for one of them (a hard link) is still it.
bool isDatabaseInUse(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;
    for (Store store : {Store::Company, Store::Control})
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::error_code same;
            if (fs::equivalent(file, databasePath(store) + suffix, same)) return true;
        }
    return false;
}

}  // namespace

void setProtectedFolders(std::vector<fs::path> folders) {
    std::lock_guard lk(foldersMu);
    registeredFolders = std::move(folders);
}

std::vector<fs::path> protectedFolders() {
    std::vector<fs::path> out;
    {
        std::lock_guard lk(foldersMu);
        out = registeredFolders;
    }
    for (const std::string& f : {dataFolder(), controlFolder()})
        if (!f.empty()) out.emplace_back(f);
    return out;
}

bool isDatabaseFileName(const std::string& name) {
    const std::string n = lower(name);
    for (const char* db : {kCompanyDatabaseName, kControlDatabaseName})
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            if (n == std::string(db) + suffix) return true;
    return false;
}

bool isLedgerDatabaseFile(const fs::path& file) {
    const fs::path real = realPath(file);
    return isDatabaseFileName(file.filename().string()) || isDatabaseFileName(real.filename().string()) ||
           isDatabaseInUse(real);
}

std::optional<std::string> refuseOutputFile(const fs::path& file) {
    if (isLedgerDatabaseFile(file)) return "belongs to a ledger database";
    const fs::path real = realPath(file);
    for (const fs::path& folder : protectedFolders())
        if (liesWithin(real, folder)) return std::string(kInTheLedgersOwnFolder);
    return std::nullopt;
}

std::optional<std::string> askOutputFile(FileDialog d) {
    d.save = true;
    const std::string title = d.title;
    std::optional<std::string> file = askFile(std::move(d));
    if (!file) return std::nullopt;
    if (const std::optional<std::string> why = refuseUserFile(*file, FileUse::Write)) {
        message(userFileRefusal(userFileShown(*file), *why, FileUse::Write), title, Icon::Exclamation);
        return std::nullopt;
    }
    std::error_code ec;
    if (fs::exists(*file, ec) && message(*file + " already exists.\nDo you want to replace it?", title,
                                         Icon::Exclamation, Button::Yes | Button::No, Button::No) != Button::Yes)
        return std::nullopt;
    return file;
}

}  // namespace qrv
