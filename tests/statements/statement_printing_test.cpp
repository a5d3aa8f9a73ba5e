// The statements of the fixture's ledger (tests/statements/statement_company.h), every printed
// figure, percent and heading compared through the report's text rows with figures worked out by
// hand: the balance sheet, the income statement's plain, compare and budget layouts, the cut-off
// date and the over/under billings. The balance sheet balances; net income agrees three ways.

#include <gtest/gtest.h>

#include "data/glmaster.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "statements/over_under_billings.h"
#include "suite/services/session_globals.h"
#include "tests/statements/statement_company.h"

namespace qrvtest {
namespace {

using qrv::GLLIMITSRecord;

const std::vector<std::string> kBalanceSheet = {
    "Hillside Builders",
    "Balance Sheet as of  03/31/25",
    "",
    "ASSETS",
    "1000\tCash\t57,500.00",
    "1200\tAccounts Receivable\t50,000.00",
    "1300\tCosts in Excess of Billings\t0.00",
    "1500\tEquipment\t5,000.00",
    "Total Assets\t\t\t\t112,500.00",
    "LIABILITIES AND EQUITY",
    "2000\tAccounts Payable\t39,700.00",
    "2500\tBillings in Excess of Costs\t0.00",
    "Total Liabilities\t\t\t39,700.00",
    "3000\tRetained Earnings\t57,000.00",
    "3900\tCurrent Earnings\t15,800.00",
    "Total Equity\t\t\t72,800.00",
    "Total Liabilities and Equity\t\t\t\t112,500.00",
};

// The last tab-separated column of a row.
std::string lastColumn(const std::string& row) { return row.substr(row.rfind('\t') + 1); }

class StatementPrinting : public StatementCompany {};

TEST_F(StatementPrinting, BalanceSheetAndPlainIncomeStatement) {
    const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", addStatementSet([](GLLIMITSRecord&) {}));
    std::vector<std::string> expected = kBalanceSheet;
    expected.insert(expected.end(), 5, "");  // the income statement's page heading starts a page
    for (const char* row :
         {"Income Statement", "\tAccount\tFeb 2025-Mar 2025\t%\tYear to Date\t%",
          "4000\tContract Revenue\t25,000.00\t100.00\t55,000.00\t100.00",
          "4100\tOver/Under Billings\t0.00\t0.00\t0.00\t0.00", "5000\tJob Costs\t17,000.00\t68.00\t35,000.00\t63.64",
          "6000\tOverhead\t3,200.00\t12.80\t4,200.00\t7.64", "\tTotal Expenses\t20,200.00\t80.80\t39,200.00\t71.27\t",
          "\tNet Income\t4,800.00\t19.20\t15,800.00\t28.73\t"})
        expected.push_back(row);
    EXPECT_EQ(rows, expected);

    // The balance sheet balances, and net income agrees three ways: the current-earnings line, the
    // income statement's total, and the difference of the income and expense accounts' balances.
    EXPECT_EQ(lastColumn(rows[8]), lastColumn(rows[16]));
    qrv::Decimal trialBalance;
    for (const char* account : {"4000", "4100", "5000", "6000", "6100"}) {
        qrv::LocalRecord<qrv::GLBALRecord> b;
        b.rec.AccountNumber = account;
        b.rec.FiscalPeriod = 15;
        ASSERT_EQ(b.file().tryFetch("KEYACCOUNTFP"), 0);
        trialBalance += b.rec.RunningBalance.value();
    }
    EXPECT_EQ(lastColumn(rows[14]), "15,800.00");
    EXPECT_EQ(rows.back(), "\tNet Income\t4,800.00\t19.20\t15,800.00\t28.73\t");
    EXPECT_EQ(trialBalance, qrv::Decimal::fromString("-15800"));

    // The pages hold the same figures.
    std::vector<std::string> balances;
    for (const std::string& text : printed("?RUNNINGBAL")) balances.push_back(qrv::clip(qrv::leftJustify(text)));
    EXPECT_EQ(std::count(balances.begin(), balances.end(), "112500.00"), 2);
}

// The compared year to date adds the balances at the end of each compared period: January to March
// 2025 gives revenue 30,000 + 40,000 + 55,000.
TEST_F(StatementPrinting, CompareLayoutAddsTheBalancesAtTheEndOfEachComparedPeriod) {
    const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", addStatementSet([](GLLIMITSRecord& s) {
                                                  s.TYPEB = 0;
                                                  s.SELECTEDJOBS = 1;
                                                  s.JOURNALFROM = 13;
                                                  s.JOURNALTO = 15;
                                              }));
    const std::vector<std::string> expected = {
        "Income Statement",
        "\tAccount\tFeb 2025-Mar 2025\t%\tYear to Date\t%\tJan 2025-Mar 2025\t%\tYear to Date\t%",
        "4000\tContract Revenue\t25,000.00\t100.00\t55,000.00\t100.00\t55,000.00\t100.00\t125,000.00\t100.00",
        "4100\tOver/Under Billings\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00",
        "5000\tJob Costs\t17,000.00\t68.00\t35,000.00\t63.64\t35,000.00\t63.64\t79,000.00\t63.20",
        "6000\tOverhead\t3,200.00\t12.80\t4,200.00\t7.64\t4,200.00\t7.64\t7,700.00\t6.16",
        "\tTotal Expenses\t20,200.00\t80.80\t39,200.00\t71.27\t39,200.00\t71.27\t86,700.00\t69.36",
        "\tNet Income\t4,800.00\t19.20\t15,800.00\t28.73\t15,800.00\t28.73\t38,300.00\t30.64",
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(StatementPrinting, BudgetLayoutWithItsYearToDateGroup) {
    const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", addStatementSet([](GLLIMITSRecord& s) {
                                                  s.TYPEB = 0;
                                                  s.BUDGETARYANALYSIS = 1;
                                              }));
    const std::vector<std::string> expected = {
        "Income Statement",
        "\t\t\t\t\tFeb 2025-Mar 2025\t\t\t\t\tYear to Date",
        "4000\tContract "
        "Revenue\t40,000.00\t100.00\t25,000.00\t100.00\t-15,000.00\t60,000.00\t100.00\t55,000.00\t100.00\t-5,000.00",
        "4100\tOver/Under Billings\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00",
        "5000\tJob Costs\t24,000.00\t60.00\t17,000.00\t68.00\t-7,000.00\t36,000.00\t60.00\t35,000.00\t63.64\t-1,000.00",
        "6000\tOverhead\t2,000.00\t5.00\t3,200.00\t12.80\t1,200.00\t3,000.00\t5.00\t4,200.00\t7.64\t1,200.00",
        "\tTotal Expenses\t26,000.00\t65.00\t20,200.00\t80.80\t-5,800.00\t39,000.00\t65.00\t39,200.00\t71.27\t200.00",
        "\tNet Income\t14,000.00\t35.00\t4,800.00\t19.20\t-9,200.00\t21,000.00\t35.00\t15,800.00\t28.73\t-5,200.00",
    };
    EXPECT_EQ(rows, expected);
}

