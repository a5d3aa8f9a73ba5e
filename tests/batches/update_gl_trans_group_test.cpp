// The journal entry form through the batch desk: entering an entry line by line, the balance, period,
// date and journal-number tests of OK, Reverse Signs, and what Cancel leaves behind.
#include <gtest/gtest.h>

#include "batches/batch_procedures.h"
#include "batches/entry_values.h"
#include "batches/trans_queue.h"
#include "data/glrec.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "suite/records/installation_files.h"
#include "suite/records/notes.h"
#include "tests/batches/batch_fixture.h"

namespace {

using namespace qrv;
using qrvtest::Line;

// Drives the batch desk's entry form and line form through a TestDriver, addressing controls by
// names such as ?OK, and compares titles, messages and fields on screen with the rows found in the
// tables. The fixture puts batch 1 in place before each test; a test then opens a new entry, or
// changes one made with addEntry, and answers the questions the form raises. A new entry and its
// lines are already in the tables while its form is open, so several tests read them before OK,
// and Cancel has to take them out again. The same control names occur on more than one window, so
// a press depends on which window the earlier steps left open.
class UpdateGLTransGroupTest : public qrvtest::BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        addBatch(1, "Month end");
    }
    // The desk with the entry form open on a new entry.
    TestDriver newEntry() {
        // ?INSERT pressed here, on the batch's list, opens the entry form; pressed again on that
        // form it opens the line form, which is how addLine uses it.
        auto ui = TestDriver::start("BROWSEGLBATCH");
        ui.press("?INSERT");
        return ui;
    }
    // A G/L line entered through the line form: the account and a debit or a credit.
    static void addLine(TestDriver& ui, const char* account, const char* debit, const char* credit) {
        // Needs the entry form in front, since this press opens the line form and the ?OK below
        // closes it. In a batch with REINSERT set, that ?OK brings up another line form instead,
        // so the repetitive insert test types its lines itself.
        ui.press("?INSERT");
        ui.type("?GLTB:AccountNumber", account);
        // An empty string leaves that side untouched, so a caller passes "" for the side it does
        // not want, not a null pointer, which would be dereferenced here.
        if (*debit) ui.type("?DEBITAMOUNT", debit);
        if (*credit) ui.type("?CREDITAMOUNT", credit);
        ui.press("?OK");
    }
    // Gives user ABC, the one the saved lines carry in UserID, the right to save an entry whose
    // sides differ. The record is fetched by its key before the update, so its other fields keep
    // their stored values. A failed ASSERT here ends only this helper; the calling test runs on.
    void allowUnbalanced() {
        LocalRecord<USERFILERecord> u;
        u.rec.USERID = "ABC";
        ASSERT_EQ(u.file().tryFetch("KEYUSERID"), 0);
        u.rec.SaveUnbalanced = 1;
        ASSERT_EQ(u.file().tryUpdate(), 0);
    }
    // Serves both as the lines handed to addEntry and as the expected result after a change is
    // undone, so it has to balance and keep the order in which lines are read back.
    const std::vector<Line> kRent = {{"6000", 'D', "100.00"}, {"1010", 'C', "100.00"}};
};

