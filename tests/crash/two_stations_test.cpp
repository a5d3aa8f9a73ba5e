// Two stations (processes) adding periods and accounts to one company at once: the periods follow
// one another with no number or month twice, and nothing either station added is lost.
#include <gtest/gtest.h>

#include "support/scratch_folder.h"
#include "tests/crash/child_process.h"
#include "tests/crash/company_checks.h"
#include "tests/crash/station_work.h"

namespace {

using namespace qrvtest;

constexpr int kRounds = 4;
constexpr int kPeriodsEachTime = 2;

pid_t startStation(const std::string& folder, int station) {
    return startChild([folder, station] {
        openCompany(folder, false);
        for (int round = 0; round < kRounds; ++round) {
            if (std::string failure = addPeriods(kPeriodsEachTime); !failure.empty()) return failure;
            if (std::string failure = addNextAccount(station, false); !failure.empty()) return failure;
        }
        return std::string();
    });
}

TEST(TwoStations, AddingPeriodsAndAccountsAtOnceNumbersPeriodsInSequenceAndLosesNothing) {
    qrv::test::ScratchFolder folder;
    const std::string path = folder.path().string();
    ASSERT_EQ(waitForChild(startChild([&] { return setUpCompany(path); })).exitCode, 0);

    const pid_t first = startStation(path, 1);
    const pid_t second = startStation(path, 2);
    EXPECT_EQ(waitForChild(first).describe(), "ended with 0");
    EXPECT_EQ(waitForChild(second).describe(), "ended with 0");

    const CompanyState s = checkCompany(path, false);
    for (const std::string& fault : s.faults) ADD_FAILURE() << fault;
    EXPECT_EQ(s.accounts, 2 * kRounds);
    EXPECT_EQ(s.periods, 3 + 2 * kRounds * kPeriodsEachTime);  // a year-end period counts among those added
}

}  // namespace
