/*
 * Backs up scratch company databases with prePostBackup and checks what ends up in the backups
 * folder after normal runs, a blocked path, a concurrent writer, a full disk and a killed process.
 * A test points the data folder at its company, seeds it and then passes a separate place for the
 * copies. The data folder is shared state: companyContents reads whichever folder was set last, so
 * a test that looks into a copy must set the company's folder again before the next backup. For
 * the kill test the program starts itself again, running only PrePostBackupChild, which learns its
 * folders from two environment variables.
 */
#include "ledger/pre_posting_backup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "support/balance_rule.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/test_child.h"
#include "support/write_faults.h"

namespace {

using namespace qrvtest;
using qrv::makeDate;
using qrv::makeTime;

// A directory_iterator promises no order, so the names are sorted to make lists comparable. Backup
// names start with the date, year first, then the time, so the newest backup sorts last.
std::vector<std::string> foldersIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PrePostBackup, CopiesTheWholeCompanyIntoADatedFolderAndKeepsTheNewestCopies) {
    qrv::test::ScratchFolder company, backups;
    qrv::setDataFolder(company.path().string());
    seedMonthlyPeriods(2024, 12);
    seedAccount("1000", "5000.00");
    seedBatch({1});
    seedEntry({1, 1, makeDate(1, 10, 2024), {{"1000", 'D', "1.00"}, {"1000", 'C', "1.00"}}});
    const auto contents = companyContents();

    // Four backups with two kept. The second run at 14:02:05 finds its name taken and gets the
    // suffix " 2", so the folders made are 140105, 140205, "140205 2" and 140305, and the last two
    // remain.
    for (int minute : {1, 2, 2, 3}) {
        const qrv::ScopedClock clock{makeDate(3, 15, 2024), makeTime(14, minute, 5)};
        std::filesystem::path folder;
        const qrv::Result made = qrv::prePostBackup(backups.path(), 2, folder);
        ASSERT_TRUE(made.ok()) << made.text();
        const std::string copy = (folder / qrv::kCompanyDatabaseName).string();
        EXPECT_EQ(integrityCheck(copy), "ok");
        // companyContents takes no folder, so the copy is made the current data folder to read it
        // through the same code as the original.
        qrv::setDataFolder(folder.string());
        EXPECT_EQ(companyContents(), contents);
        // Without this the next pass would back up the copy instead of the company.
        qrv::setDataFolder(company.path().string());
    }
    EXPECT_EQ(foldersIn(backups.path()), (std::vector<std::string>{"2024-03-15 140205 2", "2024-03-15 140305"}));
}

TEST(PrePostBackup, AFolderThatCannotBeMadeIsReportedAndLeavesNoCopy) {
    qrv::test::ScratchFolder company, root;
    qrv::setDataFolder(company.path().string());
    seedAccount("1000");
    const auto blocked = root.path() / "backups";
    // The temporary stream closes at the end of the statement, leaving a plain file on the path
    // where a directory has to be created.
    std::ofstream(blocked) << "a file where the folder should be";
    std::filesystem::path folder;
    const qrv::Result made = qrv::prePostBackup(blocked, 3, folder);
    EXPECT_TRUE(made.failed());
    EXPECT_NE(made.text().find("could not be made"), std::string::npos) << made.text();
}