TEST_F(UpdateGLTransGroupTest, AThreeLineEntryWithAJobLineIsEnteredAndBalanced) {
    auto ui = newEntry();
    EXPECT_EQ(ui.title(), "Adding a Group of Transactions in Batch (1) Month end");
    EXPECT_EQ(ui.text("?GLTG:FISCALPERIOD"), "1");
    EXPECT_EQ(ui.text("?FiscalPeriodDescription"), "January 2024");
    EXPECT_EQ(ui.text("?GLTG:DATE"), "1/15/24");
    EXPECT_EQ(ui.text("?LOC:JournalID"), "G/J General Journal Entry");
    // The number field is closed because a new entry starts with automatic numbering; unchecking
    // ?GLTG:AUTOASSIGNJOURNAL opens it, as the journal number test does.
    EXPECT_FALSE(ui.enabled("?GLTG:JOURNALNO"));
    ui.type("?GLTG:Description", "Concrete for Main Street");

    addLine(ui, "6000", "100", "");
    ui.press("?INSERT");
    EXPECT_EQ(ui.title(), "Adding a Transaction in Batch (1) Month end");
    // The second line is numbered after the first and starts with the entry's description, which
    // is why the description is typed before any line is added.
    EXPECT_EQ(ui.text("?GLTB:LINENO"), "2");
    EXPECT_EQ(ui.text("?GLTB:Description"), "Concrete for Main Street");
    // The finish button offers whatever would balance the entry: debits of 100.00 less credits of
    // 0.00 leave a credit of 100.00.
    EXPECT_EQ(ui.text("?FINISH"), "Finish with Credit of 100.00");
    ui.choose("?GLTB:DETAILTYPE", "Job");
    // Each choice moves the focus on to the next field a job line needs: the detail type leads to
    // the job, and the job to the code, type and group.
    EXPECT_EQ(ui.focusedEquate(), "?GLTB:JobID");
    ui.type("?GLTB:JobID", "J100");
    EXPECT_EQ(ui.text("?DISTRIBUTION1"), "Main Street Office");
    EXPECT_EQ(ui.focusedEquate(), "?GLTB:CodeTypeGroup");
    ui.type("?GLTB:CodeTypeGroup", "1002");  // the shorthand for material
    // The field rewrites what was typed: 1002 is taken as code 100 with 2 for the type, and reads
    // 100M afterwards.
    EXPECT_EQ(ui.text("?GLTB:CodeTypeGroup"), "100M");
    EXPECT_EQ(ui.text("?DISTRIBUTION2"), "Concrete");
    // No account was typed on this line; 5100 comes in with the job code.
    EXPECT_EQ(ui.text("?GLTB:AccountNumber"), "5100");
    EXPECT_EQ(ui.text("?ACCOUNTDESCRIPTION"), "Job Materials");
    ui.type("?GLTB:SUBSIDIARYQUANTITY", "3").type("?DEBITAMOUNT", "50").press("?OK");

    ui.press("?INSERT");
    // The job line added 50.00 to the first 100.00, so the credit still wanted is now 150.00.
    EXPECT_EQ(ui.text("?FINISH"), "Finish with Credit of 150.00");
    // ?FINISH only fills in the amount and closes the opposite side; the line form stays open, and
    // the line still needs its own ?OK.
    ui.type("?GLTB:AccountNumber", "1010").press("?FINISH");
    EXPECT_EQ(ui.text("?CREDITAMOUNT"), "150.00");
    EXPECT_FALSE(ui.enabled("?DEBITAMOUNT"));
    ui.press("?OK");
    EXPECT_EQ(ui.text("?GLTG:DEBITS"), "150.00");
    EXPECT_EQ(ui.text("?GLTG:CREDITS"), "150.00");
    EXPECT_EQ(ui.text("?DebitDifference"), "");
    EXPECT_EQ(ui.rowCount("?Browse:2"), 3);
    EXPECT_EQ(ui.cell("?Browse:2", 2, 2), "5100");
    EXPECT_EQ(ui.cell("?Browse:2", 2, 3), "Job J100 - 100M");
    ui.press("?SENDTO").choosePopup("Clipboard");
    // rfind with position 0 can match only at the very start, so this tests that the clipboard
    // begins with the heading and the column titles, whatever rows follow.
    EXPECT_EQ(ui.display().clipboard().rfind("Unposted Transactions\nLine\t", 0), 0u) << ui.display().clipboard();
    ui.press("?OK");
    EXPECT_EQ(ui.title(), "General Ledger Transactions");

    ASSERT_EQ(entries(1).size(), 1u);
    const GLTRANSGROUPRecord g = entries(1)[0];
    EXPECT_EQ(g.Description, "Concrete for Main Street");
    EXPECT_EQ(g.DEBITS.value(), Decimal(150));
    EXPECT_EQ(g.CREDITS.value(), Decimal(150));
    // The lines come back in the order they were entered, the job line in the middle, which is why
    // index 1 picks it below.
    EXPECT_EQ(lineSummary(g.GROUPID),
              (std::vector<Line>{{"6000", 'D', "100.00"}, {"5100", 'D', "50.00"}, {"1010", 'C', "150.00"}}));
    const GLTRANSBRecord job = lines(g.GROUPID)[1];
    EXPECT_EQ(job.SubsidiaryID, "J");
    // The code is stored in fixed widths: J100 padded to 10 characters, 100 padded to 10, then the
    // type M as the 21st character.
    EXPECT_EQ(job.SUBSIDIARYCODE, "J100      100       M");
    EXPECT_EQ(job.SUBSIDIARYUNIT, "CY");
    EXPECT_EQ(job.SUBSIDIARYQUANTITY.value(), Decimal(3));
    EXPECT_EQ(job.ClearedStatus, "N");
    EXPECT_EQ(job.UserID, "ABC");
    EXPECT_EQ(ui.text("?DISPLAYDEBITTOTAL"), "150.00");
    EXPECT_TRUE(ui.control("?BROWSE:1").model()->cellStyle(1, 4).bold);
    EXPECT_EQ(batch(1).InUseBy, "");  // the entry form's mark is released
    // One log text covers the whole entry; its three lines leave none of their own.
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Added a new group of transactions in batch 1"}));
    ui.press("?CLOSE");
}

