// The consolidated statement's compare column and year-to-date budget read only what Gather
// Information gathered: the chosen range and the period before it. The printing company keeps
// calendar years from January 2025 (period 15 is March 2026, 14 February 2026, 3 March 2025); the
// equipment company's years start in July 2024 (its period 21 is March 2026, 20 February 2026).
// Printed: March 2026, so February and March 2026 are gathered.
//
//                         OPS                         EQP                  together
//   Revenue Mar 2026      -2,000                      -700                 -2,700
//   Revenue to Mar 2026   -3,000                      -1,200               -4,200
//   Revenue to Feb 2026   -1,000                      -500                 -1,500
//   Costs Mar 2026        600                         150                  750
//   Costs to Mar 2026     1,100                       250                  1,350
//   Costs to Feb 2026     500                         100                  600
//   Budgets (positive as entered; revenue's printed as they stand, costs' likewise):
//   Revenue Mar 2026      1,800                       600                  2,400
//   Revenue Feb-Mar 2026  1,800                       600                  2,400
//   Costs Mar 2026        500                         120                  620
//   Costs Feb-Mar 2026    50+500 = 550                120                  670
//   Mar 2025 (not gathered) revenue 900, costs 0      revenue 250, costs 80
//   2026 outside Feb-Mar (not gathered): revenue 100+500 and 40+60, costs 70 and 30
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "runtime/reports/report_page.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/queues.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"
#include "tests/multicompany/company_group.h"
#include "tests/multicompany/consolidated_format.h"

namespace {

using namespace qrv;
using qrvtest::GroupCompany;

const GroupCompany kOps{
    "OPS",
    "Operating Co.",
    1,
    2025,
    24,
    "",
    {{"4000",
      "Contract Revenue",
      "S",
      "0",
      {{3, "-1000"}, {15, "-2000"}},
      {{3, "900"}, {13, "100"}, {15, "1800"}, {20, "500"}}},
     {"5000", "Job Costs", "U", "0", {{2, "100"}, {3, "400"}, {15, "600"}}, {{14, "50"}, {15, "500"}, {24, "70"}}}}};
const GroupCompany kEqp{
    "EQP",
    "Equipment Co.",
    7,
    2024,
    30,
    "",
    {{"4000",
      "Rental Income",
      "S",
      "0",
      {{8, "-200"}, {9, "-300"}, {21, "-700"}},
      {{9, "250"}, {19, "40"}, {21, "600"}, {30, "60"}}},
     {"5000", "Repairs", "U", "0", {{9, "100"}, {21, "150"}}, {{9, "80"}, {21, "120"}, {25, "30"}}}}};

class ConsolidatedCompare : public qrvtest::ConsolidatedPrintingTest {
protected:
    void SetUp() override {
        prepare({"OPS", "EQP"}, 15, makeDate(4, 15, 2026));
        heading("Group Income Statement", true);
        const uint16_t revenue = master("Revenue", true, {{"OPS", "4000"}, {"EQP", "4000"}});
        costs = master("Costs", false, {{"OPS", "5000"}, {"EQP", "5000"}});
        total("Net Income", true, {revenue, costs});
    }
    // March 2026's income statement.
    static void march2026(GLLIMITSRecord& set) {
        set.FPFROM = 15;
        set.FPTO = 15;
        set.TYPES = 1;
    }
    static void budgetLayout(GLLIMITSRecord& set) {
        march2026(set);
        set.BUDGETARYANALYSIS = 1;
    }

    // What the pages show of a control, with the colour of its text.
    std::vector<std::pair<std::string, ReportColor>> printed(const std::string& band, const std::string& control) {
        std::vector<std::pair<std::string, ReportColor>> out;
        const auto shown = preview->shown();
        if (shown.empty()) return out;
        for (const Page& p : shown.back().pages)
            for (const TextRun& t : p.texts)
                if (t.band == band && t.control == control) out.emplace_back(t.text, t.font.color);
        return out;
    }

