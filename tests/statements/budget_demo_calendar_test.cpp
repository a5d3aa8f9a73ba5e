// The budget ranges on calendars made as the demo company's are (a startup period, the months and
// a year-end closing period after each fiscal year). On a year that begins in January the budget
// list opens on the twelve months, an annual budget of 12,000.00 spread evenly gives each month
// 1,000.00 and the two other periods nothing, and a new print format's year-to-date budget range
// is the twelve months. On a year that runs from July to June (a startup period on 30 June 2024,
// then 2 JUL 2024 to 13 JUN 2025, 14 the year-end period, 15 JUL 2025 to 26 JUN 2026, 27 the
// year-end period and 28 JUL 2026) the calendar-year range holds where it lies within one fiscal
// year; where it would straddle two it gives way to the fiscal year; with no period in January of
// the year, the budget list keeps its range and the year-to-date range stays 0.

#include <gtest/gtest.h>

#include <memory>

#include "accounts/period_series.h"
#include "data/file_registry.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/records/sqlite_schema.h"
#include "runtime/reports/preview_scripted.h"
#include "runtime/values/clock.h"
#include "runtime/values/date.h"
#include "suite/records/limits.h"
#include "suite/services/call_globals.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/queues.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace qrvtest {
namespace {

class BudgetCalendar : public ::testing::Test {
protected:
    void SetUp() override {
        qrv::setDataFolder(folder.path().string());
        qrv::setControlFolder(folder.path().string());
        // Every table, as the program makes them with a company: a report makes none.
        qrv::ensureTables(qrv::Database::forStore(qrv::Store::Company), qrv::filesOfStore(qrv::Store::Company));
        qrv::setPreviewSink(std::make_shared<qrv::ScriptedPreviewSink>());
        qrv::USERID.set(qrv::Str<3>("ABC"));
        qrv::GLO_PRINTPREVIEW = 1;
        qrv::FIRSTFP = 0;
        qrv::LASTFP = 0;
    }
    void TearDown() override {
        qrv::setPreviewSink(nullptr);
        qrv::USERID.set(qrv::Str<3>());
    }

    // The periods a series adds to an empty calendar from the month and year given, and the account
    // 6000 with its balance rows.
    static void seedCalendar(int startingMonth, int startingYear, int fiscalYearEndMonth, int periods) {
        qrv::PeriodSeriesRequest series;
        series.periodsToAdd = periods;
        series.startingMonth = startingMonth;
        series.startingYear = startingYear;
        series.fiscalYearEndMonth = fiscalYearEndMonth;
        for (const qrv::NewPeriod& p : qrv::computePeriodSeries(series))
            seedRecord<qrv::GLFISCALRecord>([&](qrv::GLFISCALRecord& f) {
                f.FiscalPeriod = static_cast<uint16_t>(p.number);
                f.Description = p.description;
                f.FPLabel = p.label;
                f.BeginDate = p.beginDate;
                f.EndDate = p.endDate;
                f.Status = "O";
                f.YEAREND = p.yearEnd ? 1 : 0;
            });
        seedAccount("6000");
    }

    qrv::test::ScratchFolder folder;
};

class BudgetDemoCalendar : public BudgetCalendar {
protected:
    void SetUp() override {
        BudgetCalendar::SetUp();
        seedCalendar(1, 2025, 12, 14);
    }

    static std::string budgetOf(int period) {
        qrv::LocalRecord<qrv::GLBALRecord> b;
        b.rec.AccountNumber = "6000";
        b.rec.FiscalPeriod = static_cast<uint16_t>(period);
        EXPECT_EQ(b.file().tryFetch("KEYACCOUNTFP"), 0);
        return b.rec.Budget.value().toString(2);
    }