// Another station makes tables in the company database, one after another, until told to stop.
class TableMaker {
public:
    // Returns only once the first table exists or the thread has failed, so a caller knows that
    // the writer is already at work.
    explicit TableMaker(const std::string& path) : thread_([this, path] { run(path); }) {
        std::unique_lock lock(mutex_);
        // Waiting for failed_ as well keeps a database that cannot be opened from blocking the
        // constructor for good.
        made_.wait(lock, [&] { return tables_ > 0 || failed_; });
    }
    ~TableMaker() {
        // The flag must be set before the join, or run would go on making tables and the join
        // would not return. Destroying a thread that is still joinable would end the program.
        stop_ = true;
        thread_.join();
    }
    int tables() const { return tables_; }

private:
    void run(const std::string& path) {
        sqlite3* db = nullptr;
        // The timeout of 10,000 ms lets a CREATE TABLE wait for a lock held by a running backup
        // instead of failing at once with SQLITE_BUSY.
        bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK && sqlite3_busy_timeout(db, 10000) == SQLITE_OK;
        for (int n = 1; ok && !stop_; ++n) {
            const std::string sql = "CREATE TABLE made_meanwhile_" + std::to_string(n) + " (x)";
            ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
            // Counting under the mutex stops the change from slipping in between the constructor's
            // test of its condition and its going to sleep, which would lose the wake-up.
            std::lock_guard lock(mutex_);
            if (ok) ++tables_;
            made_.notify_all();
        }
        // Reached after a failed open too: SQLite wants the handle closed even then, and closing a
        // null handle does nothing.
        sqlite3_close(db);
        std::lock_guard lock(mutex_);
        // Set after the loop, so a failure of the very first CREATE TABLE still wakes the
        // constructor. This field is not atomic and is touched only under mutex_.
        failed_ = !ok;
        made_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable made_;
    std::atomic<int> tables_ = 0;
    std::atomic<bool> stop_ = false;
    bool failed_ = false;
    // Must stay the last member: members are initialised in the order declared, and run uses the
    // mutex, the condition variable and the flags as soon as the thread starts.
    std::thread thread_;
};

// The copy is one snapshot of the company: a table another station creates while it is made is in
// the copy and its count, or in neither.
TEST(PrePostBackup, ATableCreatedByAnotherStationDuringTheCopyDoesNotFailIt) {
    qrv::test::ScratchFolder company, backups;
    qrv::setDataFolder(company.path().string());
    seedMonthlyPeriods(2024, 12);
    seedAccount("1000", "5000.00");
    // Declared after the scratch folders and so destroyed before them: the writer is joined and
    // its database closed first.
    TableMaker maker(qrv::databasePath(qrv::Store::Company));
    // Zero would mean that the writer failed at its first table, and the copies below would meet
    // no competing writer.
    ASSERT_GT(maker.tables(), 0);
    constexpr int kCopies = 30;
    for (int copy = 0; copy < kCopies; ++copy) {
        std::filesystem::path folder;
        const qrv::Result made = qrv::prePostBackup(backups.path(), kCopies, folder);
        ASSERT_TRUE(made.ok()) << "copy " << copy << ": " << made.text();
        EXPECT_EQ(integrityCheck((folder / qrv::kCompanyDatabaseName).string()), "ok");
    }
}

constexpr const char* kCompanyVariable = "QRV_BACKUP_CHILD_COMPANY";
constexpr const char* kBackupsVariable = "QRV_BACKUP_CHILD_BACKUPS";
// Used by parent and child alike, so both apply the same limit to the one backups folder.
constexpr int kKept = 3;

// The child's part: backs the company up again and again until it is killed.
TEST(PrePostBackupChild, BacksUpUntilKilled) {
    const char* company = std::getenv(kCompanyVariable);
    const char* backups = std::getenv(kBackupsVariable);
    // In an ordinary run of the whole program the variables are not set, and the endless loop
    // below must not start.
    if (!company || !backups) GTEST_SKIP() << "run by PrePostBackup as the process it kills";
    qrv::setDataFolder(company);
    // The loop has no exit, and results are ignored because the parent judges the folders
    // afterwards.
    for (std::filesystem::path folder;;) (void)qrv::prePostBackup(backups, kKept, folder);
}

// Megabytes of data beside the ledger, so that a copy takes long enough to be cut off.
void padCompanyDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Writes 400 rows of 65,536 bytes, 26,214,400 bytes in all, far above the limit of 1,048,576
    // used in the full-disk test.
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE padding (bytes BLOB);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                           "INSERT INTO padding SELECT randomblob(65536) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    const std::vector<std::string> names = foldersIn(folder);
    return {names.begin(), names.end()};
}

// Kills the child as soon as something new appears among the backups (the copy has begun).
void killOnceACopyBegins(pid_t child, const std::filesystem::path& backups) {
    // Any difference from this snapshot ends the wait, whether a name was added or removed. A copy
    // begun before the snapshot only means waiting for the next change.
    const std::set<std::string> before = namesIn(backups);
    // Keeps a child that makes no backups from hanging the test; the kill follows either way.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (namesIn(backups) == before && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ::kill(child, SIGKILL);
    const int status = qrvtest::waitForTestChild(child);
    // A child that skipped its test or exited by itself was not ended by a signal, so the round
    // would have proved nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the backing-up child ended on its own: " << status;
}