    qrvtest::CompanyGroup group{{kOps, kEqp}};
    uint16_t costs = 0;
};

// March 2025 was not gathered: its compare columns print 0. February 2026, the period before the
// chosen one, was: compared with it, the same gathering prints its figures.
TEST_F(ConsolidatedCompare, AComparePeriodOutsideTheGatheredPeriodsPrintsZero) {
    storePrintFormat([](GLLIMITSRecord& set) {
        march2026(set);
        set.SELECTEDJOBS = 1;
        set.JOURNALFROM = 3;
    });
    // This period, its share of sales, to date, its share; then the same for the compare period.
    EXPECT_EQ(gatherAndPrint(),
              (std::vector<std::string>{"Group Income Statement",
                                        "\tRevenue\t2,700.00\t100.00\t4,200.00\t100.00\t0.00\t0.00\t0.00\t0.00",
                                        "\tCosts\t750.00\t27.78\t1,350.00\t32.14\t0.00\t0.00\t0.00\t0.00",
                                        "\tNet Income\t1,950.00\t72.22\t2,850.00\t67.86\t0.00\t0.00\t0.00\t0.00"}));

    // Another compare period: a gathering made for March 2026 still serves the print.
    auto rows = std::make_shared<std::vector<std::string>>();
    auto ui = TestDriver::start([rows] {
        ProcedureRegistry::instance().call("BROWSEMCGLFINANCIALLIMITS");
        auto q = RXQUEUE.lock();
        for (const RxQueueRow& r : *q) rows->push_back(r.Line.str());
    });
    ui.pick("?Browse:1", 1);
    ui.press("?Prepare");
    changePrintFormat([](GLLIMITSRecord& set) { set.JOURNALFROM = 14; });
    ui.press("?Print");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(preview->shown().size(), 2u);
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(*rows,
              (std::vector<std::string>{"Group Income Statement",
                                        "\tRevenue\t2,700.00\t100.00\t4,200.00\t100.00\t0.00\t0.00\t1,500.00\t100.00",
                                        "\tCosts\t750.00\t27.78\t1,350.00\t32.14\t0.00\t0.00\t600.00\t40.00",
                                        "\tNet Income\t1,950.00\t72.22\t2,850.00\t67.86\t0.00\t0.00\t900.00\t60.00"}));
}

// The year-to-date budget range 2026 adds only the budgets of the periods gathered (February and
// March 2026).
TEST_F(ConsolidatedCompare, TheYearToDateBudgetRangeAddsOnlyTheGatheredPeriods) {
    heading("Budget Review[Heading]");
    storePrintFormat([](GLLIMITSRecord& set) {
        budgetLayout(set);
        set.BUDGETCOMPARE = "Y";
        set.REFFROM = 13;
        set.REFTO = 24;
    });
    // Budget, this period, the over/under's percent of the budget and the over/under; the same to
    // date, under the column-heading line's two rows.
    EXPECT_EQ(gatherAndPrint(),
              (std::vector<std::string>{
                  "Group Income Statement",
                  "\tRevenue\t2,400.00\t2,700.00\t12.50\t300.00\t2,400.00\t4,200.00\t75.00\t1,800.00",
                  "\tCosts\t620.00\t750.00\t20.97\t130.00\t670.00\t1,350.00\t101.49\t680.00",
                  "\tNet Income\t1,780.00\t1,950.00\t9.55\t170.00\t1,730.00\t2,850.00\t64.74\t1,120.00",
                  "\t\tMarch 2026\t\t\t\tYear to Date",
                  "\tBudget Review\tBudget\tThis Period\t%\tOver/Under\tBudget\tThis Period\t%\tOver/Under"}));
}

TEST_F(ConsolidatedCompare, AMonthToDateBudgetStaysTheSameWithACompareColumn) {
    storePrintFormat(budgetLayout);
    // The month-to-date budget adds the periods gathered for the chosen month: February and March 2026.
    const std::vector<std::string> expected{
        "Group Income Statement", "\tRevenue\t2,400.00\t2,700.00\t12.50\t300.00\t2,400.00\t4,200.00\t75.00\t1,800.00",
        "\tCosts\t620.00\t750.00\t20.97\t130.00\t670.00\t1,350.00\t101.49\t680.00",
        "\tNet Income\t1,780.00\t1,950.00\t9.55\t170.00\t1,730.00\t2,850.00\t64.74\t1,120.00"};
    EXPECT_EQ(gatherAndPrint(), expected);
    // March 2025's budgets (revenue 1,150, costs 80) are not gathered for the compare column.
    changePrintFormat([](GLLIMITSRecord& set) {
        set.SELECTEDJOBS = 1;
        set.JOURNALFROM = 3;
    });
    EXPECT_EQ(gatherAndPrint(), expected);
}

// Negatives in brackets and red: the budget layout has no percent of budgeted sales and shows its
// negatives so; the compare layout keeps its minus signs and its colour.
TEST_F(ConsolidatedCompare, TheCompareLayoutKeepsMinusSignsAndNoColourTheBudgetLayoutHasNoShareOfBudgetedSales) {
    const uint16_t netIncome = costs + 1;  // written right after the costs line
    total("Net Loss", false, {netIncome});
    storePrintFormat([](GLLIMITSRecord& set) {
        budgetLayout(set);
        set.TYPEL = 1;
        set.TYPEM = 1;
    });
    gatherAndPrint();
    EXPECT_TRUE(printed("INCLINEITEM", "?BFPPERCENT").empty());
    EXPECT_TRUE(printed("INCLINEITEM", "?BYEARPERCENT").empty());
    const auto budgetAmounts = printed("INCTOTAL", "?FPAMOUNT");
    ASSERT_EQ(budgetAmounts.size(), 2u);
    EXPECT_EQ(clip(leftJustify(budgetAmounts[1].first)), "(1950.00)");
    EXPECT_EQ(budgetAmounts[1].second, 255);

    changePrintFormat([](GLLIMITSRecord& set) {
        set.BUDGETARYANALYSIS = 0;
        set.SELECTEDJOBS = 1;
        set.JOURNALFROM = 14;
    });
    gatherAndPrint();
    const auto compareAmounts = printed("INCTOTALC", "?FPAMOUNT");
    ASSERT_EQ(compareAmounts.size(), 2u);
    EXPECT_EQ(clip(leftJustify(compareAmounts[1].first)), "-1950.00");
    EXPECT_EQ(compareAmounts[1].second, kBlack);
}

// The statement's own text file: ten columns a row, figures as plain numbers, the budget layout's
// two heading rows, a blank heading as a blank row.
TEST_F(ConsolidatedCompare, TheBudgetLayoutsTextFileHoldsItsEightFigures) {
    heading("Budget Review[Heading]");
    heading("");
    const test::ScratchFolder folder;
    const std::string file = (folder.path() / "group.txt").string();
    storePrintFormat([&file](GLLIMITSRecord& set) {
        budgetLayout(set);
        set.INCLUDECLEARED = 1;
        set.Filename = file;
    });
    gatherAndPrint();
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Group Income Statement\t\t\t\t\t\t\t\t\t",
                         "\tRevenue\t2400.00\t2700.00\t12.50\t300.00\t2400.00\t4200.00\t75.00\t1800.00",
                         "\tCosts\t620.00\t750.00\t20.97\t130.00\t670.00\t1350.00\t101.49\t680.00",
                         "\tNet Income\t1780.00\t1950.00\t9.55\t170.00\t1730.00\t2850.00\t64.74\t1120.00",
                         "\t\t\tMarch 2026\t\t\t\tYear to Date\t\t",
                         "\tBudget Review\tBudget\tThis Period\t%\tOver/Under\tBudget\tThis Period\t%\tOver/Under",
                         "\t\t\t\t\t\t\t\t\t"}));
}

}  // namespace
