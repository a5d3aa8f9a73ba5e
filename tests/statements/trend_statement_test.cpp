// The trend statement of the fixture's income statement in months mode (January to March 2025) and
// in years mode (March 2025 beside March 2024), every column worked out by hand.

#include <gtest/gtest.h>

#include "statements/statement_options.h"
#include "statements/trend_statement.h"
#include "support/test_driver.h"
#include "tests/statements/statement_company.h"

namespace qrvtest {
namespace {

std::string row(std::initializer_list<std::string> columns) {
    std::string out;
    bool first = true;
    for (const std::string& c : columns) {
        if (!first) out += '\t';
        out += c;
        first = false;
    }
    return out;
}

// Twelve columns, the oldest first: `last` holds the newest ones.
std::string columns(std::vector<std::string> last) {
    std::vector<std::string> all(12 - last.size(), "0.00");
    all.insert(all.end(), last.begin(), last.end());
    std::string out;
    for (const std::string& c : all) out += "\t" + c;
    return out;
}

class TrendStatement : public StatementCompany {};

TEST_F(TrendStatement, MonthsModeHasAColumnPerPeriodWithTotalAndAverage) {
    const std::vector<std::string> rows = run("PRINTTRENDSTATEMENT", addStatementSet([](qrv::GLLIMITSRecord& s) {
                                                  s.SELECTEDJOURNALS = 1;
                                                  s.FPFROM = 13;
                                                  s.FPTO = 15;
                                              }));
    const std::vector<std::string> expected = {
        "\t" + std::string(10, '\t') + "Jan\tFeb\tMar\tTotal",
        "\tAccount" + std::string(9, '\t') + "\t2025\t2025\t2025\tAll Periods",
        "4000\tContract Revenue" + columns({"30,000.00", "10,000.00", "15,000.00"}) + "\t55000.00",
        "4100\tOver/Under Billings" + columns({}) + "\t0.00",
        "5000\tJob Costs" + columns({"18,000.00", "8,000.00", "9,000.00"}) + "\t35000.00",
        "6000\tOverhead" + columns({"1,000.00", "1,500.00", "1,700.00"}) + "\t4200.00",
        "\tTotal Expenses" + columns({"19,000.00", "9,500.00", "10,700.00"}) + "\t39,200.00",
        "\tNet Income" + columns({"11,000.00", "500.00", "4,300.00"}) + "\t15,800.00",
    };
    EXPECT_EQ(rows, expected);
    // The average of a line: its total over the three periods, to the cent.
    std::vector<std::string> averages;
    for (const std::string& text : printed("?AVERAGEALLPERIODS")) averages.push_back(qrv::clip(qrv::leftJustify(text)));
    ASSERT_EQ(averages.size(), 6u);
    EXPECT_EQ(averages[0], "18333");  // whole numbers: 55,000 / 3
    EXPECT_EQ(averages[5], "5267");  // 15,800 / 3
}

TEST_F(TrendStatement, YearsModeSetsTheToPeriodsMonthOfEachYearSideBySide) {
    const std::vector<std::string> rows = run("PRINTTRENDSTATEMENT", addStatementSet([](qrv::GLLIMITSRecord& s) {
                                                  s.SELECTEDJOURNALS = 1;
                                                  s.TRIALBALTYPE = "Y";
                                                  s.FPFROM = 15;  // years mode does not look at it
                                                  s.FPTO = 15;
                                              }));
    // Columns COL6/COL5 March 2024 (the month, the year to date), COL3/COL2 March 2025.
    auto years = [](const char* c6, const char* c5, const char* c3, const char* c2) {
        return std::string("\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t") + c6 + "\t" + c5 + "\t0.00\t" + c3 + "\t" + c2 +
               "\t0.00";
    };
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], row({"", "", "", "", "", "", "", "", "Mar", "YTD", "", "Mar", "YTD", "", "Total"}));
    EXPECT_EQ(rows[1],
              row({"", "Account", "", "", "", "", "", "", "2024", "2024", "", "2025", "2025", "", "All Periods"}));
    EXPECT_EQ(rows[2],
              "4000\tContract Revenue" + years("20,000.00", "20,000.00", "15,000.00", "55,000.00") + "\t17500.00");
    EXPECT_EQ(rows[4], "5000\tJob Costs" + years("12,000.00", "12,000.00", "9,000.00", "35,000.00") + "\t10500.00");
    EXPECT_EQ(rows[7], "\tNet Income" + years("7,000.00", "7,000.00", "4,300.00", "15,800.00") + "\t5,650.00");
}

