// Adding a run of periods: monthly periods, the year-end period after each fiscal year's last
// month, the startup period on an empty calendar, and every account's balance rows.
#include <gtest/gtest.h>

#include "accounts/fiscal_procedures.h"
#include "runtime/values/clock.h"
#include "runtime/values/date.h"
#include "runtime/windows/error_manager.h"
#include "support/test_driver.h"
#include "tests/accounts/fiscal_test_fixture.h"

namespace {

using namespace qrv;

class InsertMultiplePeriodsTest : public qrvtest::FiscalCalendarTest {};

TEST_F(InsertMultiplePeriodsTest, TwelveMonthsAfterTheYearsEndBringTheirYearEndPeriod) {
    addMonths(12);  // January to December 2024
    auto ui = TestDriver::start("INSERTMULTIPLEPERIODS");
    EXPECT_EQ(ui.title(), "Add Multiple Fiscal Periods");
    EXPECT_EQ(errorManagerInForce().procedureName(), "InsertMultiplePeriods");  // file errors name the window
    EXPECT_EQ(ui.text("?StartingMonth"), "January");
    EXPECT_EQ(ui.text("?StartingYear"), "2025");
    EXPECT_FALSE(ui.enabled("?StartingMonth"));
    EXPECT_FALSE(ui.enabled("?StartingYear"));
    EXPECT_EQ(ui.text("?FiscalYearEndMonth"), "");  // the calendar has no year-end period yet
    ui.type("?PeriodsToAdd", "12").press("?Proceed");
    EXPECT_EQ(ui.message().title, "Confirm Adding Multiple Fiscal Periods");  // asked before the month is looked at
    ui.answer("&Yes");
    EXPECT_FALSE(ui.showsMessage());  // a blank last month only takes the focus there
    EXPECT_EQ(ui.focusedEquate(), "?FiscalYearEndMonth");
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(periods().size(), 12u);

    ui.choose("?FiscalYearEndMonth", "December").press("?Proceed");
    EXPECT_EQ(ui.message().title, "Confirm Adding Multiple Fiscal Periods");
    EXPECT_EQ(ui.message().text, "Are you sure you want to add 12 fiscal periods?");
    EXPECT_EQ(ui.message().icon, Icon::Question);
    EXPECT_EQ(ui.message().buttons, (std::vector<std::string>{"&No", "&Yes"}));
    ui.answer("&Yes");
    EXPECT_EQ(ui.message().title, "Process Complete");
    EXPECT_EQ(ui.message().text, "Fiscal Periods have been added and are ready for transaction processing.");
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished());

    auto p = periods();
    ASSERT_EQ(p.size(), 25u);
    EXPECT_EQ(p[12].description, "JAN 2025");
    EXPECT_EQ(p[12].label, "JAN25");
    EXPECT_EQ(p[13].end, makeDate(2, 28, 2025));
    EXPECT_EQ(p[23].description, "DEC 2025");
    EXPECT_EQ(p[24].description, "Year End 2025");
    EXPECT_EQ(p[24].label, "YREND");
    EXPECT_EQ(p[24].yearEnd, 1);
    EXPECT_EQ(p[24].begin, makeDate(12, 31, 2025));
    EXPECT_EQ(p[24].number, 25);
    expectBalanceRowsComplete();
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Added fiscal periods from (13) JAN 2025 to (25) Year End 2025"}));
}

TEST_F(InsertMultiplePeriodsTest, TwoUsersAddingAtOnceGoOnFromEachOthersPeriods) {
    addMonths(12);  // January to December 2024
    auto first = TestDriver::start("INSERTMULTIPLEPERIODS");
    auto second = TestDriver::start("INSERTMULTIPLEPERIODS");  // both opened on a calendar ending in December
    for (TestDriver* ui : {&first, &second}) {
        EXPECT_EQ(ui->text("?StartingYear"), "2025");
        ui->type("?PeriodsToAdd", "3").choose("?FiscalYearEndMonth", "December").press("?Proceed");
        ui->answer("&Yes").answer("&OK");
        ASSERT_TRUE(ui->finished());
    }
    auto p = periods();
    ASSERT_EQ(p.size(), 18u);
    for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].number, int(i) + 1);
    EXPECT_EQ(p[12].description, "JAN 2025");
    EXPECT_EQ(p[15].description, "APR 2025");  // the second run goes on where the first ended
    EXPECT_EQ(p[17].description, "JUN 2025");
    expectBalanceRowsComplete();
}