// The "Transactions" box holds the lines, their buttons and the form's own three buttons.
TEST_F(UpdateGLTransGroupTest, TheTransactionsBoxHoldsTheFormsButtons) {
    auto ui = newEntry();
    for (const char* button : {"?INSERT", "?REVERSESIGNS", "?OK", "?CANCEL", "?HELP"}) {
        // A button without a parent yields an empty name here, so the check fails with the
        // button's name printed and no null pointer is followed.
        const Control* box = ui.window().control(ui.control(button).parentId());
        EXPECT_EQ(box ? box->equate() : std::string(), "?TransactionsGroup") << button;
    }
    ui.press("?CANCEL");
}

TEST_F(UpdateGLTransGroupTest, AnUnbalancedEntryIsSavedOnlyByAUserWithTheRight) {
    auto ui = newEntry();
    addLine(ui, "6000", "100", "");
    // A difference of one cent, 100.00 against 99.99, is enough to stop OK.
    addLine(ui, "1010", "", "99.99");
    ui.press("?OK");
    EXPECT_EQ(ui.message().title, "OUT OF BALANCE!");
    EXPECT_EQ(ui.message().text,
              "The total of all Credits entered does not match the|total of all Debits. This user "
              "does not have sufficient|access to save an out of balance transaction.");
    EXPECT_TRUE(ui.message().beep);
    ui.answer(1);
    EXPECT_EQ(ui.title(), "Adding a Group of Transactions in Batch (1) Month end");
    // The right is granted while the form is open, and the next ?OK already offers a choice, so
    // the form has to look the right up at each OK and not just once when it opens.
    allowUnbalanced();
    ui.press("?OK");
    EXPECT_EQ(ui.message().buttons, (std::vector<std::string>{"&Fix", "&Proceed"}));
    // A button can be answered by its caption without the & or, as above, by its number.
    ui.answer("Fix");
    EXPECT_EQ(ui.title(), "Adding a Group of Transactions in Batch (1) Month end");
    ui.press("?OK").answer("Proceed");
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
    ASSERT_EQ(entries(1).size(), 1u);
    // Proceed stores the two totals as they stand; the credits are not raised to meet the debits
    // of 100.00.
    EXPECT_EQ(entries(1)[0].CREDITS.value(), Decimal::fromString("99.99"));
    ui.press("?CLOSE");
}

TEST_F(UpdateGLTransGroupTest, OkRefusesAMissingLockedOrClosedPeriodAndAsksAboutADateOutsideIt) {
    auto ui = newEntry();
    addLine(ui, "6000", "10", "");
    addLine(ui, "1010", "", "10");
    // The lines balance at 10.00 each, so the balance test passes and whatever stops OK from here
    // on is the period or the date.
    ui.type("?GLTG:FISCALPERIOD", "9");
    EXPECT_EQ(ui.text("?FiscalPeriodDescription"), "DOES NOT EXIST!");
    ui.press("?OK");
    EXPECT_EQ(ui.message().text, "Invalid Fiscal Period");
    ui.answer(1);
    // A period that does not exist sends the focus back to its field so that it can be typed
    // again.
    EXPECT_EQ(ui.focusedEquate(), "?GLTG:FISCALPERIOD");
    ui.type("?GLTG:FISCALPERIOD", "3");
    EXPECT_EQ(ui.text("?FiscalPeriodDescription"), "March 2024 (LOCKED)");
    ui.press("?OK");
    EXPECT_EQ(ui.message().title, "Locked Fiscal Period");
    ui.answer(1);
    // A locked period is cleared from the field as well, so OK cannot go on with it until another
    // one is entered.
    EXPECT_EQ(ui.text("?GLTG:FISCALPERIOD"), "");
    // Period 2 is open, but the entry still has its opening date of 1/15/24, which lies in
    // January, so the form asks instead of refusing.
    ui.type("?GLTG:FISCALPERIOD", "2").press("?OK");
    EXPECT_EQ(ui.message().title, "Date - Fiscal Period Mismatch");
    ui.answer("No");
    // Holds whether or not the open form's entry has a row in the table: what No must prevent is a
    // row stored with period 2.
    EXPECT_TRUE(entries(1).empty() || entries(1)[0].FISCALPERIOD != 2);
    ui.press("?OK").answer("Yes");
    ASSERT_EQ(entries(1).size(), 1u);
    const GLTRANSGROUPRecord g = entries(1)[0];
    EXPECT_EQ(g.FISCALPERIOD, 2);
    EXPECT_EQ(g.FPLABEL, "FEB24");
    for (const GLTRANSBRecord& l : lines(g.GROUPID)) {
        EXPECT_EQ(l.FISCALPERIOD.value(), Decimal(2));  // the lines take the entry's period with it
        EXPECT_EQ(l.FiscalPeriodLabel, "FEB24");
    }
    ui.press("?CLOSE");
}

