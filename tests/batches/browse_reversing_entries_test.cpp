// Picking a posted journal to reverse, or an instant check to void, through the headless display.
#include "batches/browse_reversing_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/gltrans.h"
#include "frame/module_lifecycle.h"
#include "ledger/posting_engine.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "suite/records/notes.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;
using namespace qrvtest;

// Seeds a small ledger in a scratch folder, posts two batches, then drives the posting picker
// window through a headless driver. The fixture builds unposted entries, flags two of them with
// markEntry, and posts them under a fixed clock. Each test opens the window inside a lambda, acts
// on its controls, and then checks what the call answered once the driver reports it finished.
// Expected values lean on the seeding order: entries 1 to 4 become journals 42 to 45, so a journal
// number is the entry number plus 41.
void markEntry(uint16_t entry, bool instantCheck, bool adjusting) {
    LocalRecord<GLTRANSGROUPRecord> g;
    g.rec.GROUPID = entry;
    ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
    g.rec.INSTANTCHECK = instantCheck;
    g.rec.CheckNumber = "1001";
    g.rec.CHECKPRINTED = 1;
    g.rec.ADJUSTINGENTRY = adjusting;
    ASSERT_EQ(g.file().tryUpdate(), 0);
}

// Journals 42 (three lines) and 43 (an adjusting entry) in February, 44 (an instant check) in
// February as well, and 45 in March.
class BrowseReversingEntriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(folder.path().string());
        setControlFolder(folder.path().string());
        // The window opens on this period, which is why the tests first see the February journals.
        CURRENTFISCALPERIOD = 2;
        seedMonthlyPeriods(2024, 12);
        setPeriodStatus(3, "L");
        seedAccount("1000");
        seedAccount("4000");
        // Journal numbering continues from 41, so the first posted entry becomes journal 42.
        seedSetup("1000", 41);
        seedBatch({1});
        seedEntry({1,
                   2,
                   makeDate(2, 5, 2024),
                   {{"1000", 'D', "30.00"}, {"4000", 'C', "20.00"}, {"4000", 'C', "10.00", "Second part"}},
                   "Sale"});
        // Flags are set before posting, because the tests look for them on the posted journals. A
        // failed assertion inside markEntry returns only from markEntry; SetUp carries on, but the
        // test body is then not run.
        markEntry(seedEntry({1, 2, makeDate(2, 6, 2024), {{"1000", 'D', "5.00"}, {"4000", 'C', "5.00"}}}), false, true);
        markEntry(seedEntry({1, 2, makeDate(2, 7, 2024), {{"4000", 'D', "7.00"}, {"1000", 'C', "7.00"}}}), true, false);
        ASSERT_TRUE(postBatches({{1}, "ACC", false}).posted);
        // Period 3 is opened just long enough to post the March entry, then locked again so the
        // tests can see a locked period that does hold a journal.
        setPeriodStatus(3, "O");
        seedEntry({1, 3, makeDate(3, 5, 2024), {{"1000", 'D', "1.00"}, {"4000", 'C', "1.00"}}});
        ASSERT_TRUE(postBatches({{1}, "ACC", false}).posted);
        setPeriodStatus(3, "L");
    }
    // The period is a global that outlives the fixture, so it is reset for whichever test runs
    // next in this process.
    void TearDown() override { CURRENTFISCALPERIOD = 0; }

    // Reads the first column of the posting list from top to bottom. Rows count from 1, and an
    // empty list gives an empty vector.
    std::vector<std::string> journals(TestDriver& ui) {
        std::vector<std::string> found;
        for (int r = 1; r <= ui.rowCount("?PostingList"); ++r) found.push_back(ui.cell("?PostingList", r, 1));
        return found;
    }

    qrv::test::ScratchFolder folder;
    // Supplies the posting date: journals show 3/15/2024 although their entries are dated in
    // February and early March.
    ScopedClock clock{makeDate(3, 15, 2024), makeTime(9, 45)};
    // Starts at 99 because cancelling answers 0; a call that never returned a value would
    // otherwise look like a cancel.
    uint32_t chosen = 99;
    long long handedBack = 99;  // DECIMALVARIABLE as the caller reads it after the call
};