// A year-end closing period takes no column.
TEST_F(TrendStatement, ColumnsOfMonthsLeaveOutTheClosingPeriod) {
    qrv::StatementOptions o;
    o.trendMonths = true;
    o.fpFrom = 10;
    o.fpTo = 13;
    const qrv::TrendColumns c = qrv::trendColumns(o);
    EXPECT_EQ(c.periods, (std::vector<int>{13, 11, 10}));
    EXPECT_EQ(c.labels[0], "Jan");
    EXPECT_EQ(c.years[0], "2025");
    EXPECT_TRUE(c.shown[2]);
    EXPECT_FALSE(c.shown[3]);
    EXPECT_EQ(c.shift[0], -8 * 625);
}

// A column is named by the first word of its period's description; a description that fills its
// 15 characters without a blank names nothing, and its column still prints its figures.
TEST_F(TrendStatement, APeriodDescribedWithoutABlankLeavesItsColumnUnnamedButShown) {
    describePeriod(14, "FebruaryOf2025X");
    describePeriod(13, "January");
    const std::vector<std::string> rows = run("PRINTTRENDSTATEMENT", addStatementSet([](qrv::GLLIMITSRecord& s) {
                                                  s.SELECTEDJOURNALS = 1;
                                                  s.FPFROM = 13;
                                                  s.FPTO = 15;
                                              }));
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "\t" + std::string(10, '\t') + "January\t\tMar\tTotal");
    EXPECT_EQ(rows[2], "4000\tContract Revenue" + columns({"30,000.00", "10,000.00", "15,000.00"}) + "\t55000.00");
    // February's place on the page keeps its figure beside its neighbours.
    std::vector<std::string> february;
    for (const std::string& text : printed("?COL2")) february.push_back(qrv::clip(qrv::leftJustify(text)));
    ASSERT_FALSE(february.empty());
    EXPECT_EQ(february[0], "10000");
}

// Printed from the statement list: the trend statement's preview offers no text file of its own,
// and a set that prints no income statement ends with the preview's own note.
TEST_F(TrendStatement, PrintedFromTheListItOffersNoTextFileAndWithoutAStatementSaysNothingToPreview) {
    addStatementSet([](qrv::GLLIMITSRecord& s) {
        s.ReportTitle = "A trend";
        s.SELECTEDJOURNALS = 1;
    });
    addStatementSet([](qrv::GLLIMITSRecord& s) {
        s.ReportTitle = "B no income statement";
        s.SELECTEDJOURNALS = 1;
        s.TYPES = 0;
    });
    auto ui = qrv::TestDriver::start("BROWSEGLFINANCIALLIMITS");
    ui.pick("?Browse:1", 1);
    ui.press("?Print");
    ASSERT_EQ(preview->shown().size(), 1u) << ui.describe();
    EXPECT_EQ(preview->shown().back().textFileName, "");
    EXPECT_EQ(preview->shown().back().options, (std::array<int, 3>{1, 0, 1}));
    ui.pick("?Browse:1", 2);
    ui.press("?Print");
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_EQ(ui.message().title, "NOTE...");
    EXPECT_EQ(ui.message().text, "Nothing to Preview.");
    EXPECT_EQ(ui.message().icon, qrv::Icon::Information);
    ui.answer(1);
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

}  // namespace
}  // namespace qrvtest