    qrv::ScopedClock clock{qrv::makeDate(6, 15, 2025), qrv::makeTime(9, 0)};
};

TEST_F(BudgetDemoCalendar, AnAnnualBudgetGoesToTheTwelveMonths) {
    auto ui = qrv::TestDriver::start("BROWSEGLBUDGETS");
    EXPECT_EQ(qrv::FIRSTFP.load(), 2);
    EXPECT_EQ(qrv::LASTFP.load(), 13);
    ui.pick("?Browse:1", 1);
    ui.press("?Change");
    EXPECT_EQ(ui.title(), "Changing an Account Budget");
    ui.type("?ANNUALBUDGET", "12000");
    ui.answer("&Evenly");
    ui.press("?OK");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();

    EXPECT_EQ(budgetOf(1), "0.00");  // the startup period
    for (int p = 2; p <= 13; ++p) EXPECT_EQ(budgetOf(p), "1000.00") << p;
    EXPECT_EQ(budgetOf(14), "0.00");  // the year-end closing period
}

// A new print format's year-to-date budget range on this calendar: the twelve months from January,
// neither the startup period before them nor the closing period after.
TEST_F(BudgetDemoCalendar, ANewPrintFormatsYearToDateRangeIsTheTwelveMonths) {
    qrv::CURRENTFISCALPERIOD = 7;
    auto ui = qrv::TestDriver::start("BROWSEGLFINANCIALLIMITS");
    ui.press("?Insert");
    EXPECT_EQ(ui.title(), "Adding a Financial Statement  (New)") << ui.describe();
    ui.type("?GLL:FPFROM", "5");
    EXPECT_EQ(ui.text("?GLL:REFFROM"), "2");
    EXPECT_EQ(ui.text("?RefFromDescription"), "JAN 2025");
    EXPECT_EQ(ui.text("?GLL:REFTO"), "13");
    EXPECT_EQ(ui.text("?RefToDescription"), "DEC 2025");
    ui.press("?Cancel");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

class BudgetFiscalYear : public BudgetCalendar {
protected:
    void SetUp() override {
        BudgetCalendar::SetUp();
        seedCalendar(7, 2024, 6, 28);
    }
    void TearDown() override {
        qrv::clearFixedClock();
        BudgetCalendar::TearDown();
    }
};

// The budget list opened on a day: the range it shows.
TEST_F(BudgetFiscalYear, TheBudgetListsRange) {
    struct Case {
        qrv::Date today;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        // January 2025 to December 2025 would straddle the year ending in June: today's fiscal year
        {qrv::makeDate(2, 15, 2025), "JUL 2024", "JUN 2025"},
        // no period begins on 1 January 2024: the range of the process (none yet) stays
        {qrv::makeDate(8, 15, 2024), "", ""},
    };
    for (const Case& c : cases) {
        qrv::FIRSTFP = 0;
        qrv::LASTFP = 0;
        const qrv::ScopedClock clock{c.today, qrv::makeTime(9, 0)};
        auto ui = qrv::TestDriver::start("BROWSEGLBUDGETS");
        EXPECT_EQ(ui.text("?FIRSTFPDESCRIPTION"), c.first) << c.today.day;
        EXPECT_EQ(ui.text("?LASTFPDESCRIPTION"), c.last) << c.today.day;
        ui.press("?Close");
        EXPECT_TRUE(ui.finished()) << ui.describe();
    }
}

// A new print format's To period gives its year-to-date budget range.
TEST_F(BudgetFiscalYear, ANewPrintFormatsYearToDateRange) {
    struct Case {
        const char* to;
        const char* refFrom;
        const char* refTo;
    };
    const Case cases[] = {
        {"10", "1", "14"},  // March 2025: January to December 2025 would straddle, the fiscal year
        {"4", "", ""},  // September 2024: no period begins in January 2024, the range stays 0
    };
    qrv::CURRENTFISCALPERIOD = 3;
    for (const Case& c : cases) {
        auto ui = qrv::TestDriver::start("BROWSEGLFINANCIALLIMITS");
        ui.press("?Insert");
        ASSERT_EQ(ui.title(), "Adding a Financial Statement  (New)") << ui.describe();
        ui.type("?GLL:FPTO", c.to);
        EXPECT_EQ(ui.text("?GLL:REFFROM"), c.refFrom) << c.to;
        EXPECT_EQ(ui.text("?GLL:REFTO"), c.refTo) << c.to;
        ui.press("?Cancel");
        ui.press("?Close");
        EXPECT_TRUE(ui.finished()) << ui.describe();
    }
}

// A budget proof that selects no periods, printed from its list in March 2025: the thirteen period
// numbers from January would straddle two fiscal years, so the current fiscal year prints.
TEST_F(BudgetFiscalYear, ABudgetProofWithoutPeriodsPrintsTheCurrentFiscalYear) {
    qrv::CURRENTFISCALPERIOD = 10;
    qrv::LocalRecord<qrv::GLLIMITSRecord> set;
    set.rec.REPORT = "Budget Proof Listing";
    set.rec.ReportTitle = "Year";
    set.rec.USERID = "ABC";
    set.rec.INCLUDENOBUDGETACCOUNTS = 1;
    ASSERT_EQ(set.file().tryInsert(), 0);
    auto rows = std::make_shared<std::vector<std::string>>();
    auto ui = qrv::TestDriver::start([rows] {
        qrv::ProcedureRegistry::instance().call("BROWSEGLBUDGETPROOFLIMITS");
        for (const qrv::RxQueueRow& r : *qrv::RXQUEUE.lock()) rows->push_back(r.Line.str());
    });
    ui.press("?Print");
    ui.press("?Close");
    ASSERT_TRUE(ui.finished()) << ui.describe();
    ASSERT_GE(rows->size(), 4u);
    EXPECT_EQ((*rows)[3],
              "Account\tDescription\tTotal "
              "Budget\tSTART\tJUL24\tAUG24\tSEP24\tOCT24\tNOV24\tDEC24\tJAN25\tFEB25\tMAR25\tAPR25\tMAY25\tJUN25");
}

}  // namespace
}  // namespace qrvtest