TEST_F(InsertMultiplePeriodsTest, AnEmptyCalendarStartsWithTheStartupPeriod) {
    auto ui = TestDriver::start("INSERTMULTIPLEPERIODS");
    EXPECT_EQ(ui.text("?PeriodsToAdd"), "18");
    EXPECT_EQ(ui.text("?FiscalYearEndMonth"), "December");
    EXPECT_EQ(ui.text("?StartingMonth"), monthName(monthOf(today())));
    ui.choose("?StartingMonth", "March").type("?StartingYear", "2024").press("?Proceed").answer("&Yes").answer("&OK");
    ASSERT_TRUE(ui.finished());
    auto p = periods();
    ASSERT_EQ(p.size(), 18u);
    EXPECT_EQ(p[0].description, "Startup");
    EXPECT_EQ(p[0].label, "START");
    EXPECT_EQ(p[0].end, makeDate(2, 29, 2024));
    EXPECT_EQ(p[0].quarter, 1);
    EXPECT_EQ(p[10].description, "DEC 2024");
    EXPECT_EQ(p[11].description, "Year End 2024");
    EXPECT_EQ(p[17].description, "JUN 2025");
    expectBalanceRowsComplete();
}

TEST_F(InsertMultiplePeriodsTest, OnePeriodNeedsNoConfirmationAndNoneDoesNothing) {
    addMonths(1);
    auto ui = TestDriver::start("INSERTMULTIPLEPERIODS");
    EXPECT_EQ(ui.text("?PeriodsToAdd"), "");
    ui.press("?Proceed");  // none asked for, and no last month either: nothing happens, nothing is said
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(periods().size(), 1u);
    ui.type("?PeriodsToAdd", "1").press("?Proceed");  // one period: no question, the blank month takes the focus
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(ui.focusedEquate(), "?FiscalYearEndMonth");
    EXPECT_EQ(periods().size(), 1u);
    ui.choose("?FiscalYearEndMonth", "June").press("?Proceed");
    EXPECT_EQ(ui.message().title, "Process Complete");
    ui.answer("&OK");
    auto p = periods();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].description, "FEB 2024");
    expectBalanceRowsComplete();
}

TEST_F(InsertMultiplePeriodsTest, AStartingYearOutOfRangeIsAskedForAgain) {
    auto ui = TestDriver::start("INSERTMULTIPLEPERIODS");
    ui.type("?StartingYear", "1700").press("?Proceed").answer("&Yes");
    EXPECT_EQ(ui.message().text, "Enter a starting year from 1801 to 9999.");
    ui.answer("&OK");
    EXPECT_EQ(ui.focusedEquate(), "?StartingYear");
    EXPECT_TRUE(periods().empty());
}

TEST_F(InsertMultiplePeriodsTest, CancelAddsNothing) {
    auto ui = TestDriver::start("INSERTMULTIPLEPERIODS");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCancelled);
    EXPECT_TRUE(periods().empty());
}

// Period numbers are 16-bit: the period that would need a number past the highest is refused in the
// file's own words, with the step that failed, and none of the run is added.
TEST_F(InsertMultiplePeriodsTest, RunningOutOfPeriodNumbersSaysWhyInTheFilesWordsAndAddsNothing) {
    addPeriodNumbered(65534, "DEC 2024");
    auto ui = TestDriver::start("INSERTMULTIPLEPERIODS");
    ui.type("?PeriodsToAdd", "2").choose("?FiscalYearEndMonth", "December").press("?Proceed").answer("&Yes");
    expectNoPeriodNumberLeft(ui);
    auto p = periods();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].number, 65534);
    EXPECT_TRUE(logTexts().empty());
}

}  // namespace