TEST_F(BrowseReversingEntriesTest, ListsEachJournalOnceWithItsLinesAndAnswersTheChosenOne) {
    auto ui = TestDriver::start([this] {
        chosen = BrowseReversingEntries(false);
        handedBack = DECIMALVARIABLE.get().value().toLong();
    });
    EXPECT_EQ(ui.title(), "Select Posting for Reversal");
    EXPECT_EQ(ui.text("?FiscalPeriod"), "2");
    EXPECT_EQ(ui.text("?JournalID"), "G/J");
    // February holds seven posted lines (3 + 2 + 2), yet each journal takes a single row.
    EXPECT_EQ(journals(ui), (std::vector<std::string>{"42", "43", "44"}));
    EXPECT_EQ(ui.row("?PostingList", 1), (std::vector<std::string>{"42", "G/J", "3/15/2024"}));
    ASSERT_EQ(ui.rowCount("?LineList"), 3);
    EXPECT_EQ(ui.row("?LineList", 1), (std::vector<std::string>{"1", "Sale", "30.00", ""}));
    EXPECT_EQ(ui.row("?LineList", 3), (std::vector<std::string>{"3", "Second part", "", "10.00"}));

    ui.pick("?PostingList", 2);
    EXPECT_EQ(ui.rowCount("?LineList"), 2);
    ui.check("?AdjustingOnly", true);
    EXPECT_EQ(journals(ui), (std::vector<std::string>{"43"}));
    ui.check("?AdjustingOnly", false);
    ui.type("?FiscalPeriod", "3");
    EXPECT_NE(ui.text("?PeriodDescription").find("(LOCKED)"), std::string::npos);
    EXPECT_EQ(journals(ui), (std::vector<std::string>{"45"}));
    ui.type("?JournalID", "C/D");
    // Nothing was posted under C/D, so both lists must empty; lines of journal 45 must not linger.
    EXPECT_EQ(ui.rowCount("?PostingList"), 0);
    EXPECT_EQ(ui.rowCount("?LineList"), 0);
    // Going back to G/J refills the list and highlights its only row, so Reverse works without a
    // pick, even in a locked period.
    ui.type("?JournalID", "G/J").press("?Reverse");
    ASSERT_TRUE(ui.finished());
    // Reversal mode answers the journal number, 45, and not the entry number, 4. DECIMALVARIABLE
    // carries the same number.
    EXPECT_EQ(chosen, 45u);
    EXPECT_EQ(handedBack, 45);
}

// The answer differs in kind from reversal mode: journal 44 is listed, but the call returns its
// posted entry, 44 - 41 = 3.
TEST_F(BrowseReversingEntriesTest, VoidModeListsOnlyInstantChecksAndAnswersThePostedEntry) {
    auto ui = TestDriver::start([this] { chosen = BrowseReversingEntries(true); });
    EXPECT_EQ(ui.title(), "Select Instant Check for Voiding");
    EXPECT_EQ(ui.text("?Reverse"), "Void Highlighted Check");
    EXPECT_EQ(journals(ui), (std::vector<std::string>{"44"}));
    ui.press("?Reverse");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(chosen, 3u);  // the third posted entry
}

TEST_F(BrowseReversingEntriesTest, CancelAnswersNothing) {
    auto ui = TestDriver::start([this] {
        chosen = BrowseReversingEntries(false);
        handedBack = DECIMALVARIABLE.get().value().toLong();
    });
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(chosen, 0u);
    EXPECT_EQ(handedBack, 0);
}

TEST_F(BrowseReversingEntriesTest, DetailsShowTheHighlightedLineReadOnlyAndNotesThoseOfThePostedEntry) {
    LocalRecord<NOTESRecord> note;
    note.rec.FILENAME = "GLTP";
    // Notes hang on the posted entry number, not on the journal number shown in the window title.
    note.rec.ENTITYID = "1";  // the posted entry of journal 42
    note.rec.HEADING = "Approved by the owner";
    ASSERT_EQ(note.file().tryInsert(), 0);
    auto ui = TestDriver::start([this] { chosen = BrowseReversingEntries(false); });
    // Journal 42 is highlighted from the start, so row 3 here is its third line, the 10.00 credit.
    ui.pick("?LineList", 3).press("?Details");
    EXPECT_EQ(ui.title(), "View Posted Transaction");
    EXPECT_EQ(ui.text("?GLT:AccountNumber"), "4000");
    EXPECT_EQ(ui.text("?GLT:JournalNo"), "42");
    EXPECT_EQ(ui.text("?GLT:LineNo"), "3");
    EXPECT_EQ(ui.text("?GLT:Description"), "Second part");
    EXPECT_EQ(ui.text("?GLT:PostingDate"), "3/15/2024");
    EXPECT_EQ(ui.text("?Credit"), "10.00");
    EXPECT_EQ(ui.text("?Debit"), "");
    EXPECT_TRUE(ui.control("?GLT:Description").isReadOnly());
    ui.press("?Close");
    EXPECT_EQ(ui.title(), "Select Posting for Reversal");

    ui.press("?Notes");
    EXPECT_EQ(ui.title(), "Notes for Posting Journal #: 42");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 1);
    EXPECT_EQ(ui.cell("?Browse:1", 1, 2), "Approved by the owner");
    ui.press("?Close");
    ui.pick("?PostingList", 2).press("?Notes");
    EXPECT_EQ(ui.title(), "Notes for Posting Journal #: 43");
    // Journal 43 is entry 2, which has no note; a row here would mean the notes were not limited
    // to the highlighted posting.
    EXPECT_EQ(ui.rowCount("?Browse:1"), 0);
    ui.press("?Close");

    ui.press("?Help");
    ASSERT_EQ(ui.helpShown().size(), 1u);
    EXPECT_EQ(ui.helpShown()[0].topic, "html/GL_Transactions.htm#create_reversing_entries");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(chosen, 0u);
}