// Each line fits its field, but two make more than an entry's totals hold: the second is refused
// with the figures before anything is written, and the entry stays as it was.
TEST_F(UpdateGLTransGroupTest, ALineThatWouldPassTheEntrysTotalsIsRefusedBeforeItIsWritten) {
    auto ui = newEntry();
    addLine(ui, "6000", "9999999999999.99", "");
    // The line form's OK adds the new amount to the entry's debits first: 9,999,999,999,999.99
    // twice is 19,999,999,999,999.98, above the limit of 9,999,999,999,999.99 named in the
    // message.
    ui.press("?INSERT").type("?GLTB:AccountNumber", "6000").type("?DEBITAMOUNT", "9999999999999.99").press("?OK");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Amount Too Large");
    EXPECT_EQ(ui.message().text,
              "With this line the entry's debits would come to 19,999,999,999,999.98,|more than an "
              "entry can hold (9,999,999,999,999.99).");
    ui.answer(1);
    EXPECT_EQ(ui.focusedEquate(), "?DEBITAMOUNT");
    // Closes the line form only; the entry form stays open with its first line.
    ui.press("?CANCEL");
    // The entry is not saved yet, but its row is there to read the group number from.
    const uint16_t group = entries(1).at(0).GROUPID;
    EXPECT_EQ(lines(group).size(), 1u);
    // A credit equal to the limit is accepted, since each side is held to the limit by itself, and
    // it balances the entry for the OK that follows.
    addLine(ui, "1010", "", "9999999999999.99");
    ui.type("?GLTG:Description", "Largest entry").press("?OK");
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
    EXPECT_EQ(entries(1).at(0).DEBITS.value(), Decimal::fromString("9999999999999.99"));
    EXPECT_EQ(entries(1).at(0).CREDITS.value(), Decimal::fromString("9999999999999.99"));

    // A second entry of the same size takes the batch's debits to 19,999,999,999,999.98, though
    // each entry by itself still fits.
    addEntry(1, "Second largest", {{"6000", 'D', "9999999999999.99"}, {"1010", 'C', "9999999999999.99"}});
    ui.press("?CLOSE");
    auto desk = TestDriver::start("BROWSEGLBATCH");  // the batch's totals pass one entry's: shown as #s
    EXPECT_EQ(desk.text("?DISPLAYDEBITTOTAL").find_first_not_of('#'), std::string::npos)
        << desk.text("?DISPLAYDEBITTOTAL");
    desk.press("?CLOSE");
    EXPECT_TRUE(desk.finished());
}

