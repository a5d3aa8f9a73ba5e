// The budget range on a calendar made as the demo company's is (a startup period, twelve months
// and the year-end closing period): the budget list opens on the twelve months, and an annual
// budget of 12,000.00 spread evenly gives each month 1,000.00 and the two other periods nothing; a
// new print format's year-to-date budget range is the twelve months.

#include <gtest/gtest.h>

#include "accounts/period_series.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "suite/services/session_globals.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace qrvtest {
namespace {

class BudgetDemoCalendar : public ::testing::Test {
protected:
    void SetUp() override {
        qrv::setDataFolder(folder.path().string());
        qrv::setControlFolder(folder.path().string());
        qrv::USERID.set(qrv::Str<3>("ABC"));
        qrv::FIRSTFP = 0;
        qrv::LASTFP = 0;
        qrv::PeriodSeriesRequest year;
        year.periodsToAdd = 14;
        year.startingMonth = 1;
        year.startingYear = 2025;
        year.fiscalYearEndMonth = 12;
        for (const qrv::NewPeriod& p : qrv::computePeriodSeries(year))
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
    void TearDown() override { qrv::USERID.set(qrv::Str<3>()); }

    static std::string budgetOf(int period) {
        qrv::LocalRecord<qrv::GLBALRecord> b;
        b.rec.AccountNumber = "6000";
        b.rec.FiscalPeriod = static_cast<uint16_t>(period);
        EXPECT_EQ(b.file().tryFetch("KEYACCOUNTFP"), 0);
        return b.rec.Budget.value().toString(2);
    }

    qrv::test::ScratchFolder folder;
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

}  // namespace
}  // namespace qrvtest
