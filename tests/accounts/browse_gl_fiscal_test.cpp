// The period list: the picker of other windows, the current period, deleting from the top.
#include <gtest/gtest.h>

#include <memory>

#include "accounts/fiscal_period_deletion.h"
#include "accounts/fiscal_procedures.h"
#include "data/glfiscal.h"
#include "data/systems.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/write_fault.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"
#include "runtime/windows/error_manager.h"
#include "support/test_driver.h"
#include "tests/accounts/fiscal_test_fixture.h"

namespace {

using namespace qrv;

class BrowseGLFiscalTest : public qrvtest::FiscalCalendarTest {};

// The values the calling window would see after the lookup. No period is -1, so a lookup that has
// not returned yet cannot be taken for a pick.
struct Picked {
    int period = -1;
    std::string label;
    int response = 0;
};
// Kept at namespace scope because the started procedure writes it when the list closes, long after
// startPickerFrom has returned.
Picked picked;

// Another window's lookup button: the period in its field goes to the buffer, the list picks.
TestDriver startPickerFrom(int periodInField) {
    // Cleared before each start, so that the second lookup in a test cannot pass on the values
    // left by the first.
    picked = {};
    return TestDriver::start([periodInField] {
        // The buffer and the request are filled inside the started procedure and before the call,
        // because the list takes its highlighted row and its select mode from them.
        GLF.FiscalPeriod = static_cast<uint16_t>(periodInField);
        globalRequest() = SelectRecord;
        ProcedureRegistry::instance().call("BROWSEGLFISCAL");
        picked = {GLF.FiscalPeriod, GLF.FPLabel.str(), globalResponse()};
    });
}

TEST_F(BrowseGLFiscalTest, AnotherWindowPicksAPeriodInSelectMode) {
    addMonths(3);
    auto ui = startPickerFrom(2);
    EXPECT_EQ(ui.title(), "Fiscal Periods");
    // The list runs from the highest period down: with three months, row 1 is period 3 and the
    // caller's period 2 stands in row 2.
    EXPECT_EQ(ui.row("?Browse:1", 1), (std::vector<std::string>{"0", "0003", "MAR 2024", "3/ 1/24", "3/31/24", "O"}));
    EXPECT_EQ(ui.selectedRow("?Browse:1"), 2);  // the caller's period is highlighted
    EXPECT_FALSE(ui.enabled("?Insert"));
    EXPECT_FALSE(ui.enabled("?Change"));
    ui.pick("?Browse:1", 1).press("?Select");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(picked.period, 3);
    EXPECT_EQ(picked.label, "P3");
    EXPECT_EQ(picked.response, RequestCompleted);

    auto again = startPickerFrom(1);
    again.press("?Close");
    ASSERT_TRUE(again.finished());
    // In select mode Close means that nothing was picked. Opened without a request, as in the next
    // test, the same button answers RequestCompleted.
    EXPECT_EQ(picked.response, RequestCancelled);
}

TEST_F(BrowseGLFiscalTest, TheCheckBoxesFilterByStatusAndAreRememberedWhenTheListCloses) {
    addMonths(2);
    addMonths(1, "C");
    addMonths(1, "");  // a blank status is always listed
    auto ui = TestDriver::start("BROWSEGLFISCAL");
    EXPECT_EQ(errorManagerInForce().procedureName(), "BrowseGLFiscal");  // file errors name the list
    EXPECT_TRUE(ui.checked("?ShowOpen") && ui.checked("?ShowClosed") && ui.checked("?ShowLocked"));
    // Two open, one closed and one blank period make 4 rows. Without the closed one 3 are left,
    // and without the open ones too only the blank one remains.
    EXPECT_EQ(ui.rowCount("?Browse:1"), 4);
    EXPECT_EQ(ui.control("?Browse:1").model()->cellStyle(2, 2).foreground, 32768);  // closed in green
    ui.check("?ShowClosed", false);
    EXPECT_EQ(ui.rowCount("?Browse:1"), 3);
    ui.check("?ShowOpen", false);
    EXPECT_EQ(ui.rowCount("?Browse:1"), 1);
    ui.check("?ShowOpen", true).press("?Close");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    // The entry holds one digit for each box: the 0 in the middle is the cleared Closed box, and
    // the two others are ticked again by the time the list closes.
    EXPECT_NE(iniText().find("GLPeriods=101"), std::string::npos) << iniText();

    auto reopened = TestDriver::start("BROWSEGLFISCAL");
    EXPECT_FALSE(reopened.checked("?ShowClosed"));
    // The remembered switches apply from the opening on: the two open periods and the blank one
    // are listed, the closed one is not.
    EXPECT_EQ(reopened.rowCount("?Browse:1"), 3);
}

TEST_F(BrowseGLFiscalTest, SettingTheCurrentPeriodKeepsWhatOthersStoredInTheSetUpRecord) {
    startInTheFirstOfThreePeriods();
    auto ui = TestDriver::start("BROWSEGLFISCAL");
    EXPECT_EQ(ui.control("?Browse:1").model()->cellStyle(3, 1).icon, 1);  // period 1 is current
    ASSERT_TRUE(ui.visible("?SetCurrent"));

    {  // meanwhile a posting takes the next journal number
        // A record object of its own plays the other station, so the change reaches the file
        // without passing through the open list. Saving the current period must therefore start
        // from what the file holds now; a copy read when the list opened would put the old journal
        // number back over the 77.
        auto s = std::make_unique<SYSTEMSRecord>();
        access(*s).setRecordOrder();
        ASSERT_EQ(access(*s).tryNext(), 0);
        s->LastJournalNumber = 77;
        ASSERT_EQ(access(*s).tryUpdate(), 0);
        releaseAccess(s.get());
    }
    ui.pick("?Browse:1", 1).press("?SetCurrent");
    EXPECT_EQ(ui.control("?Browse:1").model()->cellStyle(1, 1).icon, 1);
    // Icon 1 marks the current period. The row that was current before must be redrawn with icon
    // 2, or two periods would look current.
    EXPECT_EQ(ui.control("?Browse:1").model()->cellStyle(3, 1).icon, 2);
    ui.press("?SetCurrent");  // already current: nothing more
    ui.press("?Close");

    auto s = std::make_unique<SYSTEMSRecord>();
    access(*s).setRecordOrder();
    ASSERT_EQ(access(*s).tryNext(), 0);
    EXPECT_EQ(s->CurrentFiscalPeriod, 3);
    EXPECT_EQ(s->CurrentFPLabel, "P3");
    EXPECT_EQ(s->LastJournalNumber, 77u);
    releaseAccess(s.get());
    EXPECT_EQ(CURRENTFISCALPERIOD.load(), 3);
    EXPECT_EQ(CURRENTFPLABEL.get(), "P3");
    // Two presses leave a single entry, since the second one finds period 3 already current and
    // neither saves nor logs.
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Changed Current Fiscal Period from (1) P1 to (3) P3."}));
}

// The set-up record refuses the new current period: the user is told, the session still works in
// the chosen period, and the log records no change of the company's current period.
TEST_F(BrowseGLFiscalTest, AFailedSaveOfTheCurrentPeriodStillMovesTheSessionButLogsNothing) {
    startInTheFirstOfThreePeriods();
    auto ui = TestDriver::start("BROWSEGLFISCAL");
    ui.pick("?Browse:1", 1);
    // With 0 the very next write fails, and -1 turns the injected fault off again. It is armed
    // after the row is picked and disarmed right after the press, so that it hits the save of the
    // set-up record and no later write.
    failWriteAfter(0);
    ui.press("?SetCurrent");
    failWriteAfter(-1);
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, std::string(kInjectedWriteFault) + " Saving Systems");
    EXPECT_EQ(ui.message().title, "");  // a file error: its text alone, with no caption or icon
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer("&OK");
    EXPECT_EQ(CURRENTFISCALPERIOD.load(), 3);
    EXPECT_EQ(CURRENTFPLABEL.get(), "P3");
    EXPECT_EQ(ui.control("?Browse:1").model()->cellStyle(1, 1).icon, 1);
    EXPECT_EQ(ui.control("?Browse:1").model()->cellStyle(3, 1).icon, 2);
    ui.press("?Close");
    ASSERT_TRUE(ui.finished());

