// The write-ahead log after a reading that held it back: while a reading holds one state the log
// grows with what another connection commits; once the reading has ended and the log has been
// checked back into the database, the next commits cut the file back to the size connections keep.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "runtime/records/database.h"
#include "runtime/records/read_snapshot.h"
#include "support/scratch_folder.h"

namespace {

constexpr int kBulkCommits = 12;
constexpr const char* kBulkCommit =  // about 1 MB of rows
    "WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < 3999) "
    "INSERT INTO lines(text) SELECT printf('%.250c', 'x') FROM n";

int64_t logBytes(const std::string& path) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path + "-wal", ec);
    return ec ? -1 : static_cast<int64_t>(bytes);
}

int64_t single(qrv::Database& db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    int64_t value = -1;
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        value = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return value;
}

TEST(LogSize, EveryConnectionKeepsTheLogToItsSize) {
    qrv::test::ScratchFolder folder;
    qrv::Database db((folder.path() / qrv::kCompanyDatabaseName).string());
    EXPECT_EQ(single(db, "PRAGMA journal_size_limit"), qrv::Database::kLogKeptBytes);
}

TEST(LogSize, ALogThatGrewWhileAReadingHeldIsCutBackOnceCheckedIn) {
    qrv::test::ScratchFolder folder;
    const std::string path = (folder.path() / qrv::kCompanyDatabaseName).string();
    qrv::Database writer(path);
    ASSERT_EQ(writer.exec("CREATE TABLE lines(text TEXT)"), SQLITE_OK);
    qrv::Database reader(path);
    {
        const qrv::ReadSnapshot reading(reader.handle());
        ASSERT_TRUE(reading.began());
        for (int i = 0; i < kBulkCommits; ++i) ASSERT_EQ(writer.exec(kBulkCommit), SQLITE_OK) << writer.lastMessage();
    }
    ASSERT_GT(logBytes(path), 2 * qrv::Database::kLogKeptBytes) << "the reading held nothing back";
    // The first commit checks the log back in; the next begins the log again and cuts it.
    for (int i = 0; i < 2; ++i) ASSERT_EQ(writer.exec("INSERT INTO lines(text) VALUES ('after')"), SQLITE_OK);
    EXPECT_LE(logBytes(path), qrv::Database::kLogKeptBytes);
    EXPECT_EQ(single(reader, "SELECT count(*) FROM lines"), kBulkCommits * 4000 + 2);
}

}  // namespace