// Every folder named as a backup holds a whole, sound copy of the company.
void expectOnlyCompleteBackups(const std::filesystem::path& backups, const std::vector<std::string>& contents) {
    for (const std::string& name : foldersIn(backups)) {
        if (name.find("writing") != std::string::npos) continue;  // a copy still being written is no backup
        SCOPED_TRACE(name);
        const std::filesystem::path copy = backups / name / qrv::kCompanyDatabaseName;
        ASSERT_TRUE(std::filesystem::is_regular_file(copy));
        EXPECT_EQ(integrityCheck(copy.string()), "ok");
        // Leaves the data folder on the last copy examined; the caller has to set it back before
        // using the company again.
        qrv::setDataFolder((backups / name).string());
        EXPECT_EQ(companyContents(), contents);
    }
}

// A disk that fills while the copy is written fails the backup with the disk's own word, and leaves
// no folder behind.
TEST(PrePostBackup, ADiskThatFillsDuringTheCopyIsToldAndLeavesNoCopy) {
    qrv::test::ScratchFolder company, backups;
    qrv::setDataFolder(company.path().string());
    seedAccount("1000");
    padCompanyDatabase(qrv::databasePath(qrv::Store::Company));
    std::filesystem::path folder;
    qrv::Result made;
    {
        // The block keeps the limit alive for the backup alone. The padding was written before it,
        // so the copy is what runs out of room.
        const qrvtest::FileSizeLimit full(1024 * 1024);
        made = qrv::prePostBackup(backups.path(), 3, folder);
    }
    ASSERT_TRUE(made.failed());
    // "not an error" is SQLite's text for a handle without an error; finding it would mean that
    // the real cause was lost before the message was built.
    EXPECT_EQ(made.text().find("not an error"), std::string::npos) << made.text();
    EXPECT_NE(made.text().find("disk"), std::string::npos) << made.text();
    EXPECT_TRUE(std::filesystem::is_empty(backups.path()));
}

// A backup killed while it is written never counts as a backup: the good copies outlive any
// number of such kills, and the next backup clears what the kills left.
TEST(PrePostBackup, ABackupKilledWhileWrittenNeverTakesTheGoodCopiesPlace) {
    qrv::test::ScratchFolder company, backups;
    const std::string companyFolder = company.path().string();
    qrv::setDataFolder(companyFolder);
    seedMonthlyPeriods(2024, 12);
    seedAccount("1000", "5000.00");
    padCompanyDatabase(qrv::databasePath(qrv::Store::Company));
    const auto contents = companyContents();
    // These copies are dated 1 to 3 January 2020, older than what the child makes without this
    // fixed clock, so they are the first to go if unfinished copies are counted.
    for (int day = 1; day <= kKept; ++day) {
        const qrv::ScopedClock clock{makeDate(1, day, 2020), makeTime(9, 0, 0)};
        std::filesystem::path folder;
        ASSERT_TRUE(qrv::prePostBackup(backups.path(), kKept, folder).ok());
    }

    // Four kills against three kept copies: if each left a folder that counted as a backup, they
    // would be enough to push out every good one.
    for (int kill = 0; kill < 4; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        const pid_t child = qrvtest::startThisTestProgram(
            "PrePostBackupChild.BacksUpUntilKilled", {std::string(kCompanyVariable) + "=" + companyFolder,
                                                      std::string(kBackupsVariable) + "=" + backups.path().string()});
        killOnceACopyBegins(child, backups.path());
        expectOnlyCompleteBackups(backups.path(), contents);
    }

    // The check in the last round left the data folder on a backup, which would otherwise become
    // the source of this one.
    qrv::setDataFolder(companyFolder);
    std::filesystem::path last;
    const qrv::Result made = qrv::prePostBackup(backups.path(), kKept, last);
    ASSERT_TRUE(made.ok()) << made.text();
    const std::vector<std::string> names = foldersIn(backups.path());
    // foldersIn also lists unfinished copies, so a count of exactly three, all found complete
    // below, shows that the kills' leftovers are gone.
    EXPECT_EQ(names.size(), static_cast<size_t>(kKept));
    EXPECT_EQ(names.back(), last.filename().string());
    expectOnlyCompleteBackups(backups.path(), contents);
}

}  // namespace
