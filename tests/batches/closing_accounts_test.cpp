// Where the year-end close routes an account: the account part length, the cost-type family and
// the prior-years account in the member's department, with its fallbacks.
#include "batches/closing_accounts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace qrv;

SYSTEMSRecord controlSetup() {
    SYSTEMSRecord s;
    s.LaborControl = "510010100";
    s.PriorYearsLabor = "590010100";
    s.MaterialControl = "520010100";
    s.PriorYearsMaterial = "592010100";
    s.UserTypeControl = "560010100";
    s.IncomeControl = "410010100";
    s.PriorYearsIncome = "490010100";
    return s;
}

TEST(ClosingAccountsTest, EveryDepartmentOfAControlAccountBelongsToItsFamily) {
    const auto families = controlFamilies(controlSetup());
    EXPECT_EQ(closingCostType("510010200", 6, families), ClosingCostType::Labor);
    EXPECT_EQ(closingCostType("520010999", 6, families), ClosingCostType::Material);
    EXPECT_EQ(closingCostType("560010300", 6, families), ClosingCostType::UserType);
    EXPECT_EQ(closingCostType("410010200", 6, families), ClosingCostType::Income);
    EXPECT_EQ(closingCostType("510020200", 6, families), std::nullopt);  // another account part
    EXPECT_EQ(closingCostType("6000", 6, families), std::nullopt);
    EXPECT_EQ(closingCostType("510010200", 0, families), std::nullopt);  // no segments set up
}

TEST(ClosingAccountsTest, ALineGoesToThePriorYearsAccountOfItsDepartmentThenToThatAccountThenToSuspense) {
    const auto families = controlFamilies(controlSetup());
    const std::set<std::string> ledger = {"590010100", "590010200", "9999"};
    auto exists = [&](const std::string& a) { return ledger.count(a) > 0; };
    auto target = [&](const char* account) {
        return closingTarget(account, closingCostType(account, 6, families), 6, families, "9999", exists);
    };
    EXPECT_EQ(target("510010200").account, "590010200");  // the department kept
    EXPECT_EQ(target("510010300").account, "590010100");  // no such department: the prior-years account
    const ClosingTarget material = target("520010200");  // the prior-years account is missing too
    EXPECT_EQ(material.account, "9999");
    EXPECT_TRUE(material.suspense);
    const ClosingTarget userType = target("560010200");  // a blank prior-years account
    EXPECT_EQ(userType.account, "9999");
    EXPECT_TRUE(userType.suspense);
    const ClosingTarget own = target("6000");
    EXPECT_EQ(own.account, "6000");
    EXPECT_FALSE(own.suspense);
}

TEST(ClosingAccountsTest, TheWholeDepartmentPartIsKeptHoweverLong) {
    SYSTEMSRecord s;
    s.LaborControl = "51ABCDEFGH";
    s.PriorYearsLabor = "59ABCDEFGH";
    const auto families = controlFamilies(s);
    auto exists = [](const std::string& a) { return a == "59QRSTUVWX"; };
    EXPECT_EQ(closingTarget("51QRSTUVWX", ClosingCostType::Labor, 2, families, "9999", exists).account, "59QRSTUVWX");
}

}  // namespace