TEST_F(BrowseReversingEntriesTest, ThePeriodComesFromTheListTheSpinOrTyping) {
    auto ui = TestDriver::start([this] { chosen = BrowseReversingEntries(false); });
    ui.key("?FiscalPeriod", Key::Up);
    EXPECT_EQ(ui.text("?FiscalPeriod"), "3");
    EXPECT_EQ(journals(ui), (std::vector<std::string>{"45"}));
    ui.key(Key::Down);
    EXPECT_EQ(journals(ui), (std::vector<std::string>{"42", "43", "44"}));

    ui.press("?LookupPeriod");
    EXPECT_EQ(ui.title(), "Fiscal Periods");
    // The period list runs from latest to earliest, so the row above the current period is the
    // following one.
    ui.pick("?Browse:1", ui.selectedRow("?Browse:1") - 1).press("?Select");  // the period after 2
    EXPECT_EQ(ui.text("?FiscalPeriod"), "3");
    EXPECT_NE(ui.text("?PeriodDescription").find("(LOCKED)"), std::string::npos);
    EXPECT_EQ(journals(ui), (std::vector<std::string>{"45"}));

    ui.key("?FiscalPeriod", Key::F2);
    EXPECT_EQ(ui.title(), "Fiscal Periods");
    ui.pick("?Browse:1", ui.selectedRow("?Browse:1") + 1).press("?Select");  // the period before 3
    EXPECT_EQ(ui.text("?FiscalPeriod"), "2");
    EXPECT_EQ(journals(ui), (std::vector<std::string>{"42", "43", "44"}));
    ui.key("?FiscalPeriod", Key::F2).press("?Close");  // the list closed without a pick changes nothing
    EXPECT_EQ(ui.text("?FiscalPeriod"), "2");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

TEST_F(BrowseReversingEntriesTest, EnterAndTheArrowsMoveBetweenTheFieldsAndJournalCodesAreRemembered) {
    test::ScratchFolder moduleFolder;
    qrvgl::ModuleLoad("", moduleFolder.path());
    {
        // The inner scope ends the first run before the second starts, so the code seen later must
        // have been kept between two separate windows.
        auto ui = TestDriver::start([this] { chosen = BrowseReversingEntries(false); });
        ui.key("?JournalID", Key::Enter);
        EXPECT_EQ(ui.focusedEquate(), "?AdjustingOnly");
        ui.key(Key::Up);
        EXPECT_EQ(ui.focusedEquate(), "?JournalID");
        ui.type("?JournalID", "C/D").type("?JournalID", "G/J").press("?Reverse");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(chosen, 42u);
    }
    auto again = TestDriver::start([this] { chosen = BrowseReversingEntries(false); });
    again.type("?JournalID", "").key("?JournalID", Key::Alt + Key::Down);
    ASSERT_TRUE(again.showsPopup());
    // C/D was only typed in passing and is absent; G/J stood in the field when Reverse was
    // pressed.
    EXPECT_EQ(again.popupItems(), std::vector<std::string>{"G/J"});
    again.dismissPopup().press("?Cancel");
    ASSERT_TRUE(again.finished());
    // Unloading comes while moduleFolder, handed to ModuleLoad above, still exists.
    qrvgl::ModuleUnload();
}

}  // namespace
