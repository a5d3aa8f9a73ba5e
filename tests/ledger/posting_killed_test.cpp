// A posting process ended with SIGKILL at each of its writes in turn: every time the company is
// found exactly as before the posting or exactly as a whole posting leaves it, sound, and with the
// balance rule holding.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ledger/posting_engine.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "support/balance_rule.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/pristine_forks.h"
#include "support/write_faults.h"
#include "support/write_killer.h"

namespace {

using namespace qrvtest;
using qrv::makeDate;

constexpr const char* kServeVariable = "QRV_POSTING_CHILDREN";
constexpr int kMostWrites = 2000;
constexpr int kChildrenAtOnce = 4;
constexpr int kPostedExitCode = 0;
constexpr int kRefusedExitCode = 3;

qrv::PostingOutcome postTheSeededBatches() {
    const qrv::ScopedClock clock{makeDate(3, 15, 2024), qrv::makeTime(14, 30)};
    return qrv::postBatches({{1, 2}, "ABC", false});
}

// Two batches, one repeating, entries in several periods, a line on a missing account, a note.
void seedCompany() {
    seedMonthlyPeriods(2024, 4);
    seedAccount("1000", "5000.00");
    seedAccount("1200");
    seedAccount("4000");
    seedAccount("6000");
    seedAccount("9999");
    seedSetup("9999", 41);
    seedBatch({1});
    seedBatch({2, true, 1, 0, 1});
    seedEntry({1, 1, makeDate(1, 10, 2024), {{"1200", 'D', "1234.56"}, {"4000", 'C', "1234.56"}}});
    seedEntry({1, 2, makeDate(2, 5, 2024), {{"1000", 'D', "10.00"}, {"7777", 'C', "10.00"}}});
    seedEntry({2, 1, makeDate(1, 31, 2024), {{"6000", 'D', "800.00"}, {"1000", 'C', "800.00"}}});
}

std::string companyDatabaseIn(const std::filesystem::path& folder) {
    return (folder / qrv::kCompanyDatabaseName).string();
}

std::vector<std::string> contentsIn(const std::filesystem::path& folder) {
    qrv::setDataFolder(folder.string());
    return companyContents();
}

// The children's part: a process of this program that has touched no database forks a child for
// each company the parent names, which posts it and is ended at the write the parent names.
TEST(PostingChild, PostsEachCompanyTheParentNames) {
    if (!std::getenv(kServeVariable)) GTEST_SKIP() << "run by PostingKilled as the process that forks its postings";
    servePristineForks([](const std::string& request) {
        std::istringstream asked(request);
        int killAt = 0;
        std::string folder;
        asked >> killAt;
        std::getline(asked >> std::ws, folder);
        killThisProcessAtWrite(killAt);
        qrv::setDataFolder(folder);
        ::_exit(postTheSeededBatches().posted ? kPostedExitCode : kRefusedExitCode);
    });
}

TEST(PostingKilled, AtAnyWriteLeavesTheLedgerAsBeforeOrWhollyPosted) {
    qrv::test::ScratchFolder root;
    const auto seeded = root.path() / "seeded";
    const auto whole = root.path() / "whole";
    std::filesystem::create_directories(seeded);
    std::filesystem::create_directories(whole);
    qrv::setDataFolder(seeded.string());
    seedCompany();
    const std::vector<std::string> before = companyContents();
    copyCompanyDatabase(seeded.string(), whole.string());
    qrv::setDataFolder(whole.string());
    ASSERT_TRUE(postTheSeededBatches().posted);
    const std::vector<std::string> after = companyContents();

    // The children run a few at a time, each on a copy of its own.
    PristineForks forks("PostingChild.PostsEachCompanyTheParentNames", {std::string(kServeVariable) + "=1"});
    int killed = 0;
    int leftAsBefore = 0;
    bool finished = false;
    for (int first = 1; first <= kMostWrites && !finished; first += kChildrenAtOnce) {
        std::vector<std::filesystem::path> companies;
        std::vector<std::string> requests;
        for (int write = first; write < first + kChildrenAtOnce; ++write) {
            const auto company = root.path() / ("killed-" + std::to_string(write));
            std::filesystem::create_directories(company);
            copyCompanyDatabase(seeded.string(), company.string());
            companies.push_back(company);
            requests.push_back(std::to_string(write) + " " + company.string());
        }
        const std::vector<int> statuses = forks.run(requests);
        for (size_t i = 0; i < companies.size(); ++i) {
            const std::filesystem::path& company = companies[i];
            SCOPED_TRACE(company.filename().string());
            const int status = statuses[i];
            const bool ended = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            const bool posted = WIFEXITED(status) && WEXITSTATUS(status) == kPostedExitCode;
            ASSERT_TRUE(ended || posted) << "the child ended with status " << status;
            EXPECT_EQ(integrityCheck(companyDatabaseIn(company)), "ok");
            EXPECT_TRUE(balanceRuleBreaches(companyDatabaseIn(company)).empty());
            const std::vector<std::string> found = contentsIn(company);
            if (posted) EXPECT_TRUE(found == after);  // the posting made fewer writes than this
            else EXPECT_TRUE(found == before || found == after);
            leftAsBefore += found == before;
            killed += ended;
            finished = finished || posted;
            std::filesystem::remove_all(company);
        }
    }
    EXPECT_TRUE(finished) << "the posting never ended";
    EXPECT_GT(killed, 50);
    EXPECT_GT(leftAsBefore, 0);
}

}  // namespace
