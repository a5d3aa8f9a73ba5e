// "Create Reversing Entries" of the journal entry form through the batch desk: the entry the form
// holds becomes the reversal of a posted journal, the user's unsaved changes kept, and OK saves it;
// Cancel anywhere leaves the batch as it was; a write that fails midway adds nothing; a reversal and
// a void, posted, take back what their journals posted.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "batches/batch_procedures.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "ledger/balance_rows.h"
#include "ledger/posting_engine.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/write_fault.h"
#include "support/write_faults.h"
#include "tests/batches/batch_fixture.h"

namespace {

using namespace qrv;
using qrvtest::Line;

// Journal 41, posted from batch 2: concrete billed in February, its second line a job line of
// three cubic yards.
class CreateReversingEntriesTest : public qrvtest::BatchTest {
protected:
    // Period, date and job details are written into the sale before the batch is posted, because
    // journal 41 takes its contents from the entry at that moment. Batch 2 is then posted, and
    // batch 1 stays without entries for the tests to fill.
    void SetUp() override {
        BatchTest::SetUp();
        addBatch(1, "Month end");
        addBatch(2, "Billing");
        // These are the accounts of kSale, kRent and the office supplies check. Their balances
        // start at zero, so the posting test can expect zero again once each journal has met its
        // opposite.
        for (const char* account : {"1010", "4000", "5100", "6000"})
            ASSERT_TRUE(addBalanceRowsForAccount(account, Decimal()).ok());
        // A seeded entry lies in period 1. Moving the sale to period 2 makes the period and date
        // taken over by a reversal differ from what the form showed before.
        const uint16_t sale = addEntry(2, "Concrete billed", kSale);
        moveToFebruary(sale);
        makeJobLine(lines(sale)[1].RECORDID);
        ASSERT_TRUE(postBatches({{2}, "ABC", false}).posted);
    }

    // Header and lines each hold their own copy of period, label and date, so both are rewritten.
    // Each record is fetched by its key before the new values go in, so the update leaves its
    // other fields as they were.
    void moveToFebruary(uint16_t group) {
        LocalRecord<GLTRANSGROUPRecord> g;
        g.rec.GROUPID = group;
        ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        g.rec.FISCALPERIOD = 2;
        g.rec.FPLABEL = "FEB24";
        g.rec.DATE = makeDate(2, 12, 2024);
        ASSERT_EQ(g.file().tryUpdate(), 0);
        for (const GLTRANSBRecord& line : lines(group)) {
            LocalRecord<GLTRANSBRecord> l;
            l.rec.RECORDID = line.RECORDID;
            ASSERT_EQ(l.file().tryFetch("KEYRECORDID"), 0);
            l.rec.FISCALPERIOD = 2;
            l.rec.FiscalPeriodLabel = "FEB24";
            l.rec.TRANSDATE = makeDate(2, 12, 2024);
            ASSERT_EQ(l.file().tryUpdate(), 0);
        }
    }
    // Turns a stored line into a job line and leaves its account, side and amount alone.
    // SUBSIDIARYCODE is built from fixed widths: J100 padded to 10, 100 padded to 10, then M, 21
    // characters in all.
    static void makeJobLine(uint32_t recordId) {
        LocalRecord<GLTRANSBRecord> l;
        l.rec.RECORDID = recordId;
        ASSERT_EQ(l.file().tryFetch("KEYRECORDID"), 0);
        l.rec.DETAILTYPE = "Job";
        l.rec.SubsidiaryID = "J";
        l.rec.JobID = "J100";
        l.rec.CodeTypeGroup = "100M";
        l.rec.CostCode = "100";
        l.rec.CostType = "M";
        l.rec.SUBSIDIARYCODE = padTo("J100", 10) + padTo("100", 10) + "M";
        // The quantity is positive although the line is a credit, which lets the tests tell a
        // swapped side from a changed quantity sign.
        l.rec.SUBSIDIARYQUANTITY = 3;
        l.rec.SUBSIDIARYUNIT = "CY";
        ASSERT_EQ(l.file().tryUpdate(), 0);
    }
    // The picker opened from the form, journal 41 of February picked.
    static void reverseJournal41(TestDriver& ui) {
        // An ASSERT that fails in this helper ends only the helper, not the test that called it.
        // The check on row 1 comes before the button is pressed, so a wrong list is reported as
        // such and no other journal is reversed.
        ui.press("?REVERSINGENTRIES");
        ASSERT_EQ(ui.title(), "Select Posting for Reversal");
        ui.type("?FiscalPeriod", "2");
        ASSERT_EQ(ui.cell("?PostingList", 1, 1), "41");
        ui.press("?Reverse");
    }
    // Returns a copy of the entry's header as stored. The check is an EXPECT since ASSERT cannot
    // be used in a function that returns a value; a missing entry therefore fails the test but
    // still hands back a record.
    GLTRANSGROUPRecord entry(uint16_t group) {
        LocalRecord<GLTRANSGROUPRecord> g;
        g.rec.GROUPID = group;
        EXPECT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        return g.rec;
    }

