#include "ledger/posting_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/gltrans.h"
#include "ledger/posting_engine.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/records/number_holds.h"
#include "runtime/values/text.h"
#include "suite/records/installation_files.h"
#include "support/balance_rule.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/test_child.h"

namespace {

using namespace qrvtest;
using qrv::LocalRecord;

constexpr const char* kCompany = "ACME";
constexpr const char* kFolderVariable = "QRV_LOCK_CHILD_FOLDER";
constexpr const char* kUserVariable = "QRV_LOCK_CHILD_USER";
constexpr int kPosted = 0;
constexpr int kNothingToPost = 5;
constexpr int kToldAnotherIsPosting = 4;
constexpr int kFailed = 3;

// A row of the file of logged-in users; `ofThisProcess` makes it the row this process signed in with.
void seedNetUser(const std::string& user, const std::string& company, const std::string& activity,
                 bool ofThisProcess = false) {
    LocalRecord<qrv::NETUSERRecord> row;
    row.rec.UserID = user;
    row.rec.CompanyID = company;
    row.rec.Company = company;
    row.rec.Activity = activity;
    if (ofThisProcess) row.rec.Process = qrv::thisHolder();
    ASSERT_EQ(row.file().tryInsert(), 0);
}

void setActivity(const std::string& user, const std::string& company, const std::string& activity) {
    LocalRecord<qrv::NETUSERRecord> row;
    row.rec.UserID = user;
    row.rec.CompanyID = company;
    ASSERT_EQ(row.file().tryFetch("KEYUSERCOMPANY"), 0);
    row.rec.Activity = activity;
    ASSERT_EQ(row.file().tryUpdate(), 0);
}

std::string activityOf(const std::string& user, const std::string& company) {
    LocalRecord<qrv::NETUSERRecord> row;
    row.rec.UserID = user;
    row.rec.CompanyID = company;
    if (row.file().tryFetch("KEYUSERCOMPANY") != 0) return "no row";
    return qrv::clip(row.rec.Activity.str());
}

int postedLines() {
    int n = 0;
    LocalRecord<qrv::GLTRANSRecord> line;
    line.file().setRecordOrder();
    while (line.file().tryNext() == 0) ++n;
    return n;
}

class PostingLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        qrv::setDataFolder(folder.path().string());
        qrv::setControlFolder(folder.path().string());
        LocalRecord<qrv::USERFILERecord> user;
        user.rec.USERID = "MSH";
        user.rec.FirstName = "Mary";
        user.rec.LastName = "Shaw";
        ASSERT_EQ(user.file().tryInsert(), 0);
    }
    qrv::test::ScratchFolder folder;
};

TEST_F(PostingLockTest, OneUserPostsAtATimeAndTheOtherIsToldWho) {
    seedNetUser("MSH", kCompany, "", true);
    seedNetUser("BOB", kCompany, "", true);
    std::optional<qrv::PostingLock> mary(std::in_place, "MSH", kCompany);
    ASSERT_TRUE(mary->held()) << mary->refusal();
    ASSERT_TRUE(mary->showPosting().ok());
    EXPECT_EQ(activityOf("MSH", kCompany), "General Ledger Transactions");

    qrv::PostingLock bob("BOB", kCompany);
    EXPECT_FALSE(bob.held());
    EXPECT_EQ(bob.title(), "Another Posting In Process");
    EXPECT_EQ(bob.refusal(),
              "Right now Mary S. is posting General Ledger Transactions.  You may post when their posting process "
              "is complete.");
    EXPECT_EQ(activityOf("BOB", kCompany), "");

    EXPECT_TRUE(mary->release().ok());
    EXPECT_EQ(activityOf("MSH", kCompany), "");
    mary.reset();
    qrv::PostingLock again("BOB", kCompany);
    EXPECT_TRUE(again.held());
}

// Every posting program of the suite shows what it posts in NETUSER: another user's activity in this
// company blocks until it is cleared, whoever wrote it and whether or not its posting still runs.
// Another company's activities and the user's own rows do not block.
TEST_F(PostingLockTest, AnotherUsersActivityOfTheCompanyBlocksUntilItIsCleared) {
    seedNetUser("CAT", "OTHER", "General Ledger Transactions");
    seedNetUser("BOB", kCompany, "General Ledger Transactions");  // the user's own row at another station
    seedNetUser("MSH", kCompany, "Payroll Checks");
    {
        qrv::PostingLock bob("BOB", kCompany);
        EXPECT_FALSE(bob.held());
        EXPECT_EQ(bob.title(), "Another Posting In Process");
        EXPECT_EQ(bob.refusal(),
                  "Right now Mary S. is posting Payroll Checks.  You may post when their posting process is complete.");
    }
    EXPECT_EQ(activityOf("MSH", kCompany), "Payroll Checks");
    EXPECT_EQ(activityOf("CAT", "OTHER"), "General Ledger Transactions");
    setActivity("MSH", kCompany, "");
    qrv::PostingLock bob("BOB", kCompany);
    EXPECT_TRUE(bob.held()) << bob.refusal();
}

// Who is posting is named by first name and the first letter of the last name and a period, a
// blank last name leaving the period alone; a user without a record by the id.
TEST_F(PostingLockTest, ThePosterIsNamedByFirstNameAndInitial) {
    {
        LocalRecord<qrv::USERFILERecord> user;
        user.rec.USERID = "NOR";
        user.rec.FirstName = "Nora";
        ASSERT_EQ(user.file().tryInsert(), 0);
    }
    const std::pair<const char*, const char*> cases[] = {
        {"MSH", "Mary S."},
        {"NOR", "Nora ."},
        {"ZED", "ZED"},
    };
    for (auto [poster, named] : cases) {
        seedNetUser(poster, kCompany, "Payroll Checks");
        qrv::PostingLock bob("BOB", kCompany);
        EXPECT_FALSE(bob.held());
        EXPECT_EQ(bob.refusal(),
                  std::string("Right now ") + named +
                      " is posting Payroll Checks.  You may post when their posting process is complete.");
        setActivity(poster, kCompany, "");
    }
}

