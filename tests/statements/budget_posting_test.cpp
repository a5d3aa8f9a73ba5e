// Budgets written while another process posts into the same accounts lose no posted balance: a
// budget write reads each row inside its own unit of work and changes only the budget fields.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "data/glmaster.h"
#include "ledger/budget_rows.h"
#include "ledger/posting_engine.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "support/balance_rule.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/test_child.h"

namespace qrvtest {
namespace {

constexpr const char* kFolderVariable = "QRV_BUDGET_POSTING_FOLDER";
constexpr int kBatches = 40;

// The child's part: posts the batches one after the other.
TEST(BudgetPostingChild, PostsEveryBatch) {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) GTEST_SKIP() << "run by BudgetWhilePosting as the posting process";
    qrv::setDataFolder(folder);
    qrv::setControlFolder(folder);
    for (uint16_t b = 1; b <= kBatches; ++b)
        if (const qrv::PostingOutcome o = qrv::postBatches({{b}, "CHD", false}); !o.posted) {
            std::fprintf(stderr, "batch %d not posted: %s %s\n", b, o.failure.title().c_str(),
                         o.failure.text().c_str());
            ::_exit(3);
        }
    ::_exit(0);
}

TEST(BudgetWhilePosting, NoPostedBalanceIsLost) {
    qrv::test::ScratchFolder folder;
    qrv::setDataFolder(folder.path().string());
    qrv::setControlFolder(folder.path().string());
    seedMonthlyPeriods(2024, 12);
    seedAccount("1000");
    seedAccount("4000");
    seedSetup("1000");
    for (uint16_t b = 1; b <= kBatches; ++b) {
        seedBatch({b});
        seedEntry({.batch = b,
                   .period = 1 + b % 12,
                   .date = qrv::makeDate(1 + b % 12, 10, 2024),
                   .lines = {{"1000", 'D', "10.00"}, {"4000", 'C', "10.00"}}});
    }
    const pid_t child = startThisTestProgram("BudgetPostingChild.PostsEveryBatch",
                                             {std::string(kFolderVariable) + "=" + folder.path().string()});
    // Budgets are written over and over while the child posts, and some more after it ended.
    int round = 0, status = 0;
    bool ended = false;
    while (!ended || round < 20) {
        ++round;
        std::vector<qrv::PeriodBudget> budgets;
        for (int p = 1; p <= 12; ++p) budgets.push_back({p, qrv::Decimal(round * 100 + p), 100.0 / 12});
        ASSERT_TRUE(qrv::writeBudgets("4000", budgets).ok());
        ASSERT_TRUE(qrv::writeBudgets("1000", budgets).ok());
        if (!ended && ::waitpid(child, &status, WNOHANG) == child) ended = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // lets the posting take its turn
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(balanceRuleBreaches(), std::vector<std::string>{});
    qrv::LocalRecord<qrv::GLBALRecord> b;
    b.rec.AccountNumber = "4000";
    b.rec.FiscalPeriod = 12;
    ASSERT_EQ(b.file().tryFetch("KEYACCOUNTFP"), 0);
    EXPECT_EQ(b.rec.Budget.value(), qrv::Decimal(round * 100 + 12));
    EXPECT_EQ(b.rec.RunningBalance.value(), qrv::Decimal(-10 * kBatches));
}

}  // namespace
}  // namespace qrvtest
