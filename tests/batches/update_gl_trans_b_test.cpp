// The journal line form on its own: control-account warnings, the current-earnings refusal, the
// amount rules of OK, inactive accounts, closed jobs and cost codes, the cash-receipts job line,
// check numbers, Finish, the job-name search, serial numbers and what Cancel leaves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "batches/batch_procedures.h"
#include "batches/check_number_queue.h"
#include "batches/entry_values.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/records/inventory.h"
#include "suite/records/jobcost.h"
#include "suite/records/notes.h"
#include "support/ledger_company.h"
#include "tests/batches/batch_fixture.h"

namespace {

using namespace qrv;
using qrvtest::Line;

// Opens the journal line form directly, without the entry form that normally precedes it, and
// checks its messages, its focus and the lines it stores. SetUp makes batch 1 with one entry that
// has no lines; startLine() loads both into the global records and sets the shared entry values
// that the form reads. A test then types into the controls, answers the messages and reads the
// stored lines with saved(). Check numbers typed on one line are remembered in CheckNumberQ for
// later ones, so that queue is emptied before each test.
class UpdateGLTransBTest : public qrvtest::BatchTest {
protected:
    void SetUp() override {
        // Has to come first: the batch and entry below are written to the company it prepares.
        BatchTest::SetUp();
        addBatch(1, "Month end");
        group = addEntry(1, "Materials", {});
        CheckNumberQ.lock()->free();
    }
    // Changes the stored entry, so it must be called before startLine(), which loads the entry for
    // the form.
    void setJournal(const char* code) {
        LocalRecord<GLTRANSGROUPRecord> g;
        g.rec.GROUPID = group;
        ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        g.rec.JournalID = code;
        ASSERT_EQ(g.file().tryUpdate(), 0);
    }
    // The line form as the entry form opens it, with the entry's balance so far.
    TestDriver startLine(int request, const char* balance = "0", uint32_t lineId = 0) {
        // A local copy, so that the lambda captures the value and not the fixture.
        const uint16_t g = group;
        return TestDriver::start([g, request, balance, lineId] {
            GLB.BATCHID = 1;
            access(GLB).tryFetch("KEYBATCHID");
            GLTG.GROUPID = g;
            access(GLTG).tryFetch("KEYGROUPID");
            EntryValues& values = entryValues();
            values.NextLineNumber = 1;
            values.DefaultLineDate = GLTG.DATE;
            // Debits minus credits so far: "-250.00" means the entry still needs a debit of
            // 250.00.
            values.DebitCreditDifference = Decimal::fromString(balance);
            // Zero stands for a new line; any other id loads the stored line that the form is to
            // change.
            if (lineId) {
                GLTB.RECORDID = lineId;
                access(GLTB).tryFetch("KEYRECORDID");
            }
            globalRequest() = request;
            UpdateGLTransB();
        });
    }
    std::vector<GLTRANSBRecord> saved() { return lines(group); }
    uint16_t group = 0;
};

TEST_F(UpdateGLTransBTest, ASubLedgerControlAccountWarnsOnEveryLineAndAJobLineWantsItsCostCodesAccount) {
    auto ui = startLine(InsertRecord);
    ui.type("?GLTB:AccountNumber", "2000");
    EXPECT_EQ(ui.message().title, "Control Account Entered");
    EXPECT_EQ(ui.message().icon, Icon::Warning);
    EXPECT_TRUE(ui.message().beep);
    EXPECT_EQ(ui.message().text,
              "You have entered an account number |which is currently set up as a Control |Account for "
              "the module & category |shown below:||                    Accounts Payable         ||If you "
              "post directly to this account, |by-passing the Accounts Payable Ledger, |you run the "
              "risk of losing the balance |between the General Ledger and the |Accounts Payable Ledger!");
    ui.answer(1);
    EXPECT_EQ(ui.text("?ACCOUNTDESCRIPTION"), "Accounts Payable");  // a warning: the account stays
    // A second control account, this time of job cost, shows that the module and category in the
    // text follow the account.
    ui.type("?GLTB:AccountNumber", "1400");
    EXPECT_NE(ui.message().text.find("  Material Costs on Open Jobs"), std::string::npos);
    EXPECT_NE(ui.message().text.find("Job Cost Ledger"), std::string::npos);
    ui.answer(1);

    // Cost code 100M of job J100 has 5100 as its account, the one number that passes without a
    // message further down.
    ui.choose("?GLTB:DETAILTYPE", "Job").type("?GLTB:JobID", "J100").type("?GLTB:CodeTypeGroup", "100M");
    // On a job line this account raises two warnings in a row: it is a control account, and it is
    // not the cost code's own. Each has to be answered before the form goes on.
    ui.type("?GLTB:AccountNumber", "2000");
    EXPECT_EQ(ui.message().title, "Control Account Entered");
    ui.answer(1);
    EXPECT_EQ(ui.message().title, "Incorrect Control Account Entered");
    EXPECT_EQ(ui.message().text,
              "You have entered an account number which is|not currently set up as the Control "
              "Account |for the selected Job and Cost Code.||If you post to this account, you run the "
              "risk |of losing the balance between the General Ledger |and the Job Cost Ledger!");
    ui.answer(1);
    ui.type("?GLTB:AccountNumber", "1400");  // the material control account is no warning on a job line
    EXPECT_EQ(ui.message().title, "Incorrect Control Account Entered");
    ui.answer(1);
    ui.type("?GLTB:AccountNumber", "5100");
    EXPECT_FALSE(ui.showsMessage());
    ui.press("?CANCEL");
}

// A warning about the account leaves the focus on it, even when the account was left with Tab.
TEST_F(UpdateGLTransBTest, AWarnedAccountKeepsTheFocus) {
    auto ui = startLine(InsertRecord);
    // The event is built by hand so that the test can say which key ended the input; Tab would
    // normally carry the focus to the next field.
    Event typed;
    typed.code = Ev::Accepted;
    typed.control = ui.control("?GLTB:AccountNumber").id();
    typed.input = "2000";
    typed.key = Key::Tab;
    ui.focus("?GLTB:AccountNumber").post(typed);
    EXPECT_EQ(ui.message().title, "Control Account Entered");
    ui.answer(1);
    EXPECT_EQ(ui.focusedEquate(), "?GLTB:AccountNumber");
    typed.input = "6000";  // no warning: Tab moves on
    ui.post(typed);
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(ui.focusedEquate(), "?GLTB:Description");
    ui.press("?CANCEL");
}

// The required fields are the type's own: a job line needs its job and cost code, not an account
// (such a line posts to the suspense account); a G/L line needs its account.
TEST_F(UpdateGLTransBTest, AJobLineIsSavedWithoutAnAccountAndAGLLineIsNot) {
    {
        auto ui = startLine(InsertRecord);
        ui.choose("?GLTB:DETAILTYPE", "Job").type("?GLTB:JobID", "J100").type("?GLTB:CodeTypeGroup", "100M");
        EXPECT_EQ(ui.text("?GLTB:AccountNumber"), "5100");  // the cost code's control account
        // Emptying the account differs from the cost code's 5100 and brings the warning, but does
        // not stop OK from saving.
        ui.type("?GLTB:AccountNumber", "");
        EXPECT_EQ(ui.message().title, "Incorrect Control Account Entered");
        ui.answer(1);
        ui.type("?DEBITAMOUNT", "10").press("?OK");
        ASSERT_TRUE(ui.finished()) << ui.describe();
    }
    ASSERT_EQ(saved().size(), 1u);
    EXPECT_EQ(saved()[0].AccountNumber, "");
    EXPECT_EQ(saved()[0].JobID, "J100");
    auto ui = startLine(InsertRecord);
    ui.type("?DEBITAMOUNT", "10").press("?OK");
    // No message here: the form stays open and puts the focus on the field that is missing.
    EXPECT_EQ(ui.focusedEquate(), "?GLTB:AccountNumber");
    EXPECT_EQ(saved().size(), 1u);
    ui.press("?CANCEL");
}

TEST_F(UpdateGLTransBTest, TheCurrentEarningsAccountIsTakenWithAWarningAndRefusedByOk) {
    auto ui = startLine(InsertRecord);
    ui.type("?GLTB:AccountNumber", "3900");
    EXPECT_EQ(ui.message().title, "Current Earnings Account Entered");
    ui.answer(1);
    ui.type("?DEBITAMOUNT", "10").press("?OK");
    // The same title as before, but now from OK, which stores nothing and returns to the account.
    EXPECT_EQ(ui.message().title, "Current Earnings Account Entered");
    ui.answer(1);
    EXPECT_EQ(ui.focusedEquate(), "?GLTB:AccountNumber");
    EXPECT_TRUE(saved().empty());
    ui.press("?CANCEL");
}

TEST_F(UpdateGLTransBTest, OkTakesOneSideAndAsksAboutZeroAmounts) {
    {
        auto ui = startLine(InsertRecord);
        ui.type("?GLTB:AccountNumber", "6000").type("?DEBITAMOUNT", "10");
        EXPECT_FALSE(ui.enabled("?CREDITAMOUNT"));
        // Typing 0 frees the other side again; otherwise the credit could not be entered.
        ui.type("?DEBITAMOUNT", "0").type("?CREDITAMOUNT", "10");
        EXPECT_FALSE(ui.enabled("?DEBITAMOUNT"));
        // Moves the amount to the other side, so the credit of 10 becomes a debit of 10.00.
        ui.press("?REVERSESIGN");
        EXPECT_EQ(ui.text("?DEBITAMOUNT"), "10.00");
        EXPECT_EQ(ui.text("?CREDITAMOUNT"), "");
        ui.press("?OK");
        EXPECT_EQ(ui.response(), RequestCompleted);
    }
    {
        auto ui = startLine(InsertRecord);
        // Account 2000 brings its control account warning first, and answer(1) closes it before OK
        // is pressed.
        ui.type("?GLTB:AccountNumber", "2000").answer(1).press("?OK");  // a credit account, no amount
        EXPECT_EQ(ui.message().title, "Confirm Zero Transaction");
        ui.answer("No");
        EXPECT_EQ(ui.focusedEquate(), "?DEBITAMOUNT");
        // The question is asked anew after No, and this time Yes saves the zero line.
        ui.press("?OK").answer("Yes");
        ASSERT_TRUE(ui.finished());
    }
    {
        auto ui = startLine(InsertRecord);
        ui.choose("?GLTB:DETAILTYPE", "Equipment").type("?GLTB:EquipmentID", "EQ1").type("?GLTB:CostCategory", "FUEL");
        EXPECT_EQ(ui.text("?GLTB:AccountNumber"), "6200");
        EXPECT_EQ(ui.text("?GLTB:SUBSIDIARYUNIT"), "GAL");
        // A quantity without an amount leaves the side unknown, so the form asks for it instead of
        // taking the account's normal balance.
        ui.type("?GLTB:SUBSIDIARYQUANTITY", "40").press("?OK");
        EXPECT_EQ(ui.message().title, "Specify Quantity Debit or Credit");
        ui.answer("Credit");
        ASSERT_TRUE(ui.finished());
    }
    const auto stored = saved();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].CREDITDEBIT, "D");
    EXPECT_EQ(stored[0].AMOUNT.value(), Decimal(10));
    EXPECT_EQ(stored[1].CREDITDEBIT, "C");  // the account's normal balance
    EXPECT_TRUE(stored[1].AMOUNT.value().isZero());
    EXPECT_EQ(stored[2].CREDITDEBIT, "C");
    EXPECT_EQ(stored[2].SubsidiaryID, "E");
    // The equipment id is padded to ten characters before the cost category: "EQ1", seven blanks,
    // "FUEL".
    EXPECT_EQ(stored[2].SUBSIDIARYCODE, "EQ1       FUEL");
}