// Esc on a question, the close box of its box and the program's end take the answer that changes
// nothing: the out-of-balance entry and the entry dated outside its period are not saved.
TEST_F(UpdateGLTransGroupTest, ClosingTheFormsQuestionsWithoutAButtonNeverSavesTheEntry) {
    // With the right granted, the out-of-balance box is a question that could save the entry, so
    // dismissing it has something to prevent.
    allowUnbalanced();
    auto ui = newEntry();
    addLine(ui, "6000", "10", "");
    addLine(ui, "1010", "", "10");
    ui.type("?GLTG:FISCALPERIOD", "2").press("?OK");
    EXPECT_EQ(ui.message().title, "Date - Fiscal Period Mismatch");
    ui.dismiss();
    EXPECT_EQ(ui.title(), "Adding a Group of Transactions in Batch (1) Month end");
    EXPECT_NE(entries(1).at(0).FISCALPERIOD, 2);

    // Back to January, where the entry's date belongs, so that the date question does not come up
    // again; the extra debit then makes it 15.00 against 10.00.
    ui.type("?GLTG:FISCALPERIOD", "1");
    addLine(ui, "6000", "5", "");
    ui.press("?OK");
    EXPECT_EQ(ui.message().title, "OUT OF BALANCE!");
    ui.dismiss();
    EXPECT_EQ(ui.title(), "Adding a Group of Transactions in Batch (1) Month end");
    // Dismissing the question settled nothing, so the same OK asks it once more.
    ui.press("?OK");
    EXPECT_EQ(ui.message().title, "OUT OF BALANCE!");
    ui.closeDown();  // the program ends while the question shows
    ASSERT_TRUE(ui.finished());
    EXPECT_TRUE(entries(1).empty());  // the new entry went with its form, lines and all
    EXPECT_EQ(rowCount("GLTRANSB"), 0);
}

TEST_F(UpdateGLTransGroupTest, AJournalNumberNotYetAssignedGoesBackToAutomaticAndAPostedOneMayBeContinued) {
    for (int line = 1; line <= 3; ++line) {
        LocalRecord<GLTRANSRecord> t;
        t.rec.JournalNo = 12;
        t.rec.LineNo = line;
        t.rec.Posted = 1;
        t.rec.FiscalPeriodLabel = "JAN24";
        t.rec.JournalID = "G/J";
        t.rec.TransDate = makeDate(1, 5, 2024);
        ASSERT_EQ(t.file().tryInsert(), 0);
    }
    auto ui = newEntry();
    ui.check("?GLTG:AUTOASSIGNJOURNAL", false);
    EXPECT_TRUE(ui.enabled("?GLTG:JOURNALNO"));
    ui.type("?GLTG:JOURNALNO", "41");  // above the last number posting assigned (40)
    EXPECT_EQ(ui.message().title, "Auto Assign Journal Number");
    ui.answer(1);
    // The refused number turns automatic numbering back on and closes the field, so the box must
    // be unchecked again before 12 can be typed.
    EXPECT_TRUE(ui.checked("?GLTG:AUTOASSIGNJOURNAL"));
    EXPECT_FALSE(ui.enabled("?GLTG:JOURNALNO"));
    ui.check("?GLTG:AUTOASSIGNJOURNAL", false).type("?GLTG:JOURNALNO", "12");
    // 12 is below the last assigned number and has posted lines, so it is offered for continuing.
    // The question comes up as soon as the number is entered, before any line is added.
    EXPECT_EQ(ui.message().title, "Append to Existing Journal?");
    EXPECT_EQ(ui.message().text,
              "Journal Number 12 has been posted before |with the following attributes:|     "
              "Fiscal Period: JAN24|     Journal ID: G/J|     Date: 01/05/24|     Number of Lines: 3|"
              "Would you like to append transactions to this posting?");
    ui.answer("Yes");
    addLine(ui, "6000", "10", "");
    addLine(ui, "1010", "", "10");
    ui.press("?OK");
    ASSERT_EQ(entries(1).size(), 1u);
    EXPECT_EQ(entries(1)[0].JOURNALNO.value(), Decimal(12));
    // Numbering goes on after the three posted lines, so the two new ones become 4 and 5 and do
    // not repeat a line number within journal 12.
    EXPECT_EQ(lines(entries(1)[0].GROUPID)[0].LINENO.value(), Decimal(4));
    EXPECT_EQ(lines(entries(1)[0].GROUPID)[1].LINENO.value(), Decimal(5));
    ui.press("?CLOSE");
}

TEST_F(UpdateGLTransGroupTest, ReversingTheSignsTwiceGivesTheFirstSidesBack) {
    const uint16_t group = addEntry(1, "Rent", kRent);
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?CHANGE");
    ui.press("?REVERSESIGNS");
    EXPECT_EQ(ui.message().title, "Confirm Reversing Signs");
    ui.answer("Yes");
    // Read while the form is still open: the reversal is written to the lines at once. Only the
    // sides change places; the amounts stay positive at 100.00.
    EXPECT_EQ(lineSummary(group), (std::vector<Line>{{"6000", 'C', "100.00"}, {"1010", 'D', "100.00"}}));
    ui.press("?REVERSESIGNS").answer("Yes");
    EXPECT_EQ(lineSummary(group), kRent);
    ui.press("?OK");
    ui.press("?CLOSE");
}

