// A station killed (SIGKILL) at many moments while it adds accounts with their places on the
// statement and adds periods: after each kill the company is sound and the next addition works.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <random>
#include <thread>

#include "runtime/records/write_fault.h"
#include "support/scratch_folder.h"
#include "tests/crash/child_process.h"
#include "tests/crash/company_checks.h"
#include "tests/crash/station_work.h"

namespace {

using namespace qrvtest;

// Killed before each of the first writes (an account and its place on the statement), then before
// writes further on and from outside at random moments (between writes, in a commit).
constexpr int kKillsAtEachWrite = 8;
constexpr int kKillsAtRandomWrites = 2;
constexpr int kKillsFromOutside = 3;
constexpr int kKills = kKillsAtEachWrite + kKillsAtRandomWrites + kKillsFromOutside;
constexpr int kMostWritesBeforeKill = 120;  // about what one station's work below writes
constexpr int kLongestWaitBeforeKillMs = 600;

// Adds an account (which must work: the company was left by a kill), then is armed to be killed
// before its write number `killAtWrite` (-1: killed from outside) and adds accounts and periods.
std::string stationToBeKilled(const std::string& folder, int killAtWrite) {
    openCompany(folder, true);
    if (std::string failure = addNextAccount(1, true); !failure.empty()) return "after the kill: " + failure;
    if (killAtWrite >= 0) qrv::failWriteAfter(killAtWrite, qrv::WriteFault::Crash);
    for (int periods : {2, 1}) {
        if (std::string failure = addNextAccount(1, true); !failure.empty()) return failure;
        if (std::string failure = addPeriods(periods); !failure.empty()) return failure;
    }
    return {};
}

std::string describe(const CompanyState& s) {
    std::string out;
    for (const std::string& f : s.faults) out += f + "\n";
    return out;
}

TEST(KillLoop, AStationKilledAtAnyMomentLeavesASoundCompanyThatTakesTheNextAddition) {
    qrv::test::ScratchFolder folder;
    const std::string path = folder.path().string();
    ASSERT_EQ(waitForChild(startChild([&] { return setUpCompany(path); })).exitCode, 0);

    std::mt19937 random(20261214);
    int killed = 0;
    for (int k = 0; k < kKills; ++k) {
        const bool fromOutside = k >= kKillsAtEachWrite + kKillsAtRandomWrites;
        const int killAtWrite = k < kKillsAtEachWrite ? k : fromOutside ? -1 : int(random() % kMostWritesBeforeKill);
        SCOPED_TRACE(testing::Message() << "kill " << k << (fromOutside ? " from outside" : " at write ")
                                        << killAtWrite);
        const pid_t station = startChild([&] { return stationToBeKilled(path, killAtWrite); });
        if (fromOutside) {
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % kLongestWaitBeforeKillMs));
            ::kill(station, SIGKILL);
        }
        const ChildEnd end = waitForChild(station);
        ASSERT_TRUE(end.killed || end.exitCode == 0) << end.describe();
        killed += end.killed;
        const CompanyState s = checkCompany(path, true);
        ASSERT_TRUE(s.faults.empty()) << describe(s);
    }
    EXPECT_GE(killed, kKills / 2);

    const pid_t last = startChild([&] { return stationToBeKilled(path, -1); });  // the start after the last kill
    EXPECT_EQ(waitForChild(last).exitCode, 0);
    const CompanyState s = checkCompany(path, true);
    EXPECT_TRUE(s.faults.empty()) << describe(s);
    EXPECT_GT(s.accounts, kKills);  // each start added at least its first account
    EXPECT_EQ(s.numberHolds, 0);  // the killed stations' holds went at the next start, the last one's with its windows
}

}  // namespace
