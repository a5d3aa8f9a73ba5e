// The batch desk: its two lists with tags, styles and totals, the security view of another user's
// batches, tagging against in-use marks, moving batches in the list, copying and moving entries
// between batches, deleting entries and batches, and the batch picker.
#include <gtest/gtest.h>

#include "batches/batch_procedures.h"
#include "data/gldepr.h"
#include "data/glrec.h"
#include "ledger/balance_rows.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "suite/records/installation_files.h"
#include "suite/records/notes.h"
#include "suite/records/postlog.h"
#include "suite/records/receivables.h"
#include "suite/services/queues.h"
#include "suite/services/window_globals.h"
#include "tests/batches/batch_fixture.h"

namespace {

using namespace qrv;
using qrvtest::Line;

// Drives the desk by its control names and then checks both sides: what the lists show and what
// the records hold. The base class has already signed in ABC, so batches owned by ABC are the
// user's own.
class BrowseGLBatchTest : public qrvtest::BatchTest {
protected:
    // Rows and columns count from 1. In the batch list column 1 is the tag, 2 the batch number and
    // 3 the repeating mark; in the entry list column 4 is the description.
    static std::vector<std::string> column(const TestDriver& ui, const char* list, int col) {
        std::vector<std::string> out;
        for (int r = 1; r <= ui.rowCount(list); ++r) out.push_back(ui.cell(list, r, col));
        return out;
    }
    // Writes the mark straight into the batch record, past the desk, as a tag set at another
    // station would leave it. It does not sign the user in, so whether the mark is live depends on
    // signIn.
    void markInUse(uint16_t id, const std::string& user) {
        LocalRecord<GLBATCHRecord> b;
        b.rec.BATCHID = id;
        ASSERT_EQ(b.file().tryFetch("KEYBATCHID"), 0);
        b.rec.InUseBy = user;
        ASSERT_EQ(b.file().tryUpdate(), 0);
    }
    const std::vector<Line> kRent = {{"6000", 'D', "100.00"}, {"1010", 'C', "100.00"}};
};

TEST_F(BrowseGLBatchTest, TheListsShowBatchesInListOrderAndTheHighlightedBatchsEntriesWithTheirTotals) {
    // The positions run against the batch numbers, 20 for batch 1 and 10 for batch 2, so a list
    // sorted by number would fail the check below.
    addBatch(1, "Month end", "ABC", 0, 20);
    addBatch(2, "Payroll", "ABC", 0, 10);
    {
        // addBatch has no parameter for the repeating flag, so the stored row is fetched and
        // updated. The desk starts afterwards and reads it with the flag set.
        LocalRecord<GLBATCHRecord> b;
        b.rec.BATCHID = 1;
        ASSERT_EQ(b.file().tryFetch("KEYBATCHID"), 0);
        b.rec.REPEATING = 1;
        ASSERT_EQ(b.file().tryUpdate(), 0);
    }
    addEntry(2, "Rent", kRent);
    // The entry is unbalanced on purpose. With Rent the totals become 125.50 and 125.00, so a
    // total shown on the wrong side would be noticed.
    addEntry(2, "Supplies", {{"6000", 'D', "25.50"}, {"1010", 'C', "25.00"}});
    auto ui = TestDriver::start("BROWSEGLBATCH");
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
    EXPECT_EQ(column(ui, "?BROWSE:1", 2), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(column(ui, "?BROWSE:1", 3), (std::vector<std::string>{"", "R"}));
    const ListModel& batches = *ui.control("?BROWSE:1").model();
    // Row 1 is batch 2, which holds the two entries, and row 2 is the empty batch 1.
    EXPECT_TRUE(batches.cellStyle(1, 4).bold);
    EXPECT_FALSE(batches.cellStyle(2, 4).bold);
    // Icon 1 is the untagged state; the tagging tests expect icon 2 in the same cell once the
    // batch is tagged.
    EXPECT_EQ(batches.cellStyle(1, 1).icon, 1);
    EXPECT_EQ(column(ui, "?LIST", 4), (std::vector<std::string>{"Rent", "Supplies"}));
    EXPECT_EQ(ui.text("?DISPLAYDEBITTOTAL"), "125.50");
    EXPECT_EQ(ui.text("?DISPLAYCREDITTOTAL"), "125.00");
    for (const auto& c : ui.window().controls())  // the two totals stand alone, without a prompt
        EXPECT_NE(c->kind(), ControlKind::Prompt) << c->text();
    EXPECT_TRUE(ui.enabled("?SENDTO"));
    ui.press("?SENDTO").choosePopup("Clipboard");
    const std::string sent = ui.display().clipboard();
    EXPECT_EQ(sent.substr(0, sent.find('\n')), "Unposted Transactions in Batch (2) Payroll");
    EXPECT_NE(sent.find("Supplies"), std::string::npos) << sent;
    // Row 2 is the empty batch. Its totals go blank instead of showing zero, and Send To is
    // disabled, while Export can still be pressed and answers with a message.
    ui.pick("?BROWSE:1", 2);
    EXPECT_EQ(ui.rowCount("?LIST"), 0);
    EXPECT_EQ(ui.text("?DISPLAYDEBITTOTAL"), "");
    EXPECT_FALSE(ui.enabled("?SENDTO"));
    ui.press("?EXPORT");
    EXPECT_EQ(ui.message().title, "Empty Batch");
    EXPECT_EQ(ui.message().text, "The selected batch is empty, no export is possible.");
    EXPECT_EQ(ui.message().icon, Icon::Exclamation);
    ui.answer(1);
    ui.press("?CLOSE");
    ASSERT_TRUE(ui.finished());
    // A desk opened for work answers completed when it is closed. As a picker, the same button
    // answers cancelled.
    EXPECT_EQ(ui.response(), RequestCompleted);
}

// A user who opens windows at full height gets it at the desk only when more than seven batches
// are listed.
TEST_F(BrowseGLBatchTest, TheDeskOpensAtFullHeightOnlyForMoreThanSevenBatches) {
    // Both settings are globals that the base TearDown does not reset, so the test clears them
    // itself at its end.
    OPENMAX = 1;
    MAXHEIGHT = 400;
    for (uint16_t id = 1; id <= 8; ++id) {
        addBatch(id, "Batch " + std::to_string(id));
        // The first six batches are just added. The desk is opened with seven, where it keeps its
        // height of 262, and with eight, where it takes the full 400, so both sides of the limit
        // are covered.
        if (id < 7) continue;
        auto ui = TestDriver::start("BROWSEGLBATCH");
        EXPECT_EQ(ui.window().at().h, id == 7 ? 262 : 400) << id << " batches";
        ui.press("?CLOSE");
        ASSERT_TRUE(ui.finished());
    }
    OPENMAX = 0;
    MAXHEIGHT = 0;
}

TEST_F(BrowseGLBatchTest, AnotherUsersClosedBatchShowsItsEntriesOnlyAsItsLevelAllows) {
    // The fourth argument is the security level. At level 1 another user sees the entries but may
    // not change them; at level 2 the entries are hidden as well.
    addBatch(1, "Bob's locked", "BOB", 1);
    addBatch(2, "Bob's hidden", "BOB", 2);
    addEntry(1, "Rent", kRent);
    addEntry(2, "Secret", kRent);
    auto ui = TestDriver::start("BROWSEGLBATCH");
    EXPECT_EQ(ui.text("?TRANSACTIONGROUP"), "Transactions in Highlighted Batch can only be modified by user BOB");
    EXPECT_FALSE(ui.enabled("?INSERT"));
    EXPECT_TRUE(ui.visible("?LIST"));
    EXPECT_EQ(ui.rowCount("?LIST"), 1);
    // For the hidden batch the list is empty as well as invisible, and the totals are blank, so
    // neither gives the amounts away.
    ui.pick("?BROWSE:1", 2);
    EXPECT_EQ(ui.text("?TRANSACTIONGROUP"), "Transactions in Highlighted Batch can only be viewed by user BOB");
    EXPECT_FALSE(ui.visible("?LIST"));
    EXPECT_EQ(ui.rowCount("?LIST"), 0);
    EXPECT_EQ(ui.text("?DISPLAYDEBITTOTAL"), "");
    ui.press("?CHECK");  // outside the group, but no entry goes into a batch closed to the user
    EXPECT_EQ(ui.message().title, "Unable to Add Transactions");
    ui.answer(1);
    ui.press("?DASTAG");
    EXPECT_EQ(ui.message().title, "Unable to Tag Batch");
    EXPECT_EQ(ui.message().text, "This batch can only be tagged by user BOB.");
    ui.answer(1);
    ui.press("?DELETE:3");
    EXPECT_EQ(ui.message().title, "Unable to Delete Batch");
    ui.answer(1);
    // Read from the records, since the hidden list could not show whether the entry survived the
    // refused delete.
    EXPECT_EQ(entries(2).size(), 1u);
    ui.press("?CLOSE");
}

// No batch is added, so the list has no row to highlight and Insert has nothing to put an entry
// into.
TEST_F(BrowseGLBatchTest, EnteringTransactionsNeedsABatch) {
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?INSERT");
    EXPECT_EQ(ui.message().title, "Missing Transaction Batch");
    EXPECT_EQ(ui.message().text, "You cannot enter transactions unless a valid batch |is created and highlighted.");
    EXPECT_TRUE(ui.message().beep);
    ui.answer(1);
    ui.press("?CLOSE");
}

// The user's right is checked before anything is tagged: on a desk without batches a clerk is
// refused, and a user who may post goes on with nothing tagged, which the posting answers.
TEST_F(BrowseGLBatchTest, PostingOnADeskWithoutBatchesChecksTheRightFirst) {
    struct Case {
        bool mayPost;
        const char* title;
        const char* text;
    };
    for (const Case& c : {Case{false, "Access Denied", "This user is not allowed to post General Ledger Transactions."},
                          Case{true, "Nothing To Post",
                               "No batch is tagged for posting.|Tag the batches to post, then press Post Tagged "
                               "Batches."}}) {
        SCOPED_TRACE(c.title);
        // The right is stored in the user's row, so each case rewrites it before a new desk is
        // started. SetUp gave ABC the right, and the first case takes it away.
        LocalRecord<USERFILERecord> user;
        user.rec.USERID = "ABC";
        ASSERT_EQ(user.file().tryFetch("KEYUSERID"), 0);
        user.rec.MayPostGL = c.mayPost;
        ASSERT_EQ(user.file().tryUpdate(), 0);
        auto ui = TestDriver::start("BROWSEGLBATCH");
        ui.press("?POST");
        EXPECT_EQ(ui.message().title, c.title);
        EXPECT_EQ(ui.message().text, c.text);
        ui.answer(1);
        // One answer has to end the command. A clerk refused for lack of the right must not be
        // told about missing tags as well.
        EXPECT_FALSE(ui.showsMessage());
        ui.press("?CLOSE");
        ASSERT_TRUE(ui.finished());
    }
}

TEST_F(BrowseGLBatchTest, TagsFollowTheirMarksAndAskAboutAnotherSignedInUsersMark) {
    // BOB's NETUSER row is what makes his mark on batch 2 a live one. CAT has no such row, so the
    // mark on batch 3 counts as left behind.
    signIn("BOB");
    addBatch(1, "Mine");
    addBatch(2, "Bob is in it");
    addBatch(3, "Stale mark");
    addBatch(4, "Bob's hidden", "BOB", 2);
    markInUse(2, "BOB");
    markInUse(3, "CAT");  // CAT is not signed in
    auto ui = TestDriver::start("BROWSEGLBATCH");
    // Tag All is all or nothing: BOB's live mark on batch 2 stops it, and batch 1, which could
    // have been tagged, stays untagged too.
    ui.press("?DASTAGALL");
    EXPECT_EQ(ui.message().title, "Cannot Tag All");
    ui.answer(1);
    EXPECT_EQ(column(ui, "?BROWSE:1", 1), (std::vector<std::string>{"", "", "", ""}));

    // Batch 1 is highlighted when the desk opens, so no pick is needed. A tag shows in the list
    // and is also written to the batch as the user's mark, which other stations can read.
    ui.press("?DASTAG");
    EXPECT_EQ(column(ui, "?BROWSE:1", 1)[0], "*");
    EXPECT_EQ(ui.control("?BROWSE:1").model()->cellStyle(1, 1).icon, 2);
    EXPECT_EQ(batch(1).InUseBy, "ABC");
    ui.pick("?BROWSE:1", 2).press("?DASTAG");
    EXPECT_EQ(ui.message().title, "Batch In Use");
    EXPECT_EQ(ui.message().buttons, (std::vector<std::string>{"&Cancel", "&Proceed"}));
    ui.answer("Cancel");
    EXPECT_EQ(batch(2).InUseBy, "BOB");
    // Proceed takes the mark over: batch 2 changes from BOB to ABC in the record. Cancel above
    // left it as it was.
    ui.press("?DASTAG").answer("Proceed");
    EXPECT_EQ(batch(2).InUseBy, "ABC");
    ui.pick("?BROWSE:1", 3).key("?BROWSE:1", Key::Space);  // a stale mark is taken over without a question
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(batch(3).InUseBy, "ABC");
    EXPECT_EQ(column(ui, "?BROWSE:1", 1), (std::vector<std::string>{"*", "*", "*", ""}));

    // Untagging empties the marks, including those taken over from BOB and CAT; the earlier
    // holders are not put back.
    ui.press("?DASUNTAGALL");
    for (uint16_t id : {1, 2, 3}) EXPECT_EQ(batch(id).InUseBy, "") << id;
    ui.press("?DASTAGALL");  // no other user's mark is left: every batch the user may tag
    // The fourth batch is closed to this user, and Tag All passes over it without a message. A
    // batch the user may not tag is skipped, while another user's live mark stops the command.
    EXPECT_EQ(column(ui, "?BROWSE:1", 1), (std::vector<std::string>{"*", "*", "*", ""}));
    EXPECT_EQ(batch(4).InUseBy, "");
    ui.press("?CLOSE");
    ASSERT_TRUE(ui.finished());
    for (uint16_t id : {1, 2, 3}) EXPECT_EQ(batch(id).InUseBy, "") << "the desk's close releases " << id;
    // TAGQUE is a global that the desk shares with other procedures, so tags left in it would
    // reach whatever reads it next.
    EXPECT_EQ(TAGQUE.lock()->records(), 0u);
}

TEST_F(BrowseGLBatchTest, AClickInTheTagColumnTogglesTheTagAsTheTagButtonDoesAndAClickElsewhereOnlyHighlights) {
    signIn("BOB");
    addBatch(1, "Mine");
    addBatch(2, "Bob is in it");
    addBatch(3, "Bob's locked", "BOB", 1);
    markInUse(2, "BOB");
    auto ui = TestDriver::start("BROWSEGLBATCH");
    const std::vector<std::string> none{"", "", ""};
    // The arguments are row and then column. Column 2 is the batch number, so this click
    // highlights and must not tag.
    ui.clickCell("?BROWSE:1", 1, 2);
    EXPECT_EQ(column(ui, "?BROWSE:1", 1), none);
    ui.clickCell("?BROWSE:1", 1, 1);
    EXPECT_EQ(column(ui, "?BROWSE:1", 1), (std::vector<std::string>{"*", "", ""}));
    EXPECT_EQ(ui.control("?BROWSE:1").model()->cellStyle(1, 1).icon, 2);
    EXPECT_EQ(batch(1).InUseBy, "ABC");

    // A click on batch 2 outside the tag column asks nothing, although the batch is in use. The
    // question belongs to tagging and comes with the click on column 1 below.
    ui.clickCell("?BROWSE:1", 2, 4);
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(ui.selectedRow("?BROWSE:1"), 2);
    ui.clickCell("?BROWSE:1", 2, 1);
    EXPECT_EQ(ui.message().title, "Batch In Use");
    ui.answer("Cancel");
    EXPECT_EQ(batch(2).InUseBy, "BOB");
    // The refused tag still moves the highlight to row 3, as any click on a row does.
    ui.clickCell("?BROWSE:1", 3, 1);
    EXPECT_EQ(ui.message().title, "Unable to Tag Batch");
    ui.answer(1);
    EXPECT_EQ(ui.selectedRow("?BROWSE:1"), 3);
    EXPECT_EQ(column(ui, "?BROWSE:1", 1), (std::vector<std::string>{"*", "", ""}));

    ui.clickCell("?BROWSE:1", 1, 1);  // a tagged batch's click untags it
    EXPECT_EQ(column(ui, "?BROWSE:1", 1), none);
    EXPECT_EQ(batch(1).InUseBy, "");
    EXPECT_EQ(ui.selectedRow("?BROWSE:1"), 1);
    ui.press("?CLOSE");
    ASSERT_TRUE(ui.finished());
    // Closing releases the marks this desk set and leaves others alone. BOB's mark was never taken
    // over, so it has to outlast the close.
    EXPECT_EQ(batch(2).InUseBy, "BOB");
}

TEST_F(BrowseGLBatchTest, ChangingTheDatesMovesEveryEntryAndLineOfTheTaggedBatchesOnly) {
    // The untagged batch lies between the two tagged ones, so a change applied to a range of
    // batches would be caught.
    addBatch(1, "Month end");
    addBatch(2, "Untagged");
    addBatch(3, "Accruals");
    const uint16_t rent = addEntry(1, "Rent", kRent);
    const uint16_t fuel = addEntry(1, "Fuel", {{"6200", 'D', "40.00"}, {"1010", 'C', "40.00"}});
    const uint16_t kept = addEntry(2, "Supplies", {{"6000", 'D', "5.00"}, {"1010", 'C', "5.00"}});
    const uint16_t accrual = addEntry(3, "Accrued rent", kRent);
    // "period label date journal" of the entry and of each of its lines.
    auto placeOf = [this](uint16_t group) {
        // The header's place comes first and then one string for each line, so a two-line entry
        // gives three. All three batches are searched because a group number alone does not tell
        // which batch holds it.
        std::vector<std::string> found;
        for (uint16_t b : {1, 2, 3})
            for (const GLTRANSGROUPRecord& e : entries(b))
                if (e.GROUPID == group)
                    found.push_back(std::to_string(e.FISCALPERIOD) + " " + e.FPLABEL.str() + " " +
                                    std::to_string(e.DATE) + " " + e.JOURNALNO.value().toString());
        for (const GLTRANSBRecord& l : lines(group))
            found.push_back(l.FISCALPERIOD.value().toString() + " " + l.FiscalPeriodLabel.str() + " " +
                            std::to_string(l.TRANSDATE) + " " + l.JournalNo.value().toString());
        return found;
    };
    // Taken before the desk opens, to be compared with the same entry after the change.
    const auto untouched = placeOf(kept);
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?DASTAG");
    ui.pick("?BROWSE:1", 3).press("?DASTAG");
    ui.press("?CHANGEDATES");
    EXPECT_EQ(ui.title(), "Transaction Date Change");
    // Period, date and journal number are all given, so each part of the place string has to
    // change. Period 2 is open and the new date lies in February 2024.
    ui.type("?NewFiscalPeriod", "2").type("?NewDate", "02/20/2024").type("?NewJournalNumber", "55").press("?OK");
    EXPECT_EQ(ui.message().title, "Process Complete");
    ui.answer(1);
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
    ui.press("?CLOSE");
    ASSERT_TRUE(ui.finished());

    const std::string moved = "2 FEB24 " + std::to_string(makeDate(2, 20, 2024)) + " 55";
    // Three equal strings stand for the header and its two lines. A header moved without its
    // lines, or the reverse, would leave one of them at the old place.
    EXPECT_EQ(placeOf(rent), std::vector<std::string>(3, moved));
    EXPECT_EQ(placeOf(fuel), std::vector<std::string>(3, moved));
    EXPECT_EQ(placeOf(accrual), std::vector<std::string>(3, moved));
    EXPECT_EQ(placeOf(kept), untouched);
    // Shows that the snapshot held real values: period 1, 10 January and journal 0. Two empty
    // results would also have compared as equal.
    EXPECT_EQ(untouched[0], "1 JAN24 " + std::to_string(makeDate(1, 10, 2024)) + " 0");
}

TEST_F(BrowseGLBatchTest, MovingABatchPermutesTheListPositionsAndAFailedWriteMovesNothing) {
    // Positions are 10 to 50 in steps of ten, so any number invented by a move would stand out
    // from the original five.
    for (uint16_t id = 1; id <= 5; ++id) addBatch(id, "Batch " + std::to_string(id), "ABC", 0, id * 10u);
    auto ui = TestDriver::start("BROWSEGLBATCH");
    // The first batch is highlighted and has no neighbour above, so the command has to end without
    // an error or a write.
    ui.press("?MOVEUP");  // the first batch up: nothing changes
    EXPECT_EQ(batchesInListOrder(), (std::vector<uint16_t>{1, 2, 3, 4, 5}));
    ui.pick("?BROWSE:1", 3).press("?MOVEBEGIN");
    EXPECT_EQ(batchesInListOrder(), (std::vector<uint16_t>{3, 1, 2, 4, 5}));
    EXPECT_EQ(column(ui, "?BROWSE:1", 2), (std::vector<std::string>{"3", "1", "2", "4", "5"}));
    EXPECT_EQ(ui.selectedRow("?BROWSE:1"), 1);
    // A move hands the existing positions round instead of making new ones. After batch 3 goes to
    // the top it holds 10, batch 1 holds 20 and batch 2 holds 30, while 4 and 5 keep theirs.
    std::vector<uint32_t> positions;
    for (uint16_t id : batchesInListOrder()) positions.push_back(batch(id).SortID);
    EXPECT_EQ(positions, (std::vector<uint32_t>{10, 20, 30, 40, 50}));
    // The highlight followed batch 3 to row 1, so this moves the same batch to the end without
    // another pick.
    ui.press("?MOVEEND");
    EXPECT_EQ(batchesInListOrder(), (std::vector<uint16_t>{1, 2, 4, 5, 3}));
    ui.pick("?BROWSE:1", 2).press("?MOVEDOWN");
    EXPECT_EQ(batchesInListOrder(), (std::vector<uint16_t>{1, 4, 2, 5, 3}));

    // Row 4 is batch 5, and moving it up exchanges positions with batch 2. Its write is refused,
    // and keeping just the other half would leave two batches at one position, so neither may
    // change.
    failWrites("GLBATCH", "UPDATE", "OLD.BATCHID = 5");
    ui.pick("?BROWSE:1", 4).press("?MOVEUP");
    EXPECT_EQ(ui.message().title, "Error!");
    EXPECT_NE(ui.message().text.find("Record swap error: "), std::string::npos);
    ui.answer(1);
    EXPECT_EQ(batchesInListOrder(), (std::vector<uint16_t>{1, 4, 2, 5, 3}));
    ui.press("?CLOSE");
}

// The batch desk, the first batch's highlighted entry copied to the second batch by the menus.
TestDriver copiedToTheSecondBatch() {
    auto ui = TestDriver::start("BROWSEGLBATCH");
    // Copy remembers the highlighted entry of the first batch, which is the one highlighted at the
    // start.
    ui.click("?LIST", Key::MouseRight).choosePopup("Copy Highlighted\tDrag+Ctrl+Drop");
    // Remembered entries are pasted into the highlighted batch, so the pick has to come before
    // Paste. Callers must have added the target as the second row.
    ui.pick("?BROWSE:1", 2).click("?BROWSE:1", Key::MouseRight).choosePopup("Paste");
    return ui;
}

// An instant check copied keeps its check number, on its entry and its bank line, but not the
// original's print count: the copy's check was never printed.
TEST_F(BrowseGLBatchTest, ACopiedEntryGetsNewNumbersForItselfItsLinesAndNotesButNoUniqueLinks) {
    addBatch(1, "Source");
    addBatch(2, "Target");
    const uint16_t group = addEntry(1, "Rent", kRent);
    // The original lines are read first because their record numbers are the keys of the line
    // notes and are compared with the copy's later.
    const auto source = lines(group);
    addNote("GLTG", group, "entry note");
    addNote("GLTransB", source[0].RECORDID, "first line note");
    addNote("GLTransB", source[1].RECORDID, "second line note");
    {
        // Gives the original two links that belong to one record alone, a statement line (77) and
        // a receipt (9), plus a printed check. A copy with the same links would tie two entries to
        // one receipt.
        LocalRecord<GLTRANSBRecord> l;
        l.rec.RECORDID = source[0].RECORDID;
        ASSERT_EQ(l.file().tryFetch("KEYRECORDID"), 0);
        l.rec.GLRecDetID = 77;
        l.rec.CheckNo = "1042";
        ASSERT_EQ(l.file().tryUpdate(), 0);
        LocalRecord<GLTRANSGROUPRecord> g;
        g.rec.GROUPID = group;
        ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        g.rec.ReceiptNumber = 9;
        g.rec.INSTANTCHECK = 1;
        g.rec.CheckNumber = "1042";
        g.rec.CHECKPRINTED = 2;
        ASSERT_EQ(g.file().tryUpdate(), 0);
    }
    auto ui = copiedToTheSecondBatch();
    ASSERT_EQ(entries(2).size(), 1u);
    const GLTRANSGROUPRecord copy = entries(2)[0];
    EXPECT_NE(copy.GROUPID, group);
    EXPECT_EQ(copy.Description, "Rent");
    EXPECT_EQ(copy.ReceiptNumber, 0u);
    EXPECT_EQ(copy.INSTANTCHECK, 1);
    EXPECT_EQ(copy.CheckNumber, "1042");
    EXPECT_EQ(copy.CHECKPRINTED, 0);
    // The summary compares account, side, amount and check number, so it matches although the
    // record numbers must differ.
    EXPECT_EQ(lineSummary(copy.GROUPID), lineSummary(group));
    const auto copied = lines(copy.GROUPID);
    EXPECT_NE(copied[0].RECORDID, source[0].RECORDID);
    EXPECT_EQ(copied[0].GLRecDetID, 0u);
    EXPECT_EQ(copied[0].CheckNo, "1042");
    // The headings are looked up under the copy's own numbers. Finding them there shows that the
    // notes were copied and keyed anew, line for line.
    EXPECT_EQ(notesOf("GLTG", copy.GROUPID), (std::vector<std::string>{"entry note"}));
    EXPECT_EQ(notesOf("GLTransB", copied[0].RECORDID), (std::vector<std::string>{"first line note"}));
    EXPECT_EQ(notesOf("GLTransB", copied[1].RECORDID), (std::vector<std::string>{"second line note"}));
    EXPECT_EQ(entries(1).size(), 1u);  // the original stays, with its links
    // The links are cleared on the copy alone; the original has to keep its statement line.
    EXPECT_EQ(lines(group)[0].GLRecDetID, 77u);
    EXPECT_EQ(ui.rowCount("?LIST"), 1);  // the target batch is the highlighted one now
    ui.press("?CLOSE");
}

// A copied depreciation entry keeps its mark, while the depreciation stays linked to the original's
// line only: posting the copy cannot post that depreciation a second time.
TEST_F(BrowseGLBatchTest, ACopiedDepreciationEntryKeepsItsMarkAndTheDepreciationStaysWithTheOriginal) {
    addBatch(1, "Source");
    addBatch(2, "Target");
    const uint16_t group = addEntry(1, "Depreciation", kRent);
    // The depreciation refers to the entry by this line's record number, so that is the number the
    // copy must not carry.
    const uint32_t sourceLine = lines(group)[0].RECORDID;
    uint32_t depreciation = 0;
    {
        LocalRecord<GLTRANSGROUPRecord> g;
        g.rec.GROUPID = group;
        ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        g.rec.AutoDepreciation = 1;
        ASSERT_EQ(g.file().tryUpdate(), 0);
        // The link runs from the depreciation to the batch line. The insert fills in RecordID,
        // which is kept so that the same row can be fetched after the copy.
        LocalRecord<GLDEPRRecord> d;
        d.rec.EquipmentID = "EQ1";
        d.rec.BatchLineID = sourceLine;
        ASSERT_EQ(d.file().tryInsert(), 0);
        depreciation = d.rec.RecordID;
    }
    auto ui = copiedToTheSecondBatch();
    ASSERT_EQ(entries(2).size(), 1u);
    const GLTRANSGROUPRecord copy = entries(2)[0];
    EXPECT_EQ(copy.AutoDepreciation, 1);
    EXPECT_EQ(entries(1)[0].AutoDepreciation, 1);
    // Fetched again from the file, since the copy could have redirected the stored link.
    LocalRecord<GLDEPRRecord> d;
    d.rec.RecordID = depreciation;
    ASSERT_EQ(d.file().tryFetch("KEYRECORDID"), 0);
    EXPECT_EQ(d.rec.BatchLineID, sourceLine);
    // Completes the proof: the link still names the original line, and no line of the copy has
    // that number.
    for (const GLTRANSBRecord& line : lines(copy.GROUPID)) EXPECT_NE(line.RECORDID, sourceLine);
    ui.press("?CLOSE");
}

TEST_F(BrowseGLBatchTest, MovingEntriesOnlyChangesTheirBatchAndADropOnTheirOwnBatchDoesNothing) {
    addBatch(1, "Source");
    addBatch(2, "Target");
    const uint16_t rent = addEntry(1, "Rent", kRent);
    const uint16_t fuel = addEntry(1, "Fuel", kRent);
    auto ui = TestDriver::start("BROWSEGLBATCH");
    // Source and target are the same batch, so both entries must remain and no message is checked
    // for.
    ui.dragAndDrop("?LIST", 1, "?BROWSE:1", 1);  // its own batch
    EXPECT_EQ(entries(1).size(), 2u);
    // A drop without keys is a move. The group number stays fuel, which shows that the stored
    // entry changed batch and was not copied and deleted.
    ui.dragAndDrop("?LIST", 2, "?BROWSE:1", 2);
    EXPECT_EQ(entries(1).size(), 1u);
    ASSERT_EQ(entries(2).size(), 1u);
    EXPECT_EQ(entries(2)[0].GROUPID, fuel);
    // Batch 1 is still the highlighted one, so its list and total have to shrink at once, from
    // 200.00 to 100.00.
    EXPECT_EQ(ui.rowCount("?LIST"), 1);
    EXPECT_EQ(ui.text("?DISPLAYDEBITTOTAL"), "100.00");
    ui.pick("?BROWSE:1", 2);
    // Ctrl and Shift held at the drop: a copy of every entry of the list.
    ui.post([&] {
        // The event is built by hand because the drop needs both keys. Row 1 is batch 1, and the
        // source is batch 2, picked just before, whose one entry is Fuel.
        Event drop;
        drop.code = Ev::Drop;
        drop.control = ui.window().id("?BROWSE:1");
        drop.row = 1;
        drop.key = Key::Ctrl | Key::Shift;
        return drop;
    }());
    // Batch 2 keeps its entry, which separates this copy from the move above. The copy comes
    // second in batch 1, after Rent, and matches Fuel line for line.
    EXPECT_EQ(entries(2).size(), 1u);
    ASSERT_EQ(entries(1).size(), 2u);
    EXPECT_EQ(lineSummary(entries(1)[1].GROUPID), lineSummary(fuel));
    EXPECT_EQ(lines(rent).size(), 2u);
    ui.press("?CLOSE");
}

TEST_F(BrowseGLBatchTest, PasteWithNothingCopiedDropsTheHighlightedEntryOnTheBatchRightClicked) {
    signIn("BOB");
    addBatch(1, "Source", "ABC", 0, 10);
    addBatch(2, "Target", "ABC", 0, 20);
    addBatch(3, "Bob's locked", "BOB", 1, 30);
    addBatch(4, "Bob is in it", "ABC", 0, 40);
    markInUse(4, "BOB");
    const uint16_t rent = addEntry(1, "Rent", kRent);
    const uint16_t fuel = addEntry(1, "Fuel", {{"6200", 'D', "40.00"}, {"1010", 'C', "40.00"}});
    const auto fuelLines = lineSummary(fuel);
    auto ui = TestDriver::start("BROWSEGLBATCH");
    // Right-clicks a row without picking it, so the highlighted batch and the clicked one can
    // differ. With nothing copied, Paste acts on the clicked row.
    auto pasteOn = [&](int batchRow) { ui.rightClickRow("?BROWSE:1", batchRow).choosePopup("Paste"); };
    pasteOn(1);  // the entry's own batch
    ui.click("?BROWSE:1", Key::MouseRight).choosePopup("Paste");  // beside the batch rows
    // Batch 3 belongs to BOB at level 1, so it takes no entries from ABC. Batch 4 is ABC's own but
    // carries BOB's live mark, so it asks first.
    pasteOn(3);
    EXPECT_EQ(ui.message().title, "Unable to Add Transactions");
    ui.answer(1);
    pasteOn(4);
    EXPECT_EQ(ui.message().title, "Batch In Use");
    ui.answer("Cancel");
    // Checked after four attempts: the entry's own batch, the space beside the rows, the closed
    // batch and the cancelled question. None of them may have moved an entry.
    EXPECT_EQ(entries(1).size(), 2u);
    EXPECT_TRUE(entries(3).empty());
    EXPECT_TRUE(entries(4).empty());

    ui.pick("?LIST", 2);
    pasteOn(2);
    EXPECT_FALSE(ui.showsMessage());
    ASSERT_EQ(entries(1).size(), 1u);
    EXPECT_EQ(entries(1)[0].GROUPID, rent);
    ASSERT_EQ(entries(2).size(), 1u);
    EXPECT_EQ(entries(2)[0].GROUPID, fuel);  // moved, not copied
    EXPECT_EQ(lineSummary(fuel), fuelLines);
    EXPECT_EQ(ui.selectedRow("?BROWSE:1"), 1);  // the right-click moved no highlight
    EXPECT_EQ(column(ui, "?LIST", 4), (std::vector<std::string>{"Rent"}));
    EXPECT_EQ(ui.text("?DISPLAYDEBITTOTAL"), "100.00");

    // Entries remembered are pasted once; the next Paste drops the highlighted entry again.
    ui.click("?LIST", Key::MouseRight).choosePopup("Copy Highlighted\tDrag+Ctrl+Drop");
    // Shows the other rule of Paste: with an entry remembered, the highlighted batch 2 receives it
    // although row 1 was right-clicked. Batch 2 then holds Fuel and the copy of Rent.
    ui.pick("?BROWSE:1", 2).rightClickRow("?BROWSE:1", 1).choosePopup("Paste");
    EXPECT_EQ(entries(2).size(), 2u);
    ui.pick("?LIST", 1);
    // The paste above used up what was remembered, so this one moves the highlighted entry to the
    // clicked batch 1. The counts go from 1 and 2 to 2 and 1.
    pasteOn(1);
    EXPECT_EQ(entries(1).size(), 2u);
    EXPECT_EQ(entries(2).size(), 1u);
    ui.press("?CLOSE");
}

TEST_F(BrowseGLBatchTest, ACopyOrMoveThatFailsMidwayLeavesBothBatchesAsTheyWere) {
    addBatch(1, "Source");
    addBatch(2, "Target");
    addEntry(1, "Rent", kRent);
    addEntry(1, "Fuel", {{"6200", 'D', "40.00"}, {"1010", 'C', "40.00"}});
    // Just the second entry has a line to 6200, so the copy of Rent can be written before Fuel's
    // line is refused. The check for an empty target then shows that Rent's copy was undone too.
    failWrites("GLTRANSB", "INSERT", "NEW.AccountNumber = '6200'");
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.click("?LIST", Key::MouseRight).choosePopup("Copy All\tDrag+Ctrl+Shift+Drop");
    ui.pick("?BROWSE:1", 2).click("?BROWSE:1", Key::MouseRight).choosePopup("Paste");
    EXPECT_NE(ui.message().text.find("Inserting GLTransB"), std::string::npos) << ui.message().text;
    ui.answer(1);
    EXPECT_TRUE(entries(2).empty());
    // Four are the lines of the two originals, so no line of a half-made copy is left without its
    // entry.
    EXPECT_EQ(rowCount("GLTRANSB"), 4);
    stopFailingWrites();
    // A move updates the entry's header and inserts nothing, so a different write has to be
    // refused. Again it strikes Fuel, after Rent could already have moved.
    failWrites("GLTRANSGROUP", "UPDATE", "OLD.Description = 'Fuel'");
    ui.pick("?BROWSE:1", 1).click("?LIST", Key::MouseRight).choosePopup("Move All\tDrag+Shift+Drop");
    ui.pick("?BROWSE:1", 2).click("?BROWSE:1", Key::MouseRight).choosePopup("Paste");
    EXPECT_NE(ui.message().text.find("Saving GLTransGroup"), std::string::npos) << ui.message().text;
    ui.answer(1);
    EXPECT_EQ(entries(1).size(), 2u);
    EXPECT_TRUE(entries(2).empty());
    ui.press("?CLOSE");
}

TEST_F(BrowseGLBatchTest, DeletingAnEntryRemovesItsLinesNotesAndLinksAsOne) {
    addBatch(1, "Month end");
    const uint16_t rent = addEntry(1, "Rent", kRent);
    const uint16_t fuel = addEntry(1, "Fuel", kRent);
    addNote("GLTG", rent, "entry note");
    addNote("GLTransB", lines(rent)[0].RECORDID, "line note");
    {
        // Sets up links in both directions: statement line and batch line name each other, and so
        // do receipt and entry. The statement line goes in first because the batch line needs its
        // number.
        LocalRecord<GLRECDETRecord> statementLine;
        statementLine.rec.BatchLineID = lines(rent)[1].RECORDID;
        ASSERT_EQ(statementLine.file().tryInsert(), 0);
        LocalRecord<GLTRANSBRecord> l;
        l.rec.RECORDID = lines(rent)[1].RECORDID;
        ASSERT_EQ(l.file().tryFetch("KEYRECORDID"), 0);
        l.rec.GLRecDetID = statementLine.rec.RECORDID;
        ASSERT_EQ(l.file().tryUpdate(), 0);
        LocalRecord<ARRCPTRecord> receipt;
        receipt.rec.RECEIPTNUMBER = 31;
        receipt.rec.GLEntryGroupID = rent;
        receipt.rec.GLEntryAmount = 100;
        ASSERT_EQ(receipt.file().tryInsert(), 0);
        LocalRecord<GLTRANSGROUPRecord> g;
        g.rec.GROUPID = rent;
        ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        g.rec.ReceiptNumber = 31;
        ASSERT_EQ(g.file().tryUpdate(), 0);
    }
    auto ui = TestDriver::start("BROWSEGLBATCH");
    // Rent was added first, so it is the highlighted entry.
    ui.press("?DELETE");
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    EXPECT_EQ(ui.message().text, "Are you sure you want to delete the |hightlighted record?");
    EXPECT_EQ(ui.message().icon, Icon::Question);
    EXPECT_EQ(ui.message().buttons, (std::vector<std::string>{"&Yes", "&No"}));
    EXPECT_EQ(ui.message().defaultButton, 1);  // Yes
    ui.answer("No");
    EXPECT_EQ(entries(1).size(), 2u);

    // Refuses the delete of the header. Its lines and the line note must then still be there,
    // whatever the delete had already removed.
    failWrites("GLTRANSGROUP", "DELETE", "OLD.GROUPID = " + std::to_string(rent));
    ui.press("?DELETE").answer("Yes");
    EXPECT_NE(ui.message().text.find("Deleting GLTransGroup"), std::string::npos) << ui.message().text;
    ui.answer(1);
    EXPECT_EQ(lines(rent).size(), 2u);
    EXPECT_EQ(notesOf("GLTransB", lines(rent)[0].RECORDID).size(), 1u);
    stopFailingWrites();

    ui.press("?DELETE").answer("Yes");
    ASSERT_EQ(entries(1).size(), 1u);
    EXPECT_EQ(entries(1)[0].GROUPID, fuel);
    EXPECT_TRUE(lines(rent).empty());
    // Both the entry note and the line note are gone. A count of 0 means an empty table, as a
    // count that failed would be -1.
    EXPECT_EQ(rowCount("NOTES"), 0);
    LocalRecord<GLRECDETRecord> statementLine;
    // There is one statement line, so it is read in record order without a key. It has to survive
    // the delete with its link at 0, free to be matched again.
    statementLine.file().setRecordOrder();
    ASSERT_EQ(statementLine.file().tryNext(), 0);
    EXPECT_EQ(statementLine.rec.BatchLineID, 0u);
    LocalRecord<ARRCPTRecord> receipt;
    receipt.rec.RECEIPTNUMBER = 31;
    ASSERT_EQ(receipt.file().tryFetch("KEYRECEIPTNUMBER"), 0);
    EXPECT_EQ(receipt.rec.GLEntryGroupID, 0u);
    // The receipt also stays, and both its entry number and its amount are cleared.
    EXPECT_TRUE(receipt.rec.GLEntryAmount.value().isZero());
    EXPECT_EQ(ui.rowCount("?LIST"), 1);
    // A single log row, although Delete was pressed three times: the declined one and the refused
    // one leave no trace in the log.
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Deleted a group of transactions from batch (1) Month end"}));
    ui.press("?CLOSE");
}

TEST_F(BrowseGLBatchTest, APrintedCheckIsDeletedOnlyByItselfAndLeavesAnAuditRow) {
    addBatch(1, "Checks");
    // The last argument makes this an instant check. The block below marks it as printed and fills
    // in the fields that the audit text quotes.
    const uint16_t check = addEntry(1, "Check", kRent, true);
    addEntry(1, "Rent", kRent);
    addEntry(1, "Fuel", kRent);
    {
        LocalRecord<GLTRANSGROUPRecord> g;
        g.rec.GROUPID = check;
        ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        g.rec.CHECKPRINTED = 1;
        g.rec.Payee1 = "Acme Supply";
        g.rec.CheckNumber = "1001";
        g.rec.CHECKAMOUNT = 100;
        g.rec.CHECKACCOUNT = "1010";
        ASSERT_EQ(g.file().tryUpdate(), 0);
    }
    auto ui = TestDriver::start("BROWSEGLBATCH");
    // One printed check in the batch blocks deleting the batch, before any question is asked. It
    // has to be deleted by itself first.
    ui.press("?DELETE:3");
    EXPECT_EQ(ui.message().title, "Cannot Delete Batch");
    ui.answer(1);
    ui.pick("?LIST", 1).press("?DELETE");
    EXPECT_NE(ui.message().text.find("This 'Instant Check' has already been printed."), std::string::npos);
    ui.answer("Yes");
    // A printed check exists on paper, so deleting it unposted writes an audit row. The amount,
    // payee, number and account come from the block above, and the date is the 10 January that
    // addEntry gives.
    LocalRecord<POSTLOGRecord> audit;
    audit.file().setRecordOrder();
    ASSERT_EQ(audit.file().tryNext(), 0);
    EXPECT_EQ(audit.rec.LogType, "D");
    EXPECT_EQ(audit.rec.LogText,
              "Printed GL Instant Check Deleted Without Posting!  Amount: $100.00  Payee: Acme Supply  Check No: 1001"
              "  Check Date:  1/10/24  GL Account: 1010");
    EXPECT_EQ(audit.rec.UserID, "ABC");
    EXPECT_EQ(audit.rec.UserCount, 1);

    // With the check gone the same button now asks what to delete. Transactions empties the batch
    // and keeps it in the list.
    ui.press("?DELETE:3");
    EXPECT_EQ(ui.message().title, "Confirm Transaction Batch Delete");
    EXPECT_EQ(ui.message().buttons, (std::vector<std::string>{"&Transactions", "&Batch", "&Cancel"}));
    ui.key(Key::Enter);  // the first button, Transactions
    EXPECT_TRUE(entries(1).empty());
    EXPECT_EQ(batchesInListOrder(), (std::vector<uint16_t>{1}));
    // The second row counts 2, for Rent and Fuel; the check was deleted and logged separately
    // before.
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Deleted an instant check to Acme Supply for $100.00 in batch 1",
                                                    "Deleted 2 transaction groups from batch (1) Checks"}));
    ui.press("?CLOSE");
}