TEST_F(UpdateGLTransGroupTest, CancellingANewEntryTakesItsLinesAndNotesAlong) {
    auto ui = newEntry();
    addLine(ui, "6000", "10", "");
    // The line is in the table before the entry is saved, so Cancel has a stored row to remove and
    // not just a screen to close.
    EXPECT_EQ(rowCount("GLTRANSB"), 1);
    ui.press("?CANCEL");
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
    EXPECT_EQ(rowCount("GLTRANSGROUP"), 0);
    EXPECT_EQ(rowCount("GLTRANSB"), 0);
    EXPECT_EQ(ui.rowCount("?LIST"), 0);
    ui.press("?CLOSE");
}

TEST_F(UpdateGLTransGroupTest, CancellingAChangePutsTheEntryBackExactlyWithItsNotesAndLinks) {
    const uint16_t group = addEntry(1, "Rent", kRent);
    const auto before = lines(group);
    addNote("GLTransB", before[0].RECORDID, "receipt attached");
    addNote("GLTG", group, "entry note");
    // The link between a statement row and a batch line is kept on both sides: the row holds the
    // line's RECORDID, and the line gets the row's. The row is inserted first because its own
    // RECORDID is needed for the second half.
    LocalRecord<GLRECDETRecord> statementLine;
    statementLine.rec.BatchLineID = before[1].RECORDID;
    ASSERT_EQ(statementLine.file().tryInsert(), 0);
    {
        LocalRecord<GLTRANSBRecord> l;
        l.rec.RECORDID = before[1].RECORDID;
        ASSERT_EQ(l.file().tryFetch("KEYRECORDID"), 0);
        l.rec.GLRecDetID = statementLine.rec.RECORDID;
        ASSERT_EQ(l.file().tryUpdate(), 0);
    }
    // Read again because the link was written after the first reading; this is the state Cancel
    // must bring back.
    const auto stored = lines(group);
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?CHANGE");
    {
        // Opening the entry for change fills TransQ with its lines, including their record numbers
        // and links. Its positions count from 1, while the vector counts from 0. The block ends
        // the lock before the form is driven further.
        auto q = TransQ.lock();
        ASSERT_EQ(q->records(), 2u);
        EXPECT_EQ(q->at(1).TQRECORDID, stored[0].RECORDID);
        EXPECT_EQ(q->at(2).TQGLRECDETID, statementLine.rec.RECORDID);
        EXPECT_EQ(q->at(2).TQAMOUNT.value(), Decimal(100));
    }
    // Row 1 is picked both times: once the first line is deleted, the second moves up into its
    // place.
    ui.pick("?Browse:2", 1).press("?DELETE").answer("Yes");
    ui.pick("?Browse:2", 1).press("?DELETE").answer("Yes");
    addLine(ui, "6200", "7", "");
    ui.type("?GLTG:Description", "Changed my mind");
    // Deleting the first line took its note along, leaving only the entry's, so Cancel has to
    // bring a note back as well as the lines.
    EXPECT_EQ(rowCount("NOTES"), 1);
    ui.press("?CANCEL");

    const auto after = lines(group);
    ASSERT_EQ(after.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // The lines must return under their old record numbers, because the notes and the
        // statement row refer to them by that number; new numbers would leave both pointing at
        // nothing.
        EXPECT_EQ(after[i].RECORDID, stored[i].RECORDID);
        EXPECT_EQ(after[i].GLRecDetID, stored[i].GLRecDetID);
        EXPECT_EQ(after[i].UserID, stored[i].UserID);
    }
    EXPECT_EQ(lineSummary(group), kRent);
    EXPECT_EQ(notesOf("GLTransB", stored[0].RECORDID), (std::vector<std::string>{"receipt attached"}));
    EXPECT_EQ(notesOf("GLTG", group), (std::vector<std::string>{"entry note"}));
    // The other half of the link: the statement row, too, must name the restored line.
    LocalRecord<GLRECDETRecord> link;
    link.rec.RECORDID = statementLine.rec.RECORDID;
    ASSERT_EQ(link.file().tryFetch("KEYRECORDID"), 0);
    EXPECT_EQ(link.rec.BatchLineID, stored[1].RECORDID);
    EXPECT_EQ(entries(1)[0].Description, "Rent");
    EXPECT_EQ(batch(1).InUseBy, "");
    ui.press("?CLOSE");
}

