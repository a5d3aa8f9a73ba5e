#include "ledger/pre_posting_backup.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>
#include <vector>

#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/records/read_snapshot.h"
#include "runtime/values/date.h"

namespace qrv {

namespace {

std::string stampOfNow() {
    const YMD d = splitDate(today());
    const HMS t = splitTime(now());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d%02d%02d", d.year, d.month, d.day, t.hours, t.minutes,
                  t.seconds);
    return stamp;
}

// A copy is written under a name no backup has ("<stamp> writing <pid>") and renamed to its stamp
// only once it is complete and checked: a copy cut off by a kill is never taken for a backup.
constexpr const char* kWritingMark = " writing ";

// A backup's own name: "yyyy-mm-dd hhmmss", with " n" after it when that second was taken.
bool isBackupName(const std::string& name) {
    static constexpr const char* kShape = "dddd-dd-dd dddddd";
    const size_t stampLength = std::char_traits<char>::length(kShape);
    if (name.size() < stampLength) return false;
    for (size_t i = 0; i < stampLength; ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
        if (kShape[i] == 'd' ? !digit : name[i] != kShape[i]) return false;
    }
    if (name.size() == stampLength) return true;
    if (name[stampLength] != ' ' || name.size() == stampLength + 1) return false;
    return std::all_of(name.begin() + long(stampLength) + 1, name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// A folder name not yet taken: the stamp, else the stamp with " 2", " 3", ...
std::filesystem::path freshFolder(const std::filesystem::path& backupsFolder) {
    const std::string stamp = stampOfNow();
    std::filesystem::path folder = backupsFolder / stamp;
    for (int n = 2; std::filesystem::exists(folder); ++n) folder = backupsFolder / (stamp + " " + std::to_string(n));
    return folder;
}

// Runs a statement on a connection of its own: `value` is the first column of its first row.
Result firstValue(sqlite3* db, const char* sql, std::string& value) {
    sqlite3_stmt* stmt = nullptr;
    value.clear();
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return Result::failed(sqlite3_errmsg(db));
    Result read;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(stmt, 0)) value = reinterpret_cast<const char*>(text);
    } else if (rc != SQLITE_DONE) {
        read = Result::failed(sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    return read;
}

constexpr const char* kTableCountSql = "SELECT count(*) FROM sqlite_schema WHERE type = 'table'";

// Copies the source into the target in one read transaction of the source, and counts the source's
// tables in that same transaction: the copy and the count are one snapshot, whatever other
// stations write or create meanwhile.
Result copySnapshot(sqlite3* source, sqlite3* target, std::string& tables) {
    const ReadSnapshot reading(source);
    if (sqlite3_get_autocommit(source) != 0) return Result::failed(sqlite3_errmsg(source));  // no state held
    Result copied = firstValue(source, kTableCountSql, tables);
    if (copied.failed()) return copied;
    sqlite3_backup* copy = sqlite3_backup_init(target, "main", source, "main");
    if (!copy) return Result::failed(sqlite3_errmsg(target));
    // A backup's own failure (a full disk, a busy file) is told by its result code: the target's
    // last error may still say "not an error".
    if (const int rc = sqlite3_backup_step(copy, -1); rc != SQLITE_DONE) copied = Result::failed(sqlite3_errstr(rc));
    if (const int rc = sqlite3_backup_finish(copy); rc != SQLITE_OK && copied.ok())
        copied = Result::failed(sqlite3_errstr(rc));
    return copied;
}

// The copy passes SQLite's integrity check and holds `tables` tables.
Result checkCopy(sqlite3* target, const std::string& tables) {
    std::string value;
    if (Result read = firstValue(target, "PRAGMA integrity_check", value); read.failed()) return read;
    if (value != "ok") return Result::failed("the copy fails its check: " + value);
    if (Result read = firstValue(target, kTableCountSql, value); read.failed()) return read;
    if (value != tables) return Result::failed("the copy does not hold every table of the company");
    return {};
}

// The copy is written to disk whole (SQLite syncs the file at the backup's commit), passes SQLite's
// integrity check and holds as many tables as the company database held when it was copied.
Result copyCompanyDatabaseTo(const std::filesystem::path& file) {
    sqlite3* target = nullptr;
    if (sqlite3_open(file.string().c_str(), &target) != SQLITE_OK) {
        Result opened = Result::failed(sqlite3_errmsg(target));
        sqlite3_close(target);
        return opened;
    }
    sqlite3* source = Database::forStore(Store::Company).handle();
    sqlite3_exec(target, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    std::string tables;
    Result copied = copySnapshot(source, target, tables);
    if (copied.ok()) copied = checkCopy(target, tables);
    sqlite3_close(target);
    return copied;
}

// The folder's entry itself reaches the disk, so that a rename made before a power failure stays.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Copies cut off by a process that was killed. Backups are made under the posting lock, one at a
// time per company, so any folder still being written is such a leftover.
void removeUnfinishedCopies(const std::filesystem::path& backupsFolder) {
    std::error_code ec;
    std::vector<std::filesystem::path> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(backupsFolder, ec))
        if (entry.is_directory() && entry.path().filename().string().find(kWritingMark) != std::string::npos)
            leftovers.push_back(entry.path());
    for (const auto& folder : leftovers) std::filesystem::remove_all(folder, ec);
}

// Only complete backups count: folders named as a backup that hold the company database.
void removeAllButNewest(const std::filesystem::path& backupsFolder, int keep) {
    std::vector<std::filesystem::path> folders;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(backupsFolder, ec))
        if (entry.is_directory() && isBackupName(entry.path().filename().string()) &&
            std::filesystem::is_regular_file(entry.path() / kCompanyDatabaseName, ec))
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());  // the names sort by date and time
    for (size_t i = 0; i + static_cast<size_t>(std::max(keep, 1)) < folders.size(); ++i)
        std::filesystem::remove_all(folders[i], ec);
}

}  // namespace

Result prePostBackup(const std::filesystem::path& backupsFolder, int keep, std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(backupsFolder, ec);
    removeUnfinishedCopies(backupsFolder);
    const std::filesystem::path named = freshFolder(backupsFolder);
    const std::filesystem::path writing = named.string() + kWritingMark + std::to_string(::getpid());
    std::filesystem::create_directories(writing, ec);
    if (ec) return Result::failed("The backup folder " + writing.string() + " could not be made: " + ec.message());
    Result copied;
    try {
        copied = copyCompanyDatabaseTo(writing / kCompanyDatabaseName);
    } catch (const DatabaseError& e) { copied = Result::failed(e.what()); }
    if (copied.ok()) {
        std::filesystem::rename(writing, named, ec);
        if (ec) copied = Result::failed("the finished copy could not be named " + named.string() + ": " + ec.message());
    }
    if (copied.failed()) {
        std::filesystem::remove_all(writing, ec);
        return Result::failed("The company could not be backed up: " + copied.message());
    }
    syncFolder(backupsFolder);
    folder = named;
    removeAllButNewest(backupsFolder, keep);
    return {};
}

}  // namespace qrv