TEST_F(BrowseGLBatchTest, DeletingABatchWithItsEntriesIsAllOrNothing) {
    addBatch(1, "Month end");
    addBatch(2, "Other");
    const uint16_t rent = addEntry(1, "Rent", kRent);
    addEntry(1, "Fuel", kRent);
    // Refuses just one line, the credit of Rent, so other lines may already be deleted when the
    // failure comes.
    failWrites("GLTRANSB", "DELETE", "OLD.GROUPID = " + std::to_string(rent) + " AND OLD.AccountNumber = '1010'");
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?DELETE:3").answer("Batch");
    EXPECT_NE(ui.message().text.find("Deleting GLTransB"), std::string::npos) << ui.message().text;
    ui.answer(1);
    EXPECT_EQ(batchesInListOrder(), (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(entries(1).size(), 2u);
    // Two entries of two lines each: all four lines are back, so deletes made before the refusal
    // were undone.
    EXPECT_EQ(rowCount("GLTRANSB"), 4);
    // The log row belongs to the deletion, so a failed attempt must not report a batch as deleted.
    EXPECT_TRUE(logTexts().empty());
    stopFailingWrites();
    ui.press("?DELETE:3").answer("Batch");
    EXPECT_EQ(batchesInListOrder(), (std::vector<uint16_t>{2}));
    EXPECT_EQ(rowCount("GLTRANSGROUP"), 0);
    EXPECT_EQ(rowCount("GLTRANSB"), 0);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Deleted batch (1) Month end along with 2 transaction groups"}));
    EXPECT_EQ(ui.rowCount("?BROWSE:1"), 1);
    ui.press("?CLOSE");
}

TEST_F(BrowseGLBatchTest, AsAPickerTheDeskAnswersTheChosenBatch) {
    addBatch(1, "Month end");
    addBatch(2, "Payroll");
    // The lambda holds its own copy of the shared pointer, so the procedure and the test refer to
    // one number.
    auto chosen = std::make_shared<uint16_t>(0);
    auto picked = TestDriver::start([chosen] {
        // The request has to be set before the desk is called, since it is what turns the desk
        // into a picker. The answer is then read from the shared GLB record when the desk returns.
        globalRequest() = SelectRecord;
        BrowseGLBatch();
        *chosen = GLB.BATCHID;
    });
    // The double-click chooses and closes in one step, so no button is pressed before the result
    // is read.
    picked.doubleClick("?BROWSE:1", 2);
    ASSERT_TRUE(picked.finished());
    EXPECT_EQ(picked.response(), RequestCompleted);
    EXPECT_EQ(*chosen, 2);
    // The second run closes without choosing. The caller can tell the two apart by the response
    // alone: cancelled here, completed above.
    auto closed = TestDriver::start("BROWSEGLBATCH", SelectRecord);
    closed.press("?CLOSE");
    ASSERT_TRUE(closed.finished());
    EXPECT_EQ(closed.response(), RequestCancelled);
}

// Viewing ties the lists' Insert, Change and Delete to no list: they stay, and open no form and
// delete nothing; the other commands stay, each with its own checks, and no entry form opens.
TEST_F(BrowseGLBatchTest, InViewModeTheListsInsertChangeAndDeleteOpenNothingAndTheOtherCommandsStay) {
    addBatch(1, "Month end");
    addEntry(1, "Rent", kRent);
    auto ui = TestDriver::start("BROWSEGLBATCH", ViewRecord);
    // Each button stays enabled but does nothing. An unchanged title shows that no form opened,
    // and the absence of a message shows that no delete question was asked.
    for (const char* equate : {"?INSERT:3", "?CHANGE:3", "?DELETE:3", "?INSERT", "?CHANGE", "?DELETE"}) {
        EXPECT_TRUE(ui.visible(equate) && ui.enabled(equate)) << equate;
        ui.press(equate);
        EXPECT_EQ(ui.title(), "General Ledger Transactions") << equate;
        EXPECT_FALSE(ui.showsMessage()) << equate;
    }
    EXPECT_EQ(entries(1).size(), 1u);
    EXPECT_EQ(batch(1).Description, "Month end");
    for (const char* equate : {"?CHECK", "?VOID", "?IMPORT", "?EXPORT", "?DASTAG", "?DASTAGALL", "?DASUNTAGALL",
                               "?CHANGEDATES", "?PROOFLIST", "?POST", "?MOVEUP", "?MOVEBEGIN", "?MOVEDOWN", "?MOVEEND"})
        EXPECT_TRUE(ui.visible(equate)) << equate;
    // Tagging still works in view mode and still writes the user's mark into the batch, which the
    // close has to release again.
    ui.press("?DASTAG");
    EXPECT_EQ(column(ui, "?BROWSE:1", 1), (std::vector<std::string>{"*"}));
    EXPECT_EQ(batch(1).InUseBy, "ABC");
    // The button can be pressed, yet the title stays that of the desk and the batch still has its
    // one entry.
    ui.press("?CHECK");
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
    EXPECT_EQ(entries(1).size(), 1u);
    ui.press("?CLOSE");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(batch(1).InUseBy, "");
}

}  // namespace

namespace {

using namespace qrv;
using qrvtest::Line;

// Voiding works on posted checks, so these tests write the posted header and lines directly
// instead of running a posting first.
class InstantCheckVoidTest : public qrvtest::BatchTest {
protected:
    // A posted instant check of two lines (150.00 to the vendor's account from checking) in journal 31.
    uint32_t postCheck(uint32_t groupId, const char* number, uint32_t journal) {
        // Group and journal number come from the caller, so a test can choose a group number
        // beyond 16 bits. Failures are recorded without stopping, as the function returns a value.
        LocalRecord<GLTGRPPRecord> g;
        g.rec.GroupID = groupId;
        g.rec.FiscalPeriod = 1;
        g.rec.FPLabel = "JAN24";
        g.rec.Date = makeDate(1, 8, 2024);
        g.rec.JournalID = "G/J";
        g.rec.JournalNo = journal;
        g.rec.InstantCheck = 1;
        g.rec.CheckNumber = number;
        g.rec.CheckAccount = "1010";
        g.rec.CheckAmount = 150;
        g.rec.Payee1 = "Acme Supply";
        g.rec.VendorID = 17;
        g.rec.CheckPrinted = 1;
        // A receipt number is set so that the test can show the void does not carry it over.
        g.rec.ReceiptNumber = 4;
        EXPECT_EQ(g.file().tryInsert(), 0);
        const std::pair<const char*, const char*> sides[] = {{"1010", "C"}, {"6000", "D"}};
        int line = 0;
        for (auto [account, side] : sides) {
            LocalRecord<GLTRANSRecord> t;
            t.rec.GroupID = groupId;
            t.rec.AccountNumber = account;
            t.rec.FiscalPeriod = 1;
            t.rec.FiscalPeriodLabel = "JAN24";
            t.rec.JournalID = "G/J";
            t.rec.JournalNo = journal;
            t.rec.LineNo = ++line;
            t.rec.Posted = 1;
            t.rec.PostingDate = makeDate(1, 9, 2024);
            t.rec.CheckNo = number;
            t.rec.CreditDebit = side;
            t.rec.Amount = 150;
            EXPECT_EQ(t.file().tryInsert(), 0);
        }
        return groupId;
    }
};

TEST_F(InstantCheckVoidTest, AVoidReversesThePostedCheckLineForLineEachTimeItIsAskedFor) {
    addBatch(1, "Voids");
    postCheck(7, "1001", 31);
    {  // a posted journal entry is no instant check: the void list does not offer it
        // Lacks the instant check flag but is posted like the check, so the flag is what keeps it
        // out of the void list.
        LocalRecord<GLTGRPPRecord> g;
        g.rec.GroupID = 8;
        g.rec.JournalNo = 32;
        ASSERT_EQ(g.file().tryInsert(), 0);
        LocalRecord<GLTRANSRecord> t;
        t.rec.GroupID = 8;
        t.rec.JournalNo = 32;
        t.rec.FiscalPeriod = 1;
        t.rec.JournalID = "G/J";
        t.rec.Posted = 1;
        ASSERT_EQ(t.file().tryInsert(), 0);
    }
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?VOID");
    EXPECT_EQ(ui.title(), "Select Instant Check for Voiding");
    EXPECT_EQ(ui.text("?Reverse"), "Void Highlighted Check");
    ASSERT_EQ(ui.rowCount("?PostingList"), 1);
    // The date shown is the posting date of the lines, 9 January, and not the check's own date, 8
    // January.
    EXPECT_EQ(ui.row("?PostingList", 1), (std::vector<std::string>{"31", "G/J", "1/ 9/2024"}));
    EXPECT_EQ(ui.rowCount("?LineList"), 2);
    ui.press("?Reverse");
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
    ASSERT_EQ(entries(1).size(), 1u);
    const GLTRANSGROUPRecord v = entries(1)[0];
    EXPECT_EQ(v.INSTANTCHECK, 1);
    // The check amount turns negative while both totals stay at 150. The reversal exchanges debit
    // and credit on the lines and keeps their amounts positive.
    EXPECT_EQ(v.CHECKAMOUNT.value(), Decimal(-150));
    EXPECT_EQ(v.DEBITS.value(), Decimal(150));
    EXPECT_EQ(v.CREDITS.value(), Decimal(150));
    EXPECT_EQ(v.ReceiptNumber, 0u);  // the receipt stays with the original
    EXPECT_EQ(v.AUTOASSIGNJOURNAL, 1);
    EXPECT_EQ(lineSummary(v.GROUPID),
              (std::vector<Line>{{"1010", 'D', "150.00", "1001"}, {"6000", 'C', "150.00", "1001"}}));
    const auto voidLines = lines(v.GROUPID);
    EXPECT_EQ(voidLines[0].LINENO.value(), Decimal(1));
    EXPECT_EQ(voidLines[1].LINENO.value(), Decimal(2));
    EXPECT_EQ(voidLines[0].Description, "Instant Check Reversal");
    EXPECT_EQ(voidLines[0].UserID, "ABC");
    EXPECT_EQ(ui.text("?DISPLAYDEBITTOTAL"), "150.00");
    ui.press("?VOID").press("?Reverse");  // voiding it again is the user's to decide
    EXPECT_FALSE(ui.showsMessage());
    // Nothing marks the check as already voided: the second request makes another entry with the
    // same lines as the first.
    ASSERT_EQ(entries(1).size(), 2u);
    EXPECT_EQ(lineSummary(entries(1)[1].GROUPID), lineSummary(v.GROUPID));
    ui.press("?CLOSE");
}

TEST_F(InstantCheckVoidTest, APostedCheckNumberedPast65535IsVoidedAsAnyOther) {
    addBatch(1, "Voids");
    // The group number of a batch entry is 16 bits wide, while a posted one needs more here. Cut
    // to 16 bits, 70000 would become 4464 and the lines of the check would not be found.
    postCheck(70000, "1001", 31);
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?VOID");
    ASSERT_EQ(ui.rowCount("?PostingList"), 1);
    ui.press("?Reverse");
    ASSERT_EQ(entries(1).size(), 1u);
    const GLTRANSGROUPRecord v = entries(1)[0];
    EXPECT_EQ(v.CHECKAMOUNT.value(), Decimal(-150));
    EXPECT_EQ(lineSummary(v.GROUPID),
              (std::vector<Line>{{"1010", 'D', "150.00", "1001"}, {"6000", 'C', "150.00", "1001"}}));
    ui.press("?CLOSE");
}

TEST_F(InstantCheckVoidTest, AVoidThatCannotBeWrittenWholeWritesNothing) {
    addBatch(1, "Voids");
    addBatch(2, "Other");
    // An entry in another batch with one line gives both tables a known count of 1, against which
    // leftovers of the void would show.
    addEntry(2, "Unrelated", {{"6200", 'D', "1.00"}});
    postCheck(7, "1001", 31);
    // The void writes the line to 1010 before the one to 6000, so its first line can already be in
    // place when the second is refused.
    failWrites("GLTRANSB", "INSERT", "NEW.AccountNumber = '6000'");
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?VOID").press("?Reverse");
    EXPECT_NE(ui.message().text.find("Inserting GLTransB"), std::string::npos);
    ui.answer(1);
    // Both counts are those of the unrelated entry alone: neither the void's header nor its first
    // line remains.
    EXPECT_EQ(rowCount("GLTRANSGROUP"), 1);
    EXPECT_EQ(rowCount("GLTRANSB"), 1);
    ui.press("?CLOSE");
}

}  // namespace

namespace {

using namespace qrv;

// Uses the base company as it is; the class just gives the tests that hand batches on from the
// desk their own group.
class PostingHandOffTest : public qrvtest::BatchTest {};

TEST_F(PostingHandOffTest, PostingWithNothingTaggedTagsTheHighlightedBatchAndPostsIt) {
    addBatch(1, "Month end");
    addBatch(2, "Bob's", "BOB", 1);
    addEntry(1, "Supplies", {{"6000", 'D', "5.00"}, {"1010", 'C', "5.00"}});
    // The company's accounts are seeded without balance rows, so zero rows are added for the two
    // accounts the entry posts to.
    for (const char* account : {"6000", "1010"}) ASSERT_TRUE(addBalanceRowsForAccount(account, Decimal()).ok());
    auto ui = TestDriver::start("BROWSEGLBATCH");
    // With nothing tagged, Post tries to tag the highlighted batch. BOB's batch is at level 1, so
    // the tag is refused and the posting must not go on with an empty set.
    ui.pick("?BROWSE:1", 2).press("?POST");  // another owner's closed batch cannot be tagged
    EXPECT_EQ(ui.message().title, "Unable to Tag Batch");
    ui.answer(1);
    EXPECT_EQ(TAGQUE.lock()->records(), 0u);
    ui.pick("?BROWSE:1", 1).press("?POST");
    while (ui.showsMessage() && ui.message().title != "Posting Complete") ui.answer(1);
    // The journal number follows from the set-up record, where the last number is 40. The entry
    // has one debit and one credit, hence 2 lines.
    EXPECT_EQ(ui.message().text, "Posted 1 batch: 1 entry, 2 lines.|Journal number 41.");
    ui.answer(1);
    EXPECT_EQ(rowCount("GLTRANS"), 2);  // the entry's lines are posted
    EXPECT_EQ(rowCount("GLTRANSGROUP"), 0);  // and leave the batch
    EXPECT_EQ(ui.cell("?BROWSE:1", 1, 1), "");  // the desk's tags are gone with them
    ui.press("?CLOSE");
    ASSERT_TRUE(ui.finished());
    // Posting and closing must leave neither a tag in the shared queue nor a mark on the batch,
    // though here the posting did the tagging itself.
    EXPECT_EQ(TAGQUE.lock()->records(), 0u);
    EXPECT_EQ(batch(1).InUseBy, "");
}

// Another user's posting activity in the company, written by any program of the suite, blocks
// posting until it is cleared; nothing is posted and the activity stays.
TEST_F(PostingHandOffTest, AnotherUsersPostingActivityBlocksUntilItIsCleared) {
    addBatch(1, "Month end");
    addEntry(1, "Supplies", {{"6000", 'D', "5.00"}, {"1010", 'C', "5.00"}});
    for (const char* account : {"6000", "1010"}) ASSERT_TRUE(addBalanceRowsForAccount(account, Decimal()).ok());
    // The activity text is what marks BOB as posting. It names payroll, so the block covers the
    // whole company and not just ledger postings.
    signIn("BOB", "Payroll Checks");
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?DASTAG").press("?POST");
    EXPECT_EQ(ui.message().title, "Another Posting In Process");
    // The name is made from BOB's user row, the first name and the initial of Owens, and the
    // activity is quoted as stored.
    EXPECT_EQ(ui.message().text,
              "Right now Bob O. is posting Payroll Checks.  You may post when their posting process is complete.");
    EXPECT_EQ(ui.message().icon, Icon::Information);
    ui.answer(1);
    // The count is -1 if the table does not exist yet and 0 if it is empty; both mean that nothing
    // was posted.
    EXPECT_LE(rowCount("GLTRANS"), 0);  // none, or not even the file
    EXPECT_EQ(ui.cell("?BROWSE:1", 1, 1), "*");  // the tag stays for the next try
    LocalRecord<NETUSERRecord> bob;
    bob.rec.UserID = "BOB";
    bob.rec.CompanyID = "DEMO";
    ASSERT_EQ(bob.file().tryFetch("KEYUSERCOMPANY"), 0);
    // The refused attempt must leave BOB's row as it was, since clearing it would let the next
    // attempt through while he is still posting.
    EXPECT_EQ(bob.rec.Activity, "Payroll Checks");

    bob.rec.Activity = "";  // Bob's posting is done
    ASSERT_EQ(bob.file().tryUpdate(), 0);
    // No new tag is set: the tag kept from the blocked attempt is what gets posted now.
    ui.press("?POST");
    EXPECT_EQ(ui.message().title, "Posting Complete");
    ui.answer(1);
    EXPECT_EQ(rowCount("GLTRANS"), 2);
    ui.press("?CLOSE");
    ASSERT_TRUE(ui.finished());
}

// Change Dates goes on to the date change also when the highlighted batch could not be tagged: the
// date change then has nothing tagged and changes nothing.
TEST_F(PostingHandOffTest, ChangeDatesOpensTheDateChangeWhenTheHighlightedBatchCannotBeTagged) {
    // The single batch is closed to ABC, so the automatic tagging of the highlighted batch has to
    // fail.
    addBatch(1, "Bob's", "BOB", 1);
    const uint16_t entry = addEntry(1, "Supplies", {{"6000", 'D', "5.00"}, {"1010", 'C', "5.00"}});
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?CHANGEDATES");
    EXPECT_EQ(ui.message().title, "Unable to Tag Batch");
    ui.answer(1);
    // Fatal, because the next step types into this window and would make no sense on the desk.
    ASSERT_EQ(ui.title(), "Transaction Date Change");
    ui.type("?NewDate", "1/20/2024").press("?OK");
    EXPECT_EQ(ui.message().title, "Process Complete");
    ui.answer(1);
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
    // The form reports completion even though nothing was tagged. Header and line must both still
    // show 10 January and not the 20 January typed in.
    EXPECT_EQ(entries(1).front().DATE, makeDate(1, 10, 2024));
    EXPECT_EQ(lines(entry).front().TRANSDATE, makeDate(1, 10, 2024));
    ui.press("?CLOSE");
    ASSERT_TRUE(ui.finished());
}

}  // namespace