    const std::vector<Line> kSale = {{"1010", 'D', "250.00"}, {"5100", 'C', "150.00"}, {"4000", 'C', "100.00"}};
    // Same accounts, amounts and order as kSale with D and C exchanged: 250.00 now stands on the
    // credit side against 150.00 + 100.00 on the debit side.
    const std::vector<Line> kSaleReversed = {{"1010", 'C', "250.00"}, {"5100", 'D', "150.00"}, {"4000", 'D', "100.00"}};
    const std::vector<Line> kRent = {{"6000", 'D', "100.00"}, {"1010", 'C', "100.00"}};
};

// Three things are set on the new entry before the reversal: the adjusting mark, a journal code
// and a January date. Code and date must give way to those of journal 41, while the mark must
// survive, both on the screen and in the saved record.
TEST_F(CreateReversingEntriesTest, ANewEntryBecomesTheReversalWithTheUsersMarkAndOkSavesIt) {
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?INSERT");
    ui.check("?GLTG:ADJUSTINGENTRY");
    ui.choose("?LOC:JournalID", "A/P Accounts Payable (Invoices and Checks)");  // the journal's own code wins
    ui.type("?GLTG:DATE", "1/20/24");
    reverseJournal41(ui);

    // The title shows that the form is still adding the entry: picking the journal fills it in but
    // does not save and close it.
    EXPECT_EQ(ui.title(), "Adding a Group of Transactions in Batch (1) Month end");
    EXPECT_EQ(ui.text("?GLTG:FISCALPERIOD"), "2");
    EXPECT_EQ(ui.text("?FiscalPeriodDescription"), "February 2024");
    EXPECT_EQ(ui.text("?GLTG:DATE"), "2/12/24");
    EXPECT_EQ(ui.text("?LOC:JournalID"), "G/J General Journal Entry");
    EXPECT_EQ(ui.text("?GLTG:Description"), "Reversal of Journal G/J 41");
    // With automatic assignment on, the number field is closed to typing and the entry is saved
    // with journal number 0.
    EXPECT_TRUE(ui.checked("?GLTG:AUTOASSIGNJOURNAL"));
    EXPECT_FALSE(ui.enabled("?GLTG:JOURNALNO"));
    EXPECT_TRUE(ui.checked("?GLTG:ADJUSTINGENTRY"));  // the user's own change stays
    ASSERT_EQ(ui.rowCount("?Browse:2"), 3);
    EXPECT_EQ(ui.cell("?Browse:2", 2, 7), "3.00");
    // The debits are the two reversed credits, 150.00 + 100.00, and match the one credit of
    // 250.00, so the difference field stays blank and OK has nothing to ask.
    EXPECT_EQ(ui.text("?GLTG:DEBITS"), "250.00");
    EXPECT_EQ(ui.text("?GLTG:CREDITS"), "250.00");
    EXPECT_EQ(ui.text("?DebitDifference"), "");
    ui.press("?OK");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
    ui.press("?CLOSE");

    ASSERT_EQ(entries(1).size(), 1u);
    const GLTRANSGROUPRecord e = entries(1)[0];
    EXPECT_EQ(e.FISCALPERIOD, 2);
    EXPECT_EQ(e.FPLABEL, "FEB24");
    EXPECT_EQ(e.DATE, makeDate(2, 12, 2024));
    EXPECT_EQ(e.Description, "Reversal of Journal G/J 41");
    EXPECT_EQ(clip(e.JournalID.str()), "G/J");
    EXPECT_EQ(e.ADJUSTINGENTRY, 1);
    EXPECT_EQ(e.AUTOASSIGNJOURNAL, 1);
    EXPECT_EQ(e.JOURNALNO.value(), Decimal());
    EXPECT_EQ(e.DEBITS.value(), Decimal(250));
    EXPECT_EQ(e.CREDITS.value(), Decimal(250));
    // Read back from the stored lines, so this covers what OK left in the batch and not just what
    // the list displayed.
    EXPECT_EQ(lineSummary(e.GROUPID), kSaleReversed);
    const std::vector<GLTRANSBRecord> reversed = lines(e.GROUPID);
    // Period, date and code must be on every line as well as on the header. Numbers run from 1 in
    // the journal's order, and Posted and JournalNo are 0 because the copies are unposted lines,
    // whatever the originals carry.
    for (size_t i = 0; i < reversed.size(); ++i) {
        EXPECT_EQ(reversed[i].LINENO.value(), Decimal(static_cast<int64_t>(i + 1)));
        EXPECT_EQ(reversed[i].FISCALPERIOD.value(), Decimal(2));
        EXPECT_EQ(reversed[i].FiscalPeriodLabel, "FEB24");
        EXPECT_EQ(clip(reversed[i].JournalID.str()), "G/J");
        EXPECT_EQ(reversed[i].TRANSDATE, makeDate(2, 12, 2024));
        EXPECT_EQ(reversed[i].Posted, 0);
        EXPECT_EQ(reversed[i].JournalNo.value(), Decimal());
    }
    // Index 1 is the 5100 line that makeJobLine changed. Its job fields must come through the
    // posting and then the reversal, padding inside SUBSIDIARYCODE included.
    const GLTRANSBRecord& job = reversed[1];
    EXPECT_EQ(job.DETAILTYPE, "Job");
    EXPECT_EQ(job.SubsidiaryID, "J");
    EXPECT_EQ(job.JobID, "J100");
    EXPECT_EQ(job.CodeTypeGroup, "100M");
    EXPECT_EQ(job.SUBSIDIARYCODE.str(), padTo("J100", 10) + padTo("100", 10) + "M");
    EXPECT_EQ(job.SUBSIDIARYQUANTITY.value(), Decimal(3));  // the quantity keeps its sign
    EXPECT_EQ(job.SUBSIDIARYUNIT, "CY");
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // text after "Ref " open.
    EXPECT_EQ(reversed[0].Description.str().rfind("Reversal: Journal 41, Ref ", 0), 0u)
        << reversed[0].Description.str();
    // The whole log is compared: adding the entry gives one line, and the reversal gives none of
    // its own.
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Added a new group of transactions in batch 1"}));
}

// The reversal of an automatic depreciation entry is one too: no line is added to it by hand. The
// journal's receipt stays the journal's.
TEST_F(CreateReversingEntriesTest, TheReversalOfADepreciationEntryIsOneAndTakesNoReceipt) {
    {
        LocalRecord<GLTGRPPRecord> p;
        p.file().setRecordOrder();
        // found is tested before the next read, so the walk stops with journal 41 still in p.rec
        // and the update below writes to that record. If the file ends first, found stays false
        // and the ASSERT stops the test before anything is changed.
        bool found = false;
        while (!found && p.file().tryNext() == 0) found = p.rec.JournalNo.value() == Decimal(41);
        ASSERT_TRUE(found);
        // One value must be copied and the other must not. The receipt number is set to 55 so that
        // the 0 expected in the reversal cannot simply be the journal's own value.
        p.rec.AutoDepreciation = 1;
        p.rec.ReceiptNumber = 55;
        ASSERT_EQ(p.file().tryUpdate(), 0);
    }
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?INSERT");
    reverseJournal41(ui);
    ASSERT_EQ(ui.rowCount("?Browse:2"), 3);
    // With the entry form open, this button adds a line to the entry, whereas the earlier press in
    // the batch window added the entry itself. The refusal must leave the three reversed lines in
    // place.
    ui.press("?INSERT");
    EXPECT_EQ(ui.message().title, "Cannot Insert");
    ui.answer(1);
    EXPECT_EQ(ui.rowCount("?Browse:2"), 3);
    ui.press("?OK");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    ui.press("?CLOSE");

    ASSERT_EQ(entries(1).size(), 1u);
    EXPECT_EQ(entries(1)[0].AutoDepreciation, 1);
    EXPECT_EQ(entries(1)[0].ReceiptNumber, 0u);
    EXPECT_EQ(lineSummary(entries(1)[0].GROUPID), kSaleReversed);
}

// The form's entry, with the change the user has not saved, is the one reversed: OK is not refused
// as a change by another station. The reversal's lines come after the entry's own, numbered from 1.
TEST_F(CreateReversingEntriesTest, AChangedEntryKeepsItsLinesAndTheUsersUnsavedChange) {
    const uint16_t rent = addEntry(1, "Rent", kRent);
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?CHANGE");
    // Left unsaved on purpose: the reversal has to work on the entry as the form holds it, not on
    // the record as last stored.
    ui.check("?GLTG:ADJUSTINGENTRY");
    reverseJournal41(ui);
    EXPECT_TRUE(ui.checked("?GLTG:ADJUSTINGENTRY"));
    // Two lines of rent plus three of the reversal. The list is in line-number order, so the two
    // sets interleave: own 1, reversal 1, own 2, reversal 2, reversal 3.
    ASSERT_EQ(ui.rowCount("?Browse:2"), 5);
    std::vector<std::string> shown;
    for (int r = 1; r <= 5; ++r) shown.push_back(ui.cell("?Browse:2", r, 1));
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "1", "2", "2", "3"}));
    // The totals cover both sets of lines: 100.00 of rent and 250.00 of the reversal on each side.
    EXPECT_EQ(ui.text("?GLTG:DEBITS"), "350.00");
    EXPECT_EQ(ui.text("?GLTG:CREDITS"), "350.00");
    ui.press("?OK");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
    ui.press("?CLOSE");

    const GLTRANSGROUPRecord e = entry(rent);
    EXPECT_EQ(e.ADJUSTINGENTRY, 1);
    EXPECT_EQ(e.Description, "Reversal of Journal G/J 41");
    EXPECT_EQ(e.FISCALPERIOD, 2);
    // In line-number order, each of the entry's own lines before the reversal's line of its number.
    const std::vector<Line> expected = {kRent[0], kSaleReversed[0], kRent[1], kSaleReversed[1], kSaleReversed[2]};
    EXPECT_EQ(lineSummary(rent), expected);
    // lineSummary compares account, side and amount, so the stored numbers are checked separately.
    // Repeated numbers are expected: saving does not renumber the lines from 1 to 5.
    std::vector<std::string> numbers;
    for (const GLTRANSBRecord& l : lines(rent)) numbers.push_back(l.LINENO.value().toString());
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "1", "2", "2", "3"}));
}