// A cut-off date leaves out the last period's lines posted after it (A/R 902 of 4,700, posted 4/5):
// from the balance sheet, the net income and the income statement's period and year columns.
TEST_F(StatementPrinting, CutOffDateLeavesOutLinesPostedAfterIt) {
    const std::vector<std::string> rows =
        run("PRINTGLFINDEPTBUDGET", addStatementSet([](GLLIMITSRecord& s) { s.DATETO = qrv::makeDate(3, 31, 2025); }));
    ASSERT_GE(rows.size(), 30u);
    EXPECT_EQ(rows[5], "1200\tAccounts Receivable\t45,300.00");
    EXPECT_EQ(rows[8], "Total Assets\t\t\t\t107,800.00");
    EXPECT_EQ(rows[14], "3900\tCurrent Earnings\t11,100.00");
    EXPECT_EQ(rows[16], "Total Liabilities and Equity\t\t\t\t107,800.00");
    EXPECT_EQ(rows[24], "4000\tContract Revenue\t20,300.00\t100.00\t50,300.00\t100.00");
    EXPECT_EQ(rows[29], "\tNet Income\t100.00\t0.49\t11,100.00\t22.07\t");
}

// Over and under billings adjust their three line items; the balance sheet still balances. The
// difference line and the totals over it take the adjustment in the period column too.
TEST_F(StatementPrinting, OverUnderBillingsAdjustTheirLineItems) {
    const uint32_t id = addStatementSet([](GLLIMITSRecord& s) {
        s.TYPEG = 1;
        s.AccountTo = "7";  // under billings: Costs in Excess of Billings
        s.CostCodeTo = "12";  // over billings: Billings in Excess of Costs
        s.CostCodeFrom = "21";  // the difference: Over/Under Billings
    });
    qrv::OVERUNDERFIGURES.set(
        qrv::OverUnderAdjustment{true, qrv::Decimal(3000), qrv::Decimal(1000), qrv::Decimal(2000)});
    // The report runs on a thread of its own, which starts with this thread's arguments.
    const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", id);
    ASSERT_GE(rows.size(), 30u);
    EXPECT_EQ(rows[6], "1300\tCosts in Excess of Billings\t3,000.00");
    EXPECT_EQ(rows[8], "Total Assets\t\t\t\t115,500.00");
    EXPECT_EQ(rows[11], "2500\tBillings in Excess of Costs\t1,000.00");
    EXPECT_EQ(rows[14], "3900\tCurrent Earnings\t17,800.00");
    EXPECT_EQ(rows[16], "Total Liabilities and Equity\t\t\t\t115,500.00");
    EXPECT_EQ(rows[25], "4100\tOver/Under Billings\t2,000.00\t8.00\t2,000.00\t3.64");
    EXPECT_EQ(rows[29], "\tNet Income\t6,800.00\t27.20\t17,800.00\t32.36\t");

    qrv::OVERUNDERFIGURES.set(
        qrv::OverUnderAdjustment{false, qrv::Decimal(3000), qrv::Decimal(1000), qrv::Decimal(2000)});
    EXPECT_EQ(run("PRINTGLFINDEPTBUDGET", id)[14], "3900\tCurrent Earnings\t15,800.00");
}