    // Read back from the file, the company's current period is still 1 while this session already
    // works in 3. The two may differ after a failed save.
    auto s = std::make_unique<SYSTEMSRecord>();
    access(*s).setRecordOrder();
    ASSERT_EQ(access(*s).tryNext(), 0);
    EXPECT_EQ(s->CurrentFiscalPeriod, 1);
    releaseAccess(s.get());
    EXPECT_TRUE(logTexts().empty());
}

TEST_F(BrowseGLFiscalTest, TheUsersRightsDecideWhichButtonsShow) {
    addMonths(1);
    // The first two members are the rights granted, the last three the buttons expected to show.
    // Insert and Change follow the right to maintain and share one expectation.
    struct Case {
        bool maintain, setCurrent;
        bool insert, setCurrentShown, remove;
    };
    for (Case c : {Case{true, false, true, false, true}, Case{false, true, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "maintain " << c.maintain << " set current " << c.setCurrent);
        {
            // Takes away the user left by the pass before, so that setRights starts without one.
            // If the fetch finds no such user, there is nothing to delete and the pass goes on.
            USERFILERecord u;
            u.USERID = "ABC";
            if (access(u).tryFetch("KEYUSERID") == 0) { ASSERT_EQ(access(u).tryDeleteRecord(), 0); }
            releaseAccess(&u);
        }
        setRights(c.maintain, c.setCurrent);
        auto ui = TestDriver::start("BROWSEGLFISCAL");
        EXPECT_EQ(ui.visible("?Insert"), c.insert);
        EXPECT_EQ(ui.visible("?Change"), c.insert);
        EXPECT_EQ(ui.visible("?SetCurrent"), c.setCurrentShown);
        EXPECT_EQ(ui.visible("?Delete"), c.remove);
        ui.press("?Close");
    }
}

TEST_F(BrowseGLFiscalTest, OnlyTheHighestUnpostedPeriodMayBeDeleted) {
    addMonths(4);
    addPostedLine(4);
    auto ui = TestDriver::start("BROWSEGLFISCAL");
    // Row 2 is period 3, which is refused because period 4 stands above it. Row 1 is period 4, the
    // highest one, which is refused for its posted line. The two refusals share a title and differ
    // in their text.
    ui.pick("?Browse:1", 2).press("?Delete");
    EXPECT_EQ(ui.message().title, "Cannot Delete");
    EXPECT_EQ(ui.message().text, "You can only delete the most recently added|(highest numbered) fiscal period.");
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer("&OK");
    ui.pick("?Browse:1", 1).press("?Delete");
    EXPECT_EQ(ui.message().text, "Transactions have already been posted to this|fiscal period.  It cannot be deleted.");
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer("&OK");
    EXPECT_EQ(ui.rowCount("?Browse:1"), 4);
    ui.press("?Close");
    EXPECT_EQ(periods().size(), 4u);
    expectBalanceRowsComplete();
}

// A line posted to the period while its deletion is being confirmed (at another station) refuses it
// with the same "Cannot Delete", without an icon.
TEST_F(BrowseGLFiscalTest, APeriodPostedToWhileItsDeletionIsConfirmedIsNotDeleted) {
    addMonths(3);
    auto ui = TestDriver::start("BROWSEGLFISCAL");
    // With nothing posted, the question about all unused periods comes first, and Highlighted
    // leads on to the confirmation. The line is posted only while that confirmation is open, so
    // the refusal proves that posted lines are looked for again after OK, not just when Delete is
    // pressed.
    ui.pick("?Browse:1", 1).press("?Delete").answer("&Highlighted");
    ASSERT_EQ(ui.message().title, "Confirm Delete");
    addPostedLine(3);
    ui.answer("OK");
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_EQ(ui.message().title, "Cannot Delete");
    EXPECT_EQ(ui.message().text, "Transactions have already been posted to this|fiscal period.  It cannot be deleted.");
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer("&OK");
    ui.press("?Close");
    EXPECT_EQ(periods().size(), 3u);
}

TEST_F(BrowseGLFiscalTest, DeletingTheHighestPeriodTakesItsBalanceRowsAfterTheConfirmation) {
    addMonths(3);
    auto ui = TestDriver::start("BROWSEGLFISCAL");
    ui.pick("?Browse:1", 1).press("?Delete");
    EXPECT_EQ(ui.message().title, "Delete All Unused?");  // nothing is posted yet
    // Cancel at the first question ends the whole delete, without going on to the confirmation.
    ui.answer("&Cancel");
    EXPECT_FALSE(ui.showsMessage());
    ui.pick("?Browse:1", 1).press("?Delete").answer("&Highlighted");
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    ui.answer("Cancel");
    EXPECT_EQ(ui.rowCount("?Browse:1"), 3);
    // The full path takes two answers: which periods to delete, then the confirmation of the
    // highlighted one.
    ui.pick("?Browse:1", 1).press("?Delete").answer("&Highlighted").answer("&OK");
    EXPECT_EQ(ui.rowCount("?Browse:1"), 2);
    ui.press("?Close");
    EXPECT_EQ(periods().size(), 2u);
    expectBalanceRowsComplete();
    // Only the completed delete is logged; the two attempts cancelled before it leave no entry.
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Deleted fiscal period (3) MAR 2024"}));
}

TEST_F(BrowseGLFiscalTest, ManyUnusedPeriodsCanBeDeletedAllAtOnce) {
    addMonths(40);
    addPostedLine(20);
    auto ui = TestDriver::start("BROWSEGLFISCAL");
    ui.pick("?Browse:1", 1).press("?Delete");
    EXPECT_EQ(ui.message().title, "Delete All Unused?");
    // The count leaves out the highlighted period: period 20 is posted and 40 is highlighted, so
    // 21 to 39 are the 19 counted. All then deletes those 19 and the highlighted one, 20 periods
    // in total, which leaves 20 of the 40.
    EXPECT_EQ(ui.message().text,
              "It has been determined that there are 19|future fiscal periods that have not yet been|"
              "used.  Do you wish to delete all these periods|or just the highlighted period?");
    ui.answer("&All");
    EXPECT_EQ(ui.rowCount("?Browse:1"), 20);
    EXPECT_FALSE(ui.visible("?Progress"));
    ui.press("?Close");
    EXPECT_EQ(periods().size(), 20u);
    expectBalanceRowsComplete();
    // Deleting all at once writes one entry for the range, not one for each period. Month 1 is
    // January 2024, so period 21 falls in September 2025 and period 40 in April 2027.
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Deleted fiscal periods from (21) SEP 2025 to (40) APR 2027"}));
}

// Periods 17 to 29 are the 13 unused ones here. Together with the test above, which asks at 19,
// this places the limit for asking somewhere between the two numbers without fixing it exactly.
TEST_F(BrowseGLFiscalTest, FewUnusedPeriodsDeleteOnlyTheHighlightedOneWithoutAsking) {
    addMonths(30);
    addPostedLine(16);
    auto ui = TestDriver::start("BROWSEGLFISCAL");
    ui.pick("?Browse:1", 1).press("?Delete");
    EXPECT_EQ(ui.message().title, "Confirm Delete");  // 13 unused below: no question about all of them
    ui.answer("&OK");
    EXPECT_EQ(ui.rowCount("?Browse:1"), 29);
    ui.press("?Close");
    expectBalanceRowsComplete();
}

TEST_F(BrowseGLFiscalTest, TheListAddsPeriodsThroughTheDialogAndChangesThemThroughTheForm) {
    addMonths(12);
    setRights(true, false);
    auto ui = TestDriver::start("BROWSEGLFISCAL");
    ui.press("?Insert");
    EXPECT_EQ(ui.title(), "Add Multiple Fiscal Periods");
    // Insert opens the dialog for adding several periods, not the form for one. Proceed brings a
    // message that must be answered before the list is back in front.
    ui.type("?PeriodsToAdd", "1").choose("?FiscalYearEndMonth", "December").press("?Proceed").answer("&OK");
    EXPECT_EQ(ui.title(), "Fiscal Periods");
    EXPECT_EQ(ui.rowCount("?Browse:1"), 13);
    EXPECT_EQ(ui.cell("?Browse:1", 1, 3), "JAN 2025");

    // The new JAN 2025 has taken row 1, so DEC 2024 has moved down to row 2. A double click opens
    // the form for changing that period.
    ui.doubleClick("?Browse:1", 2);
    EXPECT_EQ(ui.title(), "Changing a Fiscal Period  (DEC 2024)");
    ui.choose("?GLF:Status", "Closed").press("?OK");
    EXPECT_EQ(ui.title(), "Fiscal Periods");
    EXPECT_EQ(ui.cell("?Browse:1", 2, 6), "C");
    ui.press("?Close");
    expectBalanceRowsComplete();
}

TEST_F(BrowseGLFiscalTest, TheUnusedCountRunsFromBelowTheHighestPeriodDownToTheLastPostedOne) {
    struct Calendar {
        int highest;
        std::vector<int> posted;
        int unused;
    };
    const Calendar calendars[] = {
        {40, {20}, 19},  // periods 21 to 39
        {30, {16}, 13},  // too few to ask about
        {30, {5, 16}, 13},  // only the highest posted period below counts
        {30, {29}, 0},     {15, {}, 10000},  // nothing posted: the count runs to its limit
        {1, {}, 10000},    {12000, {1}, 10000},  // never more than the limit
    };
    // No periods are added to the calendar here: the count depends only on the number passed in
    // and the posted lines. For 12000 with period 1 posted, 2 to 11999 would make 11998, which is
    // cut to 10000; for 30 with 29 posted nothing lies between, which gives 0.
    for (const Calendar& c : calendars) {
        // Lines posted for the calendar before would otherwise stop the count too early.
        removePostedLines();
        for (int p : c.posted) addPostedLine(p);
        EXPECT_EQ(unusedPeriodsBelow(c.highest), c.unused) << "highest " << c.highest;
    }
    EXPECT_FALSE(periodHasPostedLines(12000));  // beyond what a journal line can refer to
}

TEST_F(BrowseGLFiscalTest, WithNothingPostedTheQuestionOffersToDeleteEveryPeriod) {
    addMonths(3);
    auto ui = TestDriver::start("BROWSEGLFISCAL");
    ui.pick("?Browse:1", 1).press("?Delete");
    // The 10000 is the limit of the count, not a number of real periods: only three exist, and
    // with no posted line nothing stops the count earlier. All must therefore cope with far fewer
    // periods than the question names.
    EXPECT_EQ(ui.message().lines().front(), "It has been determined that there are 10000");
    ui.answer("&All");
    EXPECT_EQ(ui.rowCount("?Browse:1"), 0);
    ui.press("?Close");
    EXPECT_TRUE(periods().empty());
    expectBalanceRowsComplete();
}

TEST_F(BrowseGLFiscalTest, TheTrainingButtonPlaysThePeriodVideo) {
    auto ui = TestDriver::start("BROWSEGLFISCAL");
    ui.press("?Training");
    ASSERT_TRUE(ui.showsMessage());
    // The button is recognised by the name in the message, as the test runs without the video
    // installed. The list stays open behind the message and still has to be closed.
    EXPECT_EQ(ui.message().text, "The training video \"GLFP\" is not installed.");
    ui.answer("OK").press("?Close");
    EXPECT_TRUE(ui.finished());
}

}  // namespace
