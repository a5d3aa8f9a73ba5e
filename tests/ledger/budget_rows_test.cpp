// Budgets are written as one unit of work that changes only the budget fields of the balance rows:
// each of its writes made to fail in turn leaves the company as it was.

#include "ledger/budget_rows.h"

#include <gtest/gtest.h>

#include "runtime/records/database.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/write_faults.h"

namespace qrvtest {
namespace {

TEST(BudgetRows, AFailedWriteLeavesEveryRowAsItWas) {
    qrv::test::ScratchFolder folder;
    qrv::setDataFolder(folder.path().string());
    qrv::setControlFolder(folder.path().string());
    seedMonthlyPeriods(2024, 3);
    seedAccount("4000", "125.00");
    const std::vector<std::string> before = companyContents();
    const std::vector<qrv::PeriodBudget> budgets = {
        {1, qrv::Decimal(100), 25.0}, {2, qrv::Decimal(100), 25.0}, {3, qrv::Decimal(200), 50.0}};
    const int failed = failEachWriteOf([&] { (void)qrv::writeBudgets("4000", budgets); },
                                       [&] { EXPECT_EQ(companyContents(), before); });
    EXPECT_EQ(failed, 3);  // then the save went through whole
    const std::vector<qrv::PeriodBudget> stored = qrv::readBudgets("4000", 1, 3);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2].budget, qrv::Decimal(200));
    EXPECT_DOUBLE_EQ(stored[2].percent, 50.0);
}

}  // namespace
}  // namespace qrvtest