// A line's quantity is a count without a sign (the line's side is its debit or credit): a minus
// typed into it is refused.
TEST_F(UpdateGLTransBTest, TheQuantityTakesNoMinus) {
    auto ui = startLine(InsertRecord);
    ui.choose("?GLTB:DETAILTYPE", "Equipment").type("?GLTB:EquipmentID", "EQ1").type("?GLTB:CostCategory", "FUEL");
    EXPECT_EQ(ui.control("?GLTB:SUBSIDIARYQUANTITY").picture(), "@n18.2b");
    // The refusal comes when the field is accepted, before OK is pressed.
    ui.type("?GLTB:SUBSIDIARYQUANTITY", "-40");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Invalid Entry");
    ui.answer(1);
    ui.type("?GLTB:SUBSIDIARYQUANTITY", "40");
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(ui.text("?GLTB:SUBSIDIARYQUANTITY"), "40.00");
    ui.press("?CANCEL");
}

TEST_F(UpdateGLTransBTest, InactiveAccountsAndJobsAskFirstAndClosedJobsAndInactiveCostCodesAreRefused) {
    LocalRecord<JCCOSTRecord> inactive;
    inactive.rec.JobID = "J100";
    inactive.rec.CodeTypeGroup = "200L";
    // The key is built from fixed widths: the job in ten characters, the code in ten and the type
    // in four.
    inactive.rec.JobCostCode = padTo("J100", 10) + padTo("200", 10) + "L   ";
    inactive.rec.Description = "Old labor";
    inactive.rec.AccountNumber = "5100";
    inactive.rec.Inactive = 1;
    ASSERT_EQ(inactive.file().tryInsert(), 0);
    auto ui = startLine(InsertRecord);
    ui.type("?GLTB:AccountNumber", "6100");
    EXPECT_EQ(ui.message().title, "Inactive Account Selected");
    // No empties the field, so the inactive account cannot stay on the line by accident.
    ui.answer("No");
    EXPECT_EQ(ui.text("?GLTB:AccountNumber"), "");
    ui.choose("?GLTB:DETAILTYPE", "Job").type("?GLTB:JobID", "J200");
    // A closed job is refused outright, unlike an inactive one, which the user may still choose
    // after a question.
    EXPECT_EQ(ui.message().title, "Job is Closed");
    EXPECT_EQ(ui.message().text, "Job J200 is closed to new transactions, |please select a different Job ID.");
    ui.answer(1);
    EXPECT_EQ(ui.text("?GLTB:JobID"), "");
    ui.type("?GLTB:JobID", "J100").type("?GLTB:CodeTypeGroup", "2001");
    EXPECT_EQ(ui.message().title, "Cannot Select Inactive Cost Code");
    EXPECT_EQ(ui.message().text, "Cost Code 200L - Old labor|has been marked inactive.");
    ui.answer(1);
    EXPECT_EQ(ui.text("?GLTB:CodeTypeGroup"), "");
    ui.press("?CANCEL");
}