TEST_F(UpdateGLTransGroupTest, AWriteThatFailsInOkSavesNothingOfTheEntry) {
    const uint16_t group = addEntry(1, "Rent", kRent);
    // Makes just the update of this entry's own row fail. Its lines can still be written, so the
    // failure comes with part of the work already done.
    failWrites("GLTRANSGROUP", "UPDATE", "OLD.GROUPID = " + std::to_string(group));
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?CHANGE");
    // The journal is kept on every line too, so changing it makes OK rewrite the lines as well as
    // the entry.
    ui.choose("?LOC:JournalID", "A/P Accounts Payable (Invoices and Checks)");
    ui.type("?GLTG:Description", "Rent for February");
    ui.press("?OK");
    EXPECT_NE(ui.message().text.find("Saving GLTransGroup"), std::string::npos) << ui.message().text;
    ui.answer(1);
    for (const GLTRANSBRecord& l : lines(group)) EXPECT_EQ(l.JournalID, "G/J");  // the lines' rewrite went back too
    EXPECT_EQ(entries(1)[0].Description, "Rent");
    ui.press("?CANCEL");
    EXPECT_EQ(lineSummary(group), kRent);
    ui.press("?CLOSE");
}

TEST_F(UpdateGLTransGroupTest, RepetitiveInsertOpensTheLineFormAgainUntilItsCancelEndsIt) {
    {
        LocalRecord<GLBATCHRecord> b;
        b.rec.BATCHID = 1;
        ASSERT_EQ(b.file().tryFetch("KEYBATCHID"), 0);
        // This one setting of the batch repeats both forms: the line form after each line, and the
        // entry form after each saved entry.
        b.rec.REINSERT = 1;
        ASSERT_EQ(b.file().tryUpdate(), 0);
    }
    auto ui = newEntry();
    ui.press("?INSERT");
    ui.type("?GLTB:AccountNumber", "6000").type("?DEBITAMOUNT", "20").press("?OK");
    EXPECT_EQ(ui.title(), "Adding a Transaction in Batch (1) Month end");  // the next line's form at once
    // The line form is already open, so no ?INSERT is pressed; ?FINISH supplies the credit of
    // 20.00 that balances the first line.
    ui.type("?GLTB:AccountNumber", "1010").press("?FINISH").press("?OK");
    EXPECT_EQ(ui.title(), "Adding a Transaction in Batch (1) Month end");
    ui.closeWindow();  // only the line form's Cancel ends the cycle
    EXPECT_EQ(ui.title(), "Adding a Transaction in Batch (1) Month end");
    ui.key(Key::Esc);  // which Esc presses
    EXPECT_EQ(ui.title(), "Adding a Group of Transactions in Batch (1) Month end");
    EXPECT_EQ(ui.rowCount("?Browse:2"), 2);
    ui.press("?OK");
    // the entry form is primed for the next entry of the batch
    EXPECT_EQ(ui.title(), "Adding a Group of Transactions in Batch (1) Month end");
    EXPECT_EQ(ui.rowCount("?Browse:2"), 0);
    // Drops the entry that was only primed; the one saved before it stays, hence one row in the
    // table and one in the list.
    ui.press("?CANCEL");
    EXPECT_EQ(entries(1).size(), 1u);
    EXPECT_EQ(ui.rowCount("?LIST"), 1);
    ui.press("?CLOSE");
}

TEST_F(UpdateGLTransGroupTest, NoLineIsAddedByHandToAnAutomaticDepreciationEntry) {
    const uint16_t group = addEntry(1, "Depreciation", kRent);
    LocalRecord<GLTRANSGROUPRecord> g;
    g.rec.GROUPID = group;
    ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
    // Set directly in the stored entry, before the desk opens it, since the form acts on the mark
    // it finds there.
    g.rec.AutoDepreciation = 1;
    ASSERT_EQ(g.file().tryUpdate(), 0);
    auto ui = TestDriver::start("BROWSEGLBATCH");
    // The refusal comes from the entry form's ?INSERT itself, before any line form opens, so the
    // entry keeps its two lines.
    ui.press("?CHANGE").press("?INSERT");
    EXPECT_EQ(ui.message().title, "Cannot Insert");
    ui.answer(1);
    EXPECT_EQ(lines(group).size(), 2u);
    ui.press("?CANCEL").press("?CLOSE");
}

}  // namespace