// A share of sales of 1,000 percent or more is shown whole, never cut to fit: an over/under
// difference of 6,000,000 on sales of 55,000 is 10,909.09 percent of the year.
TEST_F(StatementPrinting, ShareOfSalesOfThousandsOfPercentIsShownWhole) {
    const uint32_t id = addStatementSet([](GLLIMITSRecord& s) {
        s.TYPEG = 1;
        s.CostCodeFrom = "21";  // the difference: Over/Under Billings
    });
    qrv::OVERUNDERFIGURES.set(qrv::OverUnderAdjustment{true, {}, {}, qrv::Decimal(6000000)});
    const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", id);
    ASSERT_GE(rows.size(), 26u);
    EXPECT_EQ(rows[25], "4100\tOver/Under Billings\t6,000,000.00\t24,000.00\t6,000,000.00\t10,909.09");
    std::vector<std::string> percents;
    for (const std::string& text : printed("?YEARPERCENT")) percents.push_back(qrv::clip(qrv::leftJustify(text)));
    EXPECT_NE(std::find(percents.begin(), percents.end(), "10909.09"), percents.end())
        << ::testing::PrintToString(percents);
}

// The period's sales are the growth of the sales accounts' balances since the period before From:
// from the first period on file there is none before, so the period's sales are nothing and its
// percents 0, while the year's are taken as ever.
TEST_F(StatementPrinting, FromTheFirstPeriodOnFileThePeriodsSalesAreNothing) {
    const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", addStatementSet([](GLLIMITSRecord& s) {
                                                  s.TYPEB = 0;
                                                  s.FPFROM = 1;
                                                  s.FPTO = 3;
                                              }));
    for (const char* row : {"4000\tContract Revenue\t20,000.00\t0.00\t20,000.00\t100.00",
                            "5000\tJob Costs\t12,000.00\t0.00\t12,000.00\t60.00"})
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << ::testing::PrintToString(rows);
}

// A line's macros are tried in the order [Date], [Company], [Today], each on the description as
// stored: with two in one line the last one replaced shows and the other stays as written. The
// line is cut to 60 characters.
TEST_F(StatementPrinting, OfTwoMacrosInALineOnlyTheLastIsReplaced) {
    const std::string company = "Northwest Regional Construction Partners";  // 40 characters
    qrv::COMPANYNAME.set(qrv::Str<50>(company));
    addItem({.description = "[Date] [Company] tail and more"});
    const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", addStatementSet([](GLLIMITSRecord&) {}));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "[Date]  " + company + "  tail and m");
}

}  // namespace
}  // namespace qrvtest
