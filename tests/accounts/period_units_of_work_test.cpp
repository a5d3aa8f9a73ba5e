// Adding and deleting fiscal periods is all or nothing: each write is made to fail in turn and the
// files must hold what they held before; a calendar held by another station refuses the step.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "accounts/fiscal_procedures.h"
#include "suite/services/session_globals.h"
#include "data/glfiscal.h"
#include "suite/records/notes.h"
#include "runtime/records/database.h"
#include "runtime/records/file_manager.h"
#include "support/test_driver.h"
#include "support/write_faults.h"
#include "tests/accounts/fiscal_test_fixture.h"

namespace {

using namespace qrv;
using qrvtest::companyContents;
using qrvtest::failEachWriteOf;

// Each test takes the company's contents just before the step, then lets failEachWriteOf repeat
// the step with a different write failing each time. The second function it is given runs after
// each failure; the last repetition goes through, and the number of writes is returned.
class PeriodUnitsOfWorkTest : public qrvtest::FiscalCalendarTest {
protected:
    void SetUp() override {
        FiscalCalendarTest::SetUp();
        GLO_LOGUSERACTIVITY = 0;  // only the writes of the units of work count
    }
    // After a failed step: the user is told, and nothing was written.
    void expectToldAndUnchanged(TestDriver& ui, const std::vector<std::string>& before) {
        // The message has to be answered here, otherwise the next repetition could not press its
        // button.
        ASSERT_TRUE(ui.showsMessage());
        ui.answer(1);
        EXPECT_EQ(companyContents(), before);
    }
};

// The window stays open with its entries after a failure, so the same window serves all the
// repetitions. The one snapshot stays valid as well, since a failed round leaves nothing behind.
TEST_F(PeriodUnitsOfWorkTest, SeveralNewPeriodsAndTheirBalanceRowsAreAddedTogether) {
    addMonths(12);
    auto ui = TestDriver::start("INSERTMULTIPLEPERIODS");
    ui.type("?PeriodsToAdd", "2").choose("?FiscalYearEndMonth", "December");
    const auto before = companyContents();
    const int writes = failEachWriteOf([&] { ui.press("?Proceed").answer("&Yes"); },
                                       [&] {
                                           expectToldAndUnchanged(ui, before);
                                           EXPECT_FALSE(ui.finished());
                                       });
    EXPECT_EQ(writes, 6);  // two periods, and a row of each for the two accounts
    EXPECT_EQ(ui.message().title, "Process Complete");
    ui.answer("&OK");
    EXPECT_EQ(periods().size(), 14u);
    expectBalanceRowsComplete();
}

// The form must survive each failed save, because the next round presses OK on it again without
// typing the fields anew.
TEST_F(PeriodUnitsOfWorkTest, ANewPeriodAndItsBalanceRowsAreAddedTogether) {
    addMonths(2);
    auto ui = TestDriver::start("UPDATEGLFISCAL", InsertRecord);
    ui.type("?GLF:Description", "MAR 2024").type("?GLF:BeginDate", "3/1/24").focus("?GLF:EndDate");
    const auto before = companyContents();
    const int writes = failEachWriteOf([&] { ui.press("?OK"); },
                                       [&] {
                                           if (ui.showsMessage()) ui.answer(1);
                                           EXPECT_EQ(companyContents(), before);
                                           EXPECT_TRUE(ui.visible("?GLF:Description"));  // the fields show again
                                       });
    // One write for the period and one balance row for each of the two accounts.
    EXPECT_EQ(writes, 3);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(periods().size(), 3u);
    expectBalanceRowsComplete();
}

TEST_F(PeriodUnitsOfWorkTest, APeriodGoesWithItsNotesAndBalanceRowsOrNothingGoes) {
    addMonths(3);
    {
        // The note is tied to period 3 by the file name and the period number held as text.
        NOTESRecord note;
        note.FILENAME = "GLFiscal";
        note.ENTITYID = "3";
        ASSERT_EQ(access(note).tryInsert(), 0);
        // The record is local to this block, so its access is released before the record goes out
        // of scope.
        releaseAccess(&note);
    }
    const auto before = companyContents();
    const int writes = failEachWriteOf(
        [&] {
            // Unlike the insert windows, the delete closes whether it succeeds or fails, so each
            // round starts a new one and fetches period 3 again. An ASSERT inside the inner
            // function leaves only that function, which then skips the call of UpdateGLFiscal.
            auto ui = TestDriver::start([] {
                GLF.FiscalPeriod = 3;
                ASSERT_EQ(access(GLF).tryFetch("KEYFISCALPERIODUP"), 0);
                globalRequest() = DeleteRecord;
                UpdateGLFiscal();
            });
            ui.answer("&OK");
            // The first answer confirms the delete; a further message appears when a write failed.
            if (ui.showsMessage()) ui.answer(1);
            ASSERT_TRUE(ui.finished());
        },
        [&] { EXPECT_EQ(companyContents(), before); });
    EXPECT_EQ(writes, 4);  // the period, its note and the two accounts' rows
    EXPECT_EQ(periods().size(), 2u);
    expectBalanceRowsComplete();
}

// A line posted in period 4 holds that period and those before it: periods 1 to 3 stay although
// nothing was posted to them. The 16 periods after it go, each with one period record and two
// balance rows, 48 writes in all.
TEST_F(PeriodUnitsOfWorkTest, AllUnusedPeriodsGoTogetherOrNoneGoes) {
    addMonths(20);
    addPostedLine(4);
    auto ui = TestDriver::start("BROWSEGLFISCAL");
    const auto before = companyContents();
    const int writes = failEachWriteOf([&] { ui.pick("?Browse:1", 1).press("?Delete").answer("&All"); },
                                       [&] {
                                           expectToldAndUnchanged(ui, before);
                                           EXPECT_EQ(ui.rowCount("?Browse:1"), 20);
                                       });
    EXPECT_EQ(writes, 16 * 3);  // periods 5 to 20, each with the two accounts' rows
    EXPECT_EQ(ui.rowCount("?Browse:1"), 4);
    ui.press("?Close");
    expectBalanceRowsComplete();
}

TEST_F(PeriodUnitsOfWorkTest, ACalendarHeldByAnotherStationRefusesTheStepAndWritesNothing) {
    addMonths(12);
    auto ui = TestDriver::start("INSERTMULTIPLEPERIODS");
    ui.type("?PeriodsToAdd", "2").choose("?FiscalYearEndMonth", "December");
    const auto before = companyContents();
    sqlite3* other = nullptr;
    // A second connection to the same database plays the other station. BEGIN IMMEDIATE takes
    // SQLite's write lock at once, without having to write anything, so the contents can still be
    // compared afterwards.
    ASSERT_EQ(sqlite3_open(databasePath(Store::Company).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ui.press("?Proceed").answer("&Yes");  // waits out the time-out
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Transaction Framing Error");
    // The text carries SQLite's own message and its code, 5 (SQLITE_BUSY).
    EXPECT_EQ(ui.message().text,
              "Error: (database is locked (5)) attempting to frame the insert transaction on GLFISCAL, GLMASTER, "
              "GLBAL.  Insert transaction cancelled.");
    ui.answer(1);
    // The lock has to be given up before the second Proceed below, which reuses the window and its
    // entries and brings the 12 periods to 14.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(companyContents(), before);

    ui.press("?Proceed").answer("&Yes");  // the other station let go
    EXPECT_EQ(ui.message().title, "Process Complete");
    ui.answer("&OK");
    EXPECT_EQ(periods().size(), 14u);
}

}  // namespace