// Runs a new and an existing entry through four ways of leaving. The reversal already writes to
// the files while the form is open, so leaving without OK has to take those writes back as well as
// drop what was typed.
TEST_F(CreateReversingEntriesTest, CancelAnywhereLeavesTheBatchAsItWas) {
    enum class Leave { CancelPicker, PickNothing, CancelForm, CloseForm };
    struct Case {
        const char* name;
        bool existingEntry;
        Leave leave;
    };
    const Case cases[] = {
        {"new entry, picker cancelled", false, Leave::CancelPicker},
        {"new entry, an empty period picked from", false, Leave::PickNothing},
        {"new entry, form cancelled after the reversal", false, Leave::CancelForm},
        {"new entry, form closed after the reversal", false, Leave::CloseForm},
        {"changed entry, picker cancelled", true, Leave::CancelPicker},
        {"changed entry, an empty period picked from", true, Leave::PickNothing},
        {"changed entry, form cancelled after the reversal", true, Leave::CancelForm},
        {"changed entry, form closed after the reversal", true, Leave::CloseForm},
    };
    const uint16_t rent = addEntry(1, "Rent", kRent);
    // Taken once, after rent is stored, and compared after every case; a leftover from one case
    // would also show in those that follow.
    const auto before = qrvtest::companyContents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ui = TestDriver::start("BROWSEGLBATCH");
        ui.press(c.existingEntry ? "?CHANGE" : "?INSERT");
        ui.type("?GLTG:Description", "Not to be kept");
        const int linesBefore = ui.rowCount("?Browse:2");
        switch (c.leave) {
            case Leave::CancelPicker: ui.press("?REVERSINGENTRIES").press("?Cancel"); break;
            // Nothing is posted in period 1 here, so the picker's list is empty and its button
            // returns to the form without a message or a change.
            case Leave::PickNothing: ui.press("?REVERSINGENTRIES").type("?FiscalPeriod", "1").press("?Reverse"); break;
            case Leave::CancelForm:
            case Leave::CloseForm: reverseJournal41(ui); break;
        }
        // When no journal was picked, the form must look untouched: same lines, the typed
        // description, still period 1. Otherwise the three reversed lines must be showing, which
        // proves there was something to take back.
        if (c.leave == Leave::CancelPicker || c.leave == Leave::PickNothing) {
            EXPECT_FALSE(ui.showsMessage());
            EXPECT_EQ(ui.rowCount("?Browse:2"), linesBefore);
            EXPECT_EQ(ui.text("?GLTG:Description"), "Not to be kept");
            EXPECT_EQ(ui.text("?GLTG:FISCALPERIOD"), "1");
        } else {
            EXPECT_EQ(ui.rowCount("?Browse:2"), linesBefore + 3);
        }
        if (c.leave == Leave::CloseForm) ui.closeWindow();
        else ui.press("?CANCEL");
        EXPECT_EQ(ui.title(), "General Ledger Transactions");
        ui.press("?CLOSE");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(qrvtest::companyContents(), before);
        EXPECT_EQ(lineSummary(rent), kRent);
    }
}