// The form's questions (an inactive account, job or piece of equipment; a line with no amount)
// carry no icon.
TEST_F(UpdateGLTransBTest, TheQuestionsOfTheLineFormShowNoIcon) {
    // Active is not set in this record, which is what makes the job inactive; the equipment record
    // below is left the same way.
    LocalRecord<JCHEADERRecord> job;
    job.rec.JobID = "J300";
    job.rec.JobName = "Old Barn";
    ASSERT_EQ(job.file().tryInsert(), 0);
    LocalRecord<EQHEADERRecord> equipment;
    equipment.rec.EQUIPMENTID = "EQ9";
    equipment.rec.DESCRIPTION = "Retired Crane";
    ASSERT_EQ(equipment.file().tryInsert(), 0);
    struct Case {
        const char* title;
        // Brings a newly opened form to the point where the question appears.
        std::function<void(TestDriver&)> reach;
        const char* answer;
    };
    const Case cases[] = {
        {"Inactive Account Selected", [](TestDriver& ui) { ui.type("?GLTB:AccountNumber", "6100"); }, "No"},
        {"Assign to Inactive Job?",
         [](TestDriver& ui) { ui.choose("?GLTB:DETAILTYPE", "Job").type("?GLTB:JobID", "J300"); }, "No"},
        {"Assign to Inactive Equipment?",
         [](TestDriver& ui) { ui.choose("?GLTB:DETAILTYPE", "Equipment").type("?GLTB:EquipmentID", "EQ9"); }, "No"},
        {"Confirm Zero Transaction", [](TestDriver& ui) { ui.type("?GLTB:AccountNumber", "6000").press("?OK"); }, "No"},
        {"Specify Quantity Debit or Credit",
         [](TestDriver& ui) {
             ui.choose("?GLTB:DETAILTYPE", "Equipment")
                 .type("?GLTB:EquipmentID", "EQ1")
                 .type("?GLTB:CostCategory", "FUEL")
                 .type("?GLTB:SUBSIDIARYQUANTITY", "40")
                 .press("?OK");
         },
         "Cancel"},
    };
    // Each question gets its own form, and each form is cancelled, so no line may be left at the
    // end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto ui = startLine(InsertRecord);
        c.reach(ui);
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, c.title);
        EXPECT_EQ(ui.message().icon, Icon::None);
        // The answer declines the question, which leaves the form open for Cancel.
        ui.answer(c.answer);
        ui.press("?CANCEL");
        ASSERT_TRUE(ui.finished());
    }
    EXPECT_TRUE(saved().empty());
}

