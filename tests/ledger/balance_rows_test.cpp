/*
 * Checks that the balance rows stay at one per account and period while periods and accounts are
 * added and deleted. The helpers fill the global record buffers and insert from them into files in
 * a scratch folder, and rows() reads the balance file back into a map for comparison. Periods have
 * to be added before an account if its first rows are to cover them; later periods need a call of
 * their own.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "ledger/balance_rows.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "runtime/records/database.h"
#include "runtime/records/file_manager.h"
#include "support/scratch_folder.h"

namespace {

using qrv::Decimal;

class BalanceRowsTest : public ::testing::Test {
protected:
    void SetUp() override { qrv::setDataFolder(folder.path().string()); }
    // Runs before the fixture's members are destroyed, so the files are closed while their folder
    // still exists.
    void TearDown() override {
        qrv::access(qrv::GLF).close();
        qrv::access(qrv::GLM).close();
        qrv::access(qrv::GLBAL).close();
    }
    void addPeriod(int n) {
        // The buffer is global and keeps the last record, so it is cleared to stop old field
        // values from entering the new one.
        qrv::access(qrv::GLF).clearBuffer();
        qrv::GLF.FiscalPeriod = static_cast<uint16_t>(n);
        ASSERT_EQ(qrv::access(qrv::GLF).tryInsert(), 0);
    }
    void addAccount(const char* number, const char* beginning) {
        qrv::access(qrv::GLM).clearBuffer();
        qrv::GLM.AccountNumber = number;
        qrv::GLM.BeginningBalance = Decimal::fromString(beginning);
        ASSERT_EQ(qrv::access(qrv::GLM).tryInsert(), 0);
        ASSERT_TRUE(qrv::addBalanceRowsForAccount(number, Decimal::fromString(beginning)).ok());
    }
    // (account, period) -> running balance
    std::map<std::pair<std::string, int>, std::string> rows() {
        std::map<std::pair<std::string, int>, std::string> out;
        auto& f = qrv::access(qrv::GLBAL);
        f.set("KEYACCOUNTFP");
        while (f.tryNext() == 0) {
            // emplace keeps the first entry when the key is taken and reports fresh as false;
            // without that check the map would hide a second row for the same period.
            auto [it, fresh] = out.emplace(std::pair{qrv::GLBAL.AccountNumber.str(), int(qrv::GLBAL.FiscalPeriod)},
                                           qrv::GLBAL.RunningBalance.toString());
            EXPECT_TRUE(fresh) << "two rows for " << it->first.first << " period " << it->first.second;
        }
        return out;
    }
    qrv::test::ScratchFolder folder;
};

TEST_F(BalanceRowsTest, EveryAccountHasOneRowPerPeriodThroughAddsAndDeletes) {
    addPeriod(1);
    addPeriod(2);
    addAccount("1000", "250.00");
    addAccount("2000", "0");
    ASSERT_TRUE(qrv::addBalanceRowsForAccount("1000", Decimal(250)).ok());  // asked twice: still one row per period
    addPeriod(3);
    ASSERT_TRUE(qrv::addBalanceRowsForNewPeriods().ok());
    auto r = rows();
    EXPECT_EQ(r.size(), 6u);
    EXPECT_EQ((r[{"1000", 3}]), "250.00");  // carried forward from period 2

    ASSERT_TRUE(qrv::deleteBalanceRowsOfPeriod(3).ok());
    ASSERT_TRUE(qrv::deleteBalanceRowsOfAccount("2000").ok());
    ASSERT_TRUE(qrv::deleteBalanceRowsOfAccount("").ok());  // a blank number deletes nothing
    r = rows();
    // Six rows less two for period 3 leaves four, and less the two left of account 2000 leaves
    // two.
    EXPECT_EQ(r.size(), 2u);
    EXPECT_TRUE(r.count({"1000", 1}) && r.count({"1000", 2}));
}

}  // namespace
