// A connection reads its database through a memory map while another process writes the file: it
// sees each commit whole, reads its own snapshot to the end while the file changes under it, reads
// the rows the other process adds past the end of what it first mapped, and reads a file the other
// process shrank (a vacuum) without touching pages past its new end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "runtime/records/database.h"
#include "runtime/records/page_cache.h"
#include "support/scratch_folder.h"

namespace {

constexpr int kRounds = 6;
constexpr int kPairsEachRound = 3000;  // some 700 KB a round: the file outgrows the first map

int64_t single(qrv::Database& db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db.handle());
    EXPECT_EQ(sqlite3_step(s), SQLITE_ROW) << sqlite3_errmsg(db.handle());
    const int64_t value = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return value;
}

// What the writer does at each byte it reads, in turn: add a round of pairs (debit and credit, one
// transaction) and copy what it may of the log into the file (the reader's snapshot holds back the
// rest until the next round); at the end, delete every row, vacuum and copy the whole log in, so
// that the file shrinks. It answers each step with a byte once the step is done.
[[noreturn]] void writer(const std::string& path, int go, int done) {
    int failures = 0;
    try {
        qrv::Database db(path);
        char byte;
        for (int round = 0; round <= kRounds && ::read(go, &byte, 1) == 1; ++round) {
            const bool last = round == kRounds;
            const std::string sql = last
                                        ? "DELETE FROM lines; VACUUM;"
                                        : "WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < " +
                                              std::to_string(2 * kPairsEachRound - 1) +
                                              ") INSERT INTO lines(amount, text) SELECT (v % 2 * 2 - 1) * (v / 2 + 1), "
                                              "printf('%.200c', 'x') FROM n";
            failures += db.exec(sql.c_str()) != SQLITE_OK;
            const int mode = last ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
            const int checkpointed = sqlite3_wal_checkpoint_v2(db.handle(), nullptr, mode, nullptr, nullptr);
            failures += last && checkpointed != SQLITE_OK;
            (void)!::write(done, &byte, 1);
        }
    } catch (...) { ++failures; }
    ::_exit(failures == 0 ? 0 : 1);
}

TEST(MappedReads, AReaderSeesAnotherProcessGrowAndShrinkTheFileWholeCommitByCommit) {
    qrv::test::ScratchFolder folder;
    const std::string path = (folder.path() / "mapped.sqlite").string();
    {
        qrv::Database db(path);
        ASSERT_EQ(db.exec("CREATE TABLE lines(amount INTEGER, text TEXT)"), SQLITE_OK);
    }
    int go[2], done[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) writer(path, go[0], done[1]);
    ::close(go[0]);
    ::close(done[1]);

    qrv::Database reader(path);
    EXPECT_EQ(single(reader, "PRAGMA mmap_size"), qrv::kMappedBytes);
    auto step = [&] {
        const char byte = 0;
        char answer;
        return ::write(go[1], &byte, 1) == 1 && ::read(done[0], &answer, 1) == 1;
    };
    int64_t largest = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // A read in progress while the writer commits and checkpoints keeps its own snapshot.
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(reader.handle(), "SELECT amount FROM lines", -1, &s, nullptr), SQLITE_OK);
        int64_t sum = 0, rows = 0;
        int rc = sqlite3_step(s);
        ASSERT_TRUE(step()) << "the writer ended";
        for (; rc == SQLITE_ROW; rc = sqlite3_step(s), ++rows) sum += sqlite3_column_int64(s, 0);
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(reader.handle());
        sqlite3_finalize(s);
        EXPECT_EQ(rows, int64_t(2) * kPairsEachRound * round);
        EXPECT_EQ(sum, 0);
        // The next read sees the round just written, the file now larger than when it was mapped.
        EXPECT_EQ(single(reader, "SELECT count(*) FROM lines"), int64_t(2) * kPairsEachRound * (round + 1));
        EXPECT_EQ(single(reader, "SELECT total(amount) = 0 FROM lines"), 1);
        largest = std::max(largest, static_cast<int64_t>(std::filesystem::file_size(path)));
    }
    ASSERT_TRUE(step()) << "the writer ended";  // every row deleted, the file vacuumed
    EXPECT_LT(static_cast<int64_t>(std::filesystem::file_size(path)), largest / 4) << "the file did not shrink";
    EXPECT_EQ(single(reader, "SELECT count(*) FROM lines"), 0);
    EXPECT_EQ(single(reader, "SELECT count(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'"), 1);
    ::close(go[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed: " << status;
    ::close(done[0]);
}

}  // namespace