TEST_F(UpdateGLTransBTest, AJobLineOfACashReceiptsJournalIsTheJobsIncome) {
    setJournal("C/R");
    auto ui = startLine(InsertRecord);
    ui.choose("?GLTB:DETAILTYPE", "Job").type("?GLTB:JobID", "J100");
    // Choosing the job is enough: the form fills in a cost code of ten zeros, and the control is
    // then skipped.
    EXPECT_EQ(ui.text("?GLTB:CodeTypeGroup"), "0000000000");
    EXPECT_EQ(ui.text("?DISTRIBUTION2"), "Job Income");
    EXPECT_EQ(ui.text("?GLTB:AccountNumber"), "4000");
    EXPECT_TRUE(ui.control("?GLTB:CodeTypeGroup").skips());
    ui.type("?CREDITAMOUNT", "250").press("?OK");
    ASSERT_TRUE(ui.finished());
    const GLTRANSBRecord income = saved()[0];
    EXPECT_EQ(income.CostCode, "0000000000");
    EXPECT_EQ(income.CostType, "");
    // The job id padded to ten characters, followed by the ten zeros.
    EXPECT_EQ(income.SUBSIDIARYCODE, "J100      0000000000");
    EXPECT_EQ(income.JournalID, "C/R");
}

TEST_F(UpdateGLTransBTest, ACheckingAccountProposesTheNextCheckNumberAndFinishBalancesTheEntry) {
    {
        // Debits are 250.00 short, so the button offers a debit.
        auto ui = startLine(InsertRecord, "-250.00");
        EXPECT_EQ(ui.text("?FINISH"), "Finish with Debit of 250.00");
        // The number 1001 is remembered for this account and becomes the base of the proposal on
        // the next line.
        ui.type("?GLTB:AccountNumber", "1010").type("?GLTB:CheckNo", "1001").press("?FINISH");
        EXPECT_EQ(ui.text("?DEBITAMOUNT"), "250.00");
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    // With 100,000,000.00 the caption gets longer and the button is moved to x 288 with a width of
    // 141; at 99,999,999.99, one cent less, it is not at that place.
    auto ui = startLine(InsertRecord, "100000000.00");
    EXPECT_EQ(ui.text("?FINISH"), "Finish with Credit of 100,000,000.00");
    EXPECT_EQ(ui.control("?FINISH").at().x, 288);
    EXPECT_EQ(ui.control("?FINISH").at().w, 141);
    ui.type("?GLTB:AccountNumber", "1010");
    // 1001 was the last number used, so 1001 + 1 is proposed without any typing.
    EXPECT_EQ(ui.text("?GLTB:CheckNo"), "1002");
    ui.press("?CANCEL");
    auto plain = startLine(InsertRecord, "99999999.99");
    EXPECT_NE(plain.control("?FINISH").at().x, 288);
    plain.press("?CANCEL");
}

// Two departments' copies of one bank account (their numbers differ only in the last two
// characters) share one check book: a check typed on one proposes the next number on the other.
TEST_F(UpdateGLTransBTest, DepartmentalCopiesOfOneBankAccountShareTheirCheckNumbers) {
    // Twelve characters each. The first two share "1010000000" and differ in the last two; the
    // third starts with "1010000001", so it is another bank account although it ends in 01 like
    // the first.
    for (const char* number : {"101000000001", "101000000002", "101000000101"})
        qrvtest::seedAccount(qrvtest::AccountSeed{.number = number, .checking = true, .balanceRows = false});
    {
        auto ui = startLine(InsertRecord, "-250.00");
        ui.type("?GLTB:AccountNumber", "101000000001").type("?GLTB:CheckNo", "2001").press("?FINISH");
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    auto other = startLine(InsertRecord);
    other.type("?GLTB:AccountNumber", "101000000002");
    // 2001 was typed on the copy ending in 01, and the copy ending in 02 carries on with 2002.
    EXPECT_EQ(other.text("?GLTB:CheckNo"), "2002");
    other.press("?CANCEL");
    auto apart = startLine(InsertRecord);  // another bank account: its own check book
    apart.type("?GLTB:AccountNumber", "101000000101");
    EXPECT_EQ(apart.text("?GLTB:CheckNo"), "");
    apart.press("?CANCEL");
}

TEST_F(UpdateGLTransBTest, AJobIsFoundByTheStartOfItsName) {
    // A second active job whose name starts with "Main Street", so the search below finds two and
    // has to show the list.
    LocalRecord<JCHEADERRecord> annex;
    annex.rec.JobID = "J300";
    annex.rec.JobName = "Main Street Annex";
    annex.rec.Active = 1;
    ASSERT_EQ(annex.file().tryInsert(), 0);
    auto ui = startLine(InsertRecord);
    ui.choose("?GLTB:DETAILTYPE", "Job").type("?GLTB:JobID", "mill");  // closed: not offered
    EXPECT_EQ(ui.title(), "Select a Job");  // not a job's id: the job list
    ui.press("?Close");
    ui.type("?GLTB:JobID", "main st");
    EXPECT_EQ(ui.title(), "Select a Job");
    EXPECT_EQ(ui.rowCount("?List"), 2);
    EXPECT_EQ(ui.cell("?List", 1, 1), "J300 - Main Street Annex");
    // Row 2 is the office, because the annex comes before it in the list.
    ui.pick("?List", 2).press("?Select");
    EXPECT_EQ(ui.text("?GLTB:JobID"), "J100");
    EXPECT_EQ(ui.text("?DISTRIBUTION1"), "Main Street Office");
    // Removes the second match while the line form stays open, so the next search is left with one
    // job.
    LocalRecord<JCHEADERRecord> gone;
    gone.rec.JobID = "J300";
    ASSERT_EQ(gone.file().tryFetch("KEYJOBID"), 0);
    ASSERT_EQ(gone.file().tryDeleteRecord(), 0);
    ui.type("?GLTB:JobID", "MAIN");  // one match is taken at once
    EXPECT_EQ(ui.text("?GLTB:JobID"), "J100");
    ui.press("?CANCEL");
}

TEST_F(UpdateGLTransBTest, ASerializedItemTakesOneUnitAndKeepsItsSerialNumberRow) {
    LocalRecord<INMASTERRecord> item;
    item.rec.ItemID = "GEN-5";
    item.rec.Description = "Generator";
    item.rec.Unit = "EA";
    item.rec.AccountNumber = "1400";
    item.rec.Serialized = 1;
    ASSERT_EQ(item.file().tryInsert(), 0);
    // Stored directly, since the form's list does not offer the inventory type for a new line. The
    // insert fills in RECORDID, which is then used to open the line.
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = group;
    line.rec.LINENO = 1;
    line.rec.DETAILTYPE = "Inventory";
    line.rec.ItemID = "GEN-5";
    line.rec.AccountNumber = "1400";
    line.rec.CREDITDEBIT = "C";
    line.rec.AMOUNT = 900;
    line.rec.SUBSIDIARYQUANTITY = 1;
    ASSERT_EQ(line.file().tryInsert(), 0);
    {
        auto ui = startLine(ChangeRecord, "0", line.rec.RECORDID);
        // The list does not offer the type an inventory line has: it shows it, and may change it.
        EXPECT_EQ(ui.text("?GLTB:DETAILTYPE"), "Inventory");
        EXPECT_TRUE(ui.enabled("?GLTB:DETAILTYPE"));
        EXPECT_TRUE(ui.visible("?SERIALNUMBER"));
        // A serial number stands for one unit, so the quantity stays at the 1 stored above.
        EXPECT_FALSE(ui.enabled("?GLTB:SUBSIDIARYQUANTITY"));
        ui.press("?OK");
        // OK refuses to save an item marked as serialised while its number is empty.
        EXPECT_EQ(ui.message().title, "No Serial Number");
        ui.answer(1);
        ui.type("?SERIALNUMBER", "SN-1001").press("?OK");
        ASSERT_TRUE(ui.finished()) << ui.describe();
    }
    const uint32_t serialId = saved()[0].SerialID;
    ASSERT_NE(serialId, 0u);
    EXPECT_EQ(saved()[0].Billed, 1);
    {
        auto ui = startLine(ChangeRecord, "0", line.rec.RECORDID);
        EXPECT_EQ(ui.text("?SERIALNUMBER"), "SN-1001");
        ui.type("?SERIALNUMBER", "SN-1002").press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    // The new number was written to the same serial record: the link is unchanged and the file
    // still has one row, so no unused row is left behind.
    EXPECT_EQ(saved()[0].SerialID, serialId);
    EXPECT_EQ(rowCount("INSERIAL"), 1);
    LocalRecord<INSERIALRecord> serial;
    serial.rec.SerialID = serialId;
    ASSERT_EQ(serial.file().tryFetch("KEYSERIALID"), 0);
    EXPECT_EQ(serial.rec.SerialNumber, "SN-1002");
}

TEST_F(UpdateGLTransBTest, CancellingANewLineTakesItsNotesAndEndsRepeatedInsert) {
    entryValues().RepeatLineInsert = 1;
    // Carries the value out of the driver's function. It starts as 1, so the 0 expected below must
    // have been read after the form ended.
    auto repeat = std::make_shared<uint8_t>(1);
    const uint16_t g = group;
    // Written out instead of using startLine(), because the test has to read RepeatLineInsert
    // after UpdateGLTransB() returns.
    auto ui = TestDriver::start([g, repeat] {
        GLB.BATCHID = 1;
        access(GLB).tryFetch("KEYBATCHID");
        GLTG.GROUPID = g;
        access(GLTG).tryFetch("KEYGROUPID");
        entryValues().RepeatLineInsert = 1;
        entryValues().NextLineNumber = 1;
        globalRequest() = InsertRecord;
        UpdateGLTransB();
        *repeat = entryValues().RepeatLineInsert;
    });
    EXPECT_EQ(rowCount("GLTRANSB"), 0);  // the new line is not stored before OK; its number, the file's first, is held
    // Attached to number 1, the one held for the unsaved line, as a note typed before OK would be.
    // Cancel must remove it, or the next line to get that number would inherit it.
    addNote("GLTransB", 1, "typed before cancel");
    ui.press("?CANCEL");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(*repeat, 0);
    EXPECT_EQ(rowCount("GLTRANSB"), 0);
    EXPECT_EQ(rowCount("NOTES"), 0);
}

}  // namespace
