// Stations that open one new database at the same moment all open it: the first to switch it to
// WAL writes its header while the others wait, as they wait for any write, instead of failing with
// "database is locked". Opening a connection never waits for another station's write to tidy what
// an ended process left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <sqlite3.h>

#include "runtime/records/database.h"
#include "support/other_station.h"
#include "support/scratch_folder.h"

namespace {

constexpr int kStations = 8;
constexpr int kOpened = 0;
constexpr int kLocked = 5;
constexpr int kFailed = 6;

// A station: waits until the pipe's writing end is closed, then opens the database.
pid_t startStation(const int (&go)[2], const std::string& path) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::close(go[1]);
    char byte;
    (void)!::read(go[0], &byte, 1);
    try {
        qrv::Database opened(path);
        ::_exit(kOpened);
    } catch (const qrv::DatabaseError& e) { ::_exit((e.code & 0xff) == SQLITE_BUSY ? kLocked : kFailed); }
    ::_exit(kFailed);
}

TEST(DatabaseOpen, StationsOpeningOneNewDatabaseAtOnceAllOpenIt) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        qrv::test::ScratchFolder folder;
        const std::string path = (folder.path() / qrv::kControlDatabaseName).string();
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        std::vector<pid_t> stations;
        for (int i = 0; i < kStations; ++i) stations.push_back(startStation(pipeEnds, path));
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);  // every station goes at once
        for (pid_t station : stations) {
            ASSERT_GT(station, 0);
            int status = 0;
            ASSERT_EQ(::waitpid(station, &status, 0), station);
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(WEXITSTATUS(status), kOpened) << (WEXITSTATUS(status) == kLocked ? "database is locked" : "");
        }
    }
}

// A killed process left a number hold and an in-use mark; a connection opened while another station
// writes leaves them (they count for nothing) rather than wait, and the next one removes them.
TEST(DatabaseOpen, AConnectionOpenedBesideAnotherStationsWriteLeavesAnEndedProcesssRowsForLater) {
    qrvtest::countLockWaits();
    qrv::test::ScratchFolder folder;
    const std::string path = (folder.path() / qrv::kCompanyDatabaseName).string();
    auto rowsOfEndedProcess = [&path] {
        sqlite3* db = nullptr;
        sqlite3_stmt* s = nullptr;
        int rows = -1;
        if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db,
                               "SELECT (SELECT count(*) FROM qrv_number_hold WHERE holder = 'gone:1:1') + "
                               "(SELECT count(*) FROM qrv_in_use WHERE holder = 'gone:1:1')",
                               -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            rows = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        sqlite3_close(db);
        return rows;
    };
    {
        qrv::Database made(path);
        ASSERT_EQ(
            made.exec("INSERT INTO qrv_number_hold VALUES ('GLLIMITS', 'KEYLIMITID', '', 99, 'gone:1:1');"
                      "INSERT INTO qrv_in_use (file, record, user, holder) VALUES ('GLBATCH', '4', 'ZZZ', 'gone:1:1')"),
            SQLITE_OK);
    }
    ASSERT_EQ(rowsOfEndedProcess(), 2);
    {
        qrvtest::OtherStation other(path);
        ASSERT_TRUE(other.holds());
        const long long waits = qrvtest::lockWaits();
        qrv::Database opened(path);
        EXPECT_EQ(qrvtest::lockWaits(), waits) << "the connection waited for the other station";
        EXPECT_EQ(rowsOfEndedProcess(), 2);
        EXPECT_EQ(other.letGo(), qrvtest::OtherStation::kLetGoOnWord);
    }
    qrv::Database next(path);
    EXPECT_EQ(rowsOfEndedProcess(), 0);
}

}  // namespace
