// Stations that open one new database at the same moment all open it: the first to switch it to
// WAL writes its header while the others wait, as they wait for any write, instead of failing with
// "database is locked".
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "runtime/records/database.h"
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

}  // namespace