// The user's own row is written by the host at sign-in: without one the activity cannot be shown,
// which is said, and the lock stays held until it is released.
TEST_F(PostingLockTest, WithoutItsOwnRowTheActivityIsNotShownAndTheLockIsStillHeld) {
    qrv::PostingLock bob("BOB", kCompany);
    ASSERT_TRUE(bob.held());
    const qrv::Result shown = bob.showPosting();
    EXPECT_EQ(shown.text(), "Record Not Available Saving NetUser");
    qrv::PostingLock mary("MSH", kCompany);
    EXPECT_FALSE(mary.held());
    EXPECT_EQ(mary.refusal(),
              "Right now another user is posting General Ledger Transactions.  You may post when their posting "
              "process is complete.");
}

// The child's part: posts batch 1 of the company the parent names, under the posting lock.
TEST(PostingLockChild, PostsUnderTheLock) {
    const char* folder = std::getenv(kFolderVariable);
    const char* user = std::getenv(kUserVariable);
    if (!folder || !user) GTEST_SKIP() << "run by PostingLockTest as a posting process of its own";
    qrv::setDataFolder(folder);
    qrv::setControlFolder(folder);
    qrv::PostingLock lock(user, kCompany);
    if (!lock.held()) {
        if (lock.title() == "Another Posting In Process") ::_exit(kToldAnotherIsPosting);
        std::fprintf(stderr, "%s: %s: %s\n", user, lock.title().c_str(), lock.refusal().c_str());
        ::_exit(kFailed);
    }
    const qrv::PostingOutcome outcome = qrv::postBatches({{1}, user, false});
    (void)lock.release();
    if (!outcome.posted)
        std::fprintf(stderr, "%s: %s: %s\n", user, outcome.failure.title().c_str(), outcome.failure.text().c_str());
    ::_exit(!outcome.posted ? kFailed : outcome.entries == 0 ? kNothingToPost : kPosted);
}

int exitCodeOf(pid_t child) {
    const int status = waitForTestChild(child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t startPosting(const std::filesystem::path& folder, const std::string& user) {
    return startThisTestProgram(
        "PostingLockChild.PostsUnderTheLock",
        {std::string(kFolderVariable) + "=" + folder.string(), std::string(kUserVariable) + "=" + user});
}

void seedPostableCompany() {
    seedMonthlyPeriods(2024, 12);
    seedAccount("1000");
    seedAccount("4000");
    seedSetup("1000");
    seedBatch({1});
    for (int i = 0; i < 200; ++i)
        seedEntry(
            {1, 1 + i % 12, qrv::makeDate(1 + i % 12, 3, 2024), {{"1000", 'D', "10.00"}, {"4000", 'C', "10.00"}}});
}

TEST_F(PostingLockTest, APostingProcessIsToldWhileAnotherHoldsTheLock) {
    seedPostableCompany();
    {
        qrv::PostingLock mary("MSH", kCompany);
        ASSERT_TRUE(mary.held());
        EXPECT_EQ(exitCodeOf(startPosting(folder.path(), "BOB")), kToldAnotherIsPosting);
        EXPECT_EQ(postedLines(), 0);
    }
    EXPECT_EQ(exitCodeOf(startPosting(folder.path(), "BOB")), kPosted);
    EXPECT_EQ(postedLines(), 400);
}

// Two processes post the same batch at the same moment, several times over: one posts it, the other
// is told another posting is going on or, coming after it, finds nothing left; nothing posts twice.
TEST_F(PostingLockTest, TwoProcessesPostingAtOnceNeverPostTwice) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        qrv::test::ScratchFolder company;
        qrv::setDataFolder(company.path().string());
        qrv::setControlFolder(company.path().string());
        seedPostableCompany();
        const pid_t first = startPosting(company.path(), "MSH");
        const pid_t second = startPosting(company.path(), "BOB");
        std::vector<int> codes = {exitCodeOf(first), exitCodeOf(second)};
        std::sort(codes.begin(), codes.end());
        EXPECT_TRUE(codes == (std::vector<int>{kPosted, kToldAnotherIsPosting}) ||
                    codes == (std::vector<int>{kPosted, kNothingToPost}))
            << codes[0] << " " << codes[1];
        EXPECT_EQ(postedLines(), 400);
        EXPECT_TRUE(balanceRuleBreaches().empty());
    }
}

// The two-poster test run as several copies at once beside threads that keep the processors busy,
// as on a loaded machine: every copy passes (a holder never fails because another asks).
TEST(PostingLockUnderLoad, SeveralCopiesOfTheTwoPosterTestAtOnceAllPass) {
    constexpr int kCopies = 3;
    constexpr int kBusyThreads = 2;
    std::atomic<bool> done = false;
    std::vector<std::thread> busy;
    for (int i = 0; i < kBusyThreads; ++i)
        busy.emplace_back([&] {
            for (volatile unsigned spin = 0; !done.load(std::memory_order_relaxed);) spin = spin + 1;
        });
    std::vector<pid_t> copies;
    for (int i = 0; i < kCopies; ++i)
        copies.push_back(startThisTestProgram("PostingLockTest.TwoProcessesPostingAtOnceNeverPostTwice", {}));
    for (pid_t copy : copies) {
        const int status = waitForTestChild(copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy failed: " << status;
    }
    done = true;
    for (std::thread& t : busy) t.join();
}

}  // namespace