// Each write of the reversal made to fail in turn: the failure is told, nothing is added and the
// form still shows what the user had; the last run goes through and OK saves it.
TEST_F(CreateReversingEntriesTest, AWriteThatFailsMidwayAddsNothing) {
    const uint16_t rent = addEntry(1, "Rent", kRent);
    // One form stays open through all the runs, so each failed attempt must leave it fit for the
    // next.
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?CHANGE");
    ui.type("?GLTG:Description", "Rent for January");
    // Taken after the description is typed but not saved, so the typed text is no part of it and
    // has to be checked on the form.
    const auto before = qrvtest::companyContents();
    const int failures = qrvtest::failEachWriteOf(
        [&] { reverseJournal41(ui); },
        [&] {
            ASSERT_TRUE(ui.showsMessage());
            EXPECT_EQ(ui.message().title, "Create Reversing Entries");
            EXPECT_NE(ui.message().text.find(kInjectedWriteFault), std::string::npos) << ui.message().text;
            // The message has to be closed before the next run can press the button again.
            ui.answer(1);
            EXPECT_EQ(qrvtest::companyContents(), before);
            EXPECT_EQ(ui.text("?GLTG:Description"), "Rent for January");
            EXPECT_EQ(ui.text("?GLTG:FISCALPERIOD"), "1");
            EXPECT_EQ(ui.rowCount("?Browse:2"), 2);
        });
    // The reversal adds three lines, so at least three writes must have had their turn at failing.
    EXPECT_GE(failures, 3);
    // 2 + 3 lines, from the last run alone: lines left behind by a failed run would make the count
    // higher.
    EXPECT_EQ(ui.rowCount("?Browse:2"), 5);
    ui.press("?OK");
    EXPECT_FALSE(ui.showsMessage());
    ui.press("?CLOSE");
    EXPECT_EQ(entry(rent).Description, "Reversal of Journal G/J 41");
    EXPECT_EQ(lines(rent).size(), 5u);
}

