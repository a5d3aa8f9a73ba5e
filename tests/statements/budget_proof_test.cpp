// The budget proof listing of the fixture's budgets (2025: revenue 20,000, job costs 12,000 and
// rent 1,000 a period) and the statement design listing of its format.

#include <gtest/gtest.h>

#include "runtime/records/local_record.h"
#include "suite/records/limits.h"
#include "runtime/values/text.h"
#include "support/test_driver.h"
#include "tests/statements/statement_company.h"

namespace qrvtest {
namespace {

std::string amounts(std::vector<std::string> first) {
    std::string out;
    for (size_t k = 0; k < 13; ++k) out += "\t" + (k < first.size() ? first[k] : std::string("0.00"));
    return out;
}

class Listings : public StatementCompany {};

TEST_F(Listings, BudgetProofListsEachBudgetedAccountByPeriod) {
    const uint32_t id = addLimitSet("Budget Proof Listing", [](qrv::GLLIMITSRecord& s) {
        s.SELECTEDFP = 1;
        s.FPFROM = 13;
        s.FPTO = 40;  // at most thirteen periods from the first
    });
    const std::vector<std::string> expected = {
        "Hillside Builders",
        "General Ledger Budget Proof Listing",
        "",
        "Account\tDescription\tTotal Budget\tJAN25\tFEB25\tMAR25" + std::string(10, '\t'),
        "4000\tContract Revenue\t60,000.00" + amounts({"20,000.00", "20,000.00", "20,000.00"}),
        "5000\tJob Costs\t36,000.00" + amounts({"12,000.00", "12,000.00", "12,000.00"}),
        "6000\tRent\t3,000.00" + amounts({"1,000.00", "1,000.00", "1,000.00"}),
    };
    EXPECT_EQ(run("PRINTGLBUDGETPROOF", id), expected);
}

// Without a period range the listing takes the fiscal year of the current period (2025 begins
// after the closing period 12), and an account range its accounts; accounts without a budget
// print when asked for.
TEST_F(Listings, BudgetProofOfTheCurrentYearAndAnAccountRange) {
    const uint32_t id = addLimitSet("Budget Proof Listing", [](qrv::GLLIMITSRecord& s) {
        s.SELECTEDACCOUNTS = 1;
        s.AccountFrom = "5000";
        s.AccountTo = "6000";
        s.INCLUDENOBUDGETACCOUNTS = 1;
    });
    const std::vector<std::string> rows = run("PRINTGLBUDGETPROOF", id);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[3], "Account\tDescription\tTotal Budget\tJAN25\tFEB25\tMAR25" + std::string(10, '\t'));
    EXPECT_EQ(rows[4], "5000\tJob Costs\t36,000.00" + amounts({"12,000.00", "12,000.00", "12,000.00"}));
    EXPECT_EQ(rows[5], "6000\tRent\t3,000.00" + amounts({"1,000.00", "1,000.00", "1,000.00"}));
}

TEST_F(Listings, DesignListingShowsEveryLineItemWithItsMembers) {
    const std::vector<std::string> rows =
        run("PRINTGLFINSETUP", addStatementSet([](qrv::GLLIMITSRecord& s) { s.TYPEE = 1; }));
    ASSERT_GE(rows.size(), 10u);
    EXPECT_EQ(rows[1], "Financial Statement Setup");
    EXPECT_EQ(rows[4], "Group\t\t\t\t\t\tDisplayed\t\tPrint on\tCon\tIncome\t\tIncluded");
    EXPECT_EQ(rows[6], "1\t[Company]\tD\t1\t0\tH C\t\t\t\t\t\t1");
    EXPECT_EQ(rows[10], "5\tCash\tD\t5\t0\tS C\t\t\t\t\t\t1");
    EXPECT_EQ(rows[11], std::string(12, '\t') + "0\tA\t1000");
    // The total of the assets, with its four line items.
    const auto total = std::find(rows.begin(), rows.end(), "9\tTotal Assets\tD\t9\t2\tT C\t\t\t\t\t\t1");
    ASSERT_NE(total, rows.end());
    EXPECT_EQ(*(total + 1), std::string(12, '\t') + "5\tI\t");
    EXPECT_EQ(*(total + 4), std::string(12, '\t') + "8\tI\t");
    const auto start = std::find(rows.begin(), rows.end(), "18\tIncome Statement\tD\t18\t0\tH P\t\t\t\t\tX\t1");
    EXPECT_NE(start, rows.end());
}

// Printed from its list, the budget proof's preview offers no text file of its own.
TEST_F(Listings, TheBudgetProofPrintedFromItsListOffersNoTextFile) {
    addLimitSet("Budget Proof Listing", [](qrv::GLLIMITSRecord& s) {
        s.SELECTEDFP = 1;
        s.FPFROM = 13;
        s.FPTO = 15;
    });
    auto ui = qrv::TestDriver::start("BROWSEGLBUDGETPROOFLIMITS");
    ui.press("?Print");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    ASSERT_EQ(preview->shown().size(), 1u);
    EXPECT_EQ(preview->shown().back().textFileName, "");
    EXPECT_EQ(preview->shown().back().options, (std::array<int, 3>{1, 0, 1}));
}

// The budget proof format's form: a To period below its From stays as typed, a To account below its
// From becomes the From.
TEST_F(Listings, TheBudgetProofFormKeepsAPeriodRangeAsTypedAndAnAccountRangeInOrder) {
    auto ui = qrv::TestDriver::start("BROWSEGLBUDGETPROOFLIMITS");
    ui.press("?Insert");
    ASSERT_EQ(ui.title(), "Adding a Budget Proof Listing Report  (New)") << ui.describe();
    ui.type("?GLL:ReportTitle", "Backwards");
    ui.type("?GLL:FPFROM", "5");
    ui.type("?GLL:FPTO", "3");
    EXPECT_EQ(ui.text("?GLL:FPTO"), "3");
    ui.check("?GLL:SELECTEDACCOUNTS");
    ui.type("?GLL:AccountFrom", "4000");
    ui.type("?GLL:AccountTo", "1000");
    EXPECT_EQ(ui.text("?GLL:AccountTo"), "4000");
    ui.press("?OK");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    qrv::LocalRecord<qrv::GLLIMITSRecord> stored;
    stored.file().setRecordOrder();
    ASSERT_EQ(stored.file().tryNext(), 0);
    EXPECT_EQ(stored.rec.FPTO.value().toLong(), 3);
    EXPECT_EQ(qrv::clip(stored.rec.AccountTo.str()), "4000");
}

// The From account's "...": picked or not, the From is accepted again, so a From not on file opens
// the account list once more after the list was closed without a pick.
TEST_F(Listings, TheBudgetProofFormsFromLookupAcceptsTheFromEvenWhenNothingIsPicked) {
    auto ui = qrv::TestDriver::start("BROWSEGLBUDGETPROOFLIMITS");
    ui.press("?Insert");
    ui.check("?GLL:SELECTEDACCOUNTS");
    ui.type("?GLL:AccountFrom", "9999");  // not on file: the list opens, and is closed
    ASSERT_EQ(ui.title(), "General Ledger Accounts") << ui.describe();
    ui.closeWindow();
    ui.press("?AccountFromLookup");
    ASSERT_EQ(ui.title(), "General Ledger Accounts") << ui.describe();
    ui.closeWindow();
    EXPECT_EQ(ui.title(), "General Ledger Accounts");  // the From accepted again, still not on file
    ui.closeWindow();
    EXPECT_EQ(ui.focusedEquate(), "?GLL:AccountFrom");
    EXPECT_EQ(ui.text("?GLL:AccountFrom"), "9999");
    ui.press("?Cancel");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

}  // namespace
}  // namespace qrvtest
