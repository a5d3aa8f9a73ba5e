#include "ledger/pre_posting_backup.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

#include "runtime/clock.h"
#include "runtime/database.h"
#include "runtime/date.h"

namespace qrv {

namespace {

std::string stampOfNow() {
    const YMD d = splitDate(today());
    const HMS t = splitTime(now());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d%02d%02d", d.year, d.month, d.day, t.hours, t.minutes, t.seconds);
    return stamp;
}

// A folder name not yet taken: the stamp, else the stamp with " 2", " 3", ...
std::filesystem::path freshFolder(const std::filesystem::path& backupsFolder) {
    const std::string stamp = stampOfNow();
    std::filesystem::path folder = backupsFolder / stamp;
    for (int n = 2; std::filesystem::exists(folder); ++n) folder = backupsFolder / (stamp + " " + std::to_string(n));
    return folder;
}

std::string copyCompanyDatabaseTo(const std::filesystem::path& file) {
    sqlite3* target = nullptr;
    if (sqlite3_open(file.string().c_str(), &target) != SQLITE_OK) {
        const std::string error = sqlite3_errmsg(target);
        sqlite3_close(target);
        return error;
    }
    sqlite3_backup* copy = sqlite3_backup_init(target, "main", Database::forStore(Store::Company).handle(), "main");
    std::string error;
    if (!copy) {
        error = sqlite3_errmsg(target);
    } else {
        if (sqlite3_backup_step(copy, -1) != SQLITE_DONE) error = sqlite3_errmsg(target);
        if (sqlite3_backup_finish(copy) != SQLITE_OK && error.empty()) error = sqlite3_errmsg(target);
    }
    sqlite3_close(target);
    return error;
}

void removeAllButNewest(const std::filesystem::path& backupsFolder, int keep) {
    std::vector<std::filesystem::path> folders;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(backupsFolder, ec))
        if (entry.is_directory()) folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());   // the names sort by date and time
    for (size_t i = 0; i + static_cast<size_t>(std::max(keep, 1)) < folders.size(); ++i)
        std::filesystem::remove_all(folders[i], ec);
}

}  // namespace

Result prePostBackup(const std::filesystem::path& backupsFolder, int keep, std::filesystem::path& folder) {
    std::error_code ec;
    folder = freshFolder(backupsFolder);
    std::filesystem::create_directories(folder, ec);
    if (ec) return Result::failed("The backup folder " + folder.string() + " could not be made: " + ec.message());
    std::string error;
    try {
        error = copyCompanyDatabaseTo(folder / kCompanyDatabaseName);
    } catch (const DatabaseError& e) {
        error = e.what();
    }
    if (!error.empty()) {
        std::filesystem::remove_all(folder, ec);
        return Result::failed("The company could not be backed up: " + error);
    }
    removeAllButNewest(backupsFolder, keep);
    return {};
}

}  // namespace qrv