// A reversal entered through the form and the void of an instant check, posted by the posting
// engine, post the opposite of their journals: every balance is back at nothing.
TEST_F(CreateReversingEntriesTest, AReversalAndAVoidPostedTakeBackWhatTheirJournalsPosted) {
    const uint16_t check =
        addEntry(2, "Office supplies", {{"6000", 'D', "80.00"}, {"1010", 'C', "80.00", "1001"}}, true);
    {
        LocalRecord<GLTRANSGROUPRecord> g;
        g.rec.GROUPID = check;
        ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        // The check fields agree with the entry's lines: number 1001 and 80.00 credited to 1010.
        // They are filled in before the posting so that journal 42 is posted with them.
        g.rec.CheckNumber = "1001";
        g.rec.CHECKACCOUNT = "1010";
        g.rec.CHECKAMOUNT = 80;
        g.rec.CHECKPRINTED = 1;
        g.rec.Payee1 = "Acme Supply";
        g.rec.VendorID = 17;
        ASSERT_EQ(g.file().tryUpdate(), 0);
    }
    ASSERT_TRUE(postBatches({{2}, "ABC", false}).posted);  // journal 42, in January

    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?INSERT");
    reverseJournal41(ui);
    ui.press("?OK");
    ASSERT_EQ(ui.title(), "General Ledger Transactions");
    ui.press("?VOID");
    ASSERT_EQ(ui.title(), "Select Instant Check for Voiding");
    ASSERT_EQ(ui.cell("?PostingList", 1, 1), "42");
    ui.press("?Reverse");
    // The reversal and the void both wait in batch 1, entered in that order, which is why they
    // become journals 43 and 44.
    ASSERT_EQ(entries(1).size(), 2u);
    ui.pick("?BROWSE:1", 1).press("?POST");
    while (ui.showsMessage()) ui.answer(1);
    // Shows that the posting went through: a refused batch would still have its entries here after
    // the messages were answered.
    EXPECT_EQ(rowCount("GLTRANSGROUP"), 0);
    ui.press("?CLOSE");

    // Every journal's lines, net by account, and the reversal's and the void's against their originals.
    std::map<uint32_t, std::map<std::string, Decimal>> netByJournal;
    LocalRecord<GLTRANSRecord> t;
    t.file().set("KEYRECORDID");
    while (t.file().tryNext() == 0) {
        // Debits count as plus and credits as minus. Journal 41 nets to 1010 +250, 5100 -150 and
        // 4000 -100, so journal 43 must give -250, +150 and +100.
        const Decimal signedAmount = t.rec.CreditDebit == "D" ? t.rec.Amount.value() : -t.rec.Amount.value();
        netByJournal[static_cast<uint32_t>(t.rec.JournalNo.value().toLong())][clip(t.rec.AccountNumber.str())] +=
            signedAmount;
    }
    ASSERT_EQ(netByJournal.size(), 4u);
    for (auto [original, opposite] : {std::pair<uint32_t, uint32_t>{41, 43}, {42, 44}}) {
        // Without this check, an original with no lines would skip the loop below and pass. An
        // account absent from the opposite journal reads as zero there and fails against the
        // original's amount.
        ASSERT_FALSE(netByJournal[original].empty());
        for (const auto& [account, net] : netByJournal[original])
            EXPECT_EQ(netByJournal[opposite][account], -net) << "journal " << opposite << " account " << account;
    }
    LocalRecord<GLBALRecord> b;
    b.file().set("KEYACCOUNTFP");
    // Rows are held by account and period, so an opposite posted to a period other than its
    // journal's would leave balances standing in both.
    while (b.file().tryNext() == 0)
        EXPECT_EQ(b.rec.Balance.value(), Decimal()) << b.rec.AccountNumber.str() << " in period " << b.rec.FiscalPeriod;
}

TEST_F(CreateReversingEntriesTest, AnEntryThatMayOnlyBeViewedIsNotReversed) {
    const uint16_t rent = addEntry(1, "Rent", kRent);
    const GLTRANSGROUPRecord shown = entry(rent);
    const GLBATCHRecord itsBatch = batch(1);
    auto ui = TestDriver::start(
        [&] {
            // The form is started directly here, not from the batch window, so its batch and entry
            // are placed in the global records GLB and GLTG before it opens.
            GLB = itsBatch;
            GLTG = shown;
            UpdateGLTransGroup();
        },
        ViewRecord);
    EXPECT_EQ(ui.title(), "View Record in Batch (1) Month end");
    EXPECT_FALSE(ui.enabled("?REVERSINGENTRIES"));
    EXPECT_FALSE(ui.enabled("?REVERSESIGNS"));
    ui.press("?CANCEL");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(lineSummary(rent), kRent);
}

}  // namespace
