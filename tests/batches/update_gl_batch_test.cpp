// The batch form: a new batch's owner and numbers, the lock another user meets and its override by
// the system password, renumbering with the batch's entries, deleting through the form, and the
// activity rows.
#include <gtest/gtest.h>

#include "batches/batch_procedures.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/local_record.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"
#include "suite/services/password_hash.h"
#include "tests/batches/batch_fixture.h"

namespace {

using namespace qrv;
using qrvtest::Line;

// Drives the batch form through its controls and then reads the batches, entries and activity rows
// back from the files. Tests seed data with the base fixture's helpers, open the form with
// startOn(), and answer its messages before looking at the result. The signed-in user is ABC, so
// batches owned by BOB stand for another user's work. Several tests add an entry or set up a
// failing write while the form is already open, so the order of those steps matters.
class UpdateGLBatchTest : public qrvtest::BatchTest {
protected:
    void setSystemPassword() {
        // The hash is made on the first call and reused by later ones; the record holds the hash,
        // not the password.
        static const std::string stored = hashSystemPassword(qrvtest::kSystemPassword);
        LocalRecord<CONTROLRecord> c;
        c.rec.SystemPassword = stored;
        ASSERT_EQ(c.file().tryInsert(), 0);
    }
};

// Loads the batch into the global GLB record and sets the request first, because the form takes
// both from there. This happens inside the driver's function, immediately before the form runs.
// The result of the fetch is not checked, so the batch must have been added beforehand.
TestDriver startOn(uint16_t batch, int request) {
    return TestDriver::start([batch, request] {
        GLB.BATCHID = batch;
        access(GLB).tryFetch("KEYBATCHID");
        globalRequest() = request;
        UpdateGLBatch();
    });
}

TEST_F(UpdateGLBatchTest, ANewBatchBelongsToItsUserTakesTheNextNumbersAndHasRepetitiveInsertOn) {
    // Batch 4 with sort number 9 is the highest of both, so the new batch must become number 5
    // with sort number 10.
    addBatch(4, "Accruals", "ABC", 0, 9);
    auto ui = TestDriver::start("UPDATEGLBATCH", InsertRecord);
    EXPECT_EQ(ui.title(), "Adding a GL Batch");
    EXPECT_EQ(ui.text("?GLB:USERID"), "ABC");
    EXPECT_TRUE(ui.checked("?GLB:REINSERT"));
    EXPECT_FALSE(ui.visible("?OVERRIDEBUTTON"));
    // "Frequency" is the prompt of the intervals, each beside the radio of its unit
    EXPECT_EQ(ui.text("?GLB:FREQUENCY:Prompt"), "Frequency");
    EXPECT_EQ(ui.window()["?GLB:FREQUENCYTYPE"].text(), "");
    // The second radio button stores 1 in FREQUENCYTYPE, and the interval typed beside it goes to
    // FREQUENCY2.
    ui.type("?GLB:FREQUENCY2", "3").press("?GLB:FREQUENCYTYPE:Radio2");
    ui.type("?GLB:DESCRIPTION", "Payroll").choose("?LOC:SECURE", "Hide from other users").press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    GLBATCHRecord b = batch(5);
    EXPECT_EQ(b.UserID, "ABC");
    EXPECT_EQ(b.Description, "Payroll");
    // "Hide from other users" is stored as 2; elsewhere in these tests 1 locks the batch to others
    // and 0 leaves it open.
    EXPECT_EQ(b.SECURE, 2);
    EXPECT_EQ(b.REINSERT, 1);
    EXPECT_EQ(b.FREQUENCYTYPE, 1);
    EXPECT_EQ(b.FREQUENCY2, 3);
    EXPECT_EQ(b.SortID, 10u);
    EXPECT_EQ(batchesInListOrder(), (std::vector<uint16_t>{4, 5}));
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Added new transaction batch (5) Payroll"}));
}

TEST_F(UpdateGLBatchTest, AnotherUsersClosedBatchIsLockedUntilTheSystemPasswordIsGiven) {
    setSystemPassword();
    // The 1 closes the batch to everyone but its owner, BOB.
    addBatch(1, "Bob's batch", "BOB", 1);
    auto ui = startOn(1, ChangeRecord);
    EXPECT_EQ(ui.title(), "Changing a GL Batch");
    EXPECT_FALSE(ui.enabled("?GLB:DESCRIPTION"));
    EXPECT_FALSE(ui.visible("?ENTEREDPASSWORD"));
    ui.press("?OVERRIDEBUTTON");
    EXPECT_EQ(ui.focusedEquate(), "?ENTEREDPASSWORD");
    ui.type("?ENTEREDPASSWORD", "open sesam");
    // The password is tested as soon as the field is accepted; no button has to be pressed.
    EXPECT_EQ(ui.message().title, "Incorrect Password");
    EXPECT_EQ(ui.message().text, "Please enter the correct System Password.");
    EXPECT_EQ(ui.message().icon, Icon::Information);
    ui.answer("OK");
    EXPECT_FALSE(ui.enabled("?GLB:DESCRIPTION"));
    EXPECT_EQ(ui.text("?ENTEREDPASSWORD"), "open sesam");  // kept for the user to correct
    EXPECT_EQ(ui.focusedEquate(), "?ENTEREDPASSWORD");
    ui.type("?ENTEREDPASSWORD", "open SESAME");  // any letter case
    EXPECT_TRUE(ui.enabled("?GLB:DESCRIPTION"));
    EXPECT_FALSE(ui.visible("?OVERRIDEBUTTON"));
    EXPECT_FALSE(ui.visible("?GOBUTTON"));
    ui.type("?GLB:DESCRIPTION", "Bob's accruals").press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(batch(1).Description, "Bob's accruals");
}

TEST_F(UpdateGLBatchTest, TheOwnerAndEveryUserOfAnOpenBatchGetTheFormUnlocked) {
    // Given the strictest setting, 2, to show that it does not bind the owner.
    addBatch(1, "Mine", "ABC", 2);
    addBatch(2, "Bob's open batch", "BOB", 0);
    for (uint16_t id : {1, 2}) {
        auto ui = startOn(id, ChangeRecord);
        EXPECT_TRUE(ui.enabled("?GLB:DESCRIPTION")) << id;
        EXPECT_FALSE(ui.visible("?OVERRIDEBUTTON")) << id;
        ui.press("?CANCEL");
    }
}

TEST_F(UpdateGLBatchTest, RenumberingMovesTheEntriesWithTheBatchAndNeverOntoAnotherBatch) {
    addBatch(1, "Empty");
    addBatch(2, "Other");
    // The entry in batch 2 would show if a refused renumbering had mixed the two batches.
    addEntry(2, "Rent", {{"6000", 'D', "10.00"}, {"1010", 'C', "10.00"}});
    {  // onto a number another batch holds: refused, nothing moves
        auto ui = startOn(1, ChangeRecord);
        EXPECT_TRUE(ui.enabled("?GLB:BATCHID"));
        ui.type("?GLB:BATCHID", "2").press("?OK");
        EXPECT_NE(ui.message().text.find("Saving GLBatch"), std::string::npos) << ui.message().text;
        // The form stays open after the failed save, which is why it has to be cancelled below.
        ui.answer(1);
        ui.press("?CANCEL");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(batchesInListOrder(), (std::vector<uint16_t>{1, 2}));
        EXPECT_EQ(entries(2).size(), 1u);
    }
    {  // an entry added meanwhile by another user goes along with its batch
        auto ui = startOn(1, ChangeRecord);
        // Added after the form opened. The number could be edited because the batch was empty at
        // that moment, so the save has to look for entries again instead of relying on what the
        // form first saw.
        uint16_t group = addEntry(1, "Supplies", {{"6000", 'D', "5.00"}, {"1010", 'C', "5.00"}});
        ui.type("?GLB:BATCHID", "7").press("?OK");
        ASSERT_TRUE(ui.finished());
        // The batch keeps its place in the list: 7 stands where 1 stood, before 2.
        EXPECT_EQ(batchesInListOrder(), (std::vector<uint16_t>{7, 2}));
        ASSERT_EQ(entries(7).size(), 1u);
        EXPECT_EQ(entries(7)[0].GROUPID, group);
        EXPECT_TRUE(entries(1).empty());
    }
    {  // the batch cannot be written: its entries stay where they were
        uint16_t group = entries(7)[0].GROUPID;
        failWrites("GLBATCH", "UPDATE", "OLD.BATCHID = 7");
        auto ui = startOn(7, ChangeRecord);
        EXPECT_FALSE(ui.enabled("?GLB:BATCHID"));  // a batch that holds entries keeps its number
        ui.press("?CANCEL");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(entries(7)[0].GROUPID, group);
    }
    // One row for the whole test: the refused save and the cancelled form log nothing, and the row
    // names the batch by its new number.
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Changed transaction batch (7) Empty"}));
}

TEST_F(UpdateGLBatchTest, TheFormDeletesOnlyAnEmptyBatchThatTheUserMayDelete) {
    addBatch(1, "Empty");
    addBatch(2, "Holds an entry");
    addBatch(3, "Bob's batch", "BOB", 1);
    const uint16_t group = addEntry(2, "Rent", {{"6000", 'D', "10.00"}, {"1010", 'C', "10.00"}});
    struct Case {
        uint16_t batch;
        const char* refusal;  // the refusal's title; none when the batch goes
    };
    // The two refusals come first, so the final list shows that both batches survived and that
    // only batch 1 went.
    for (const Case& c : {Case{2, "Cannot Delete Batch"}, Case{3, "Unable to Delete Batch"}, Case{1, nullptr}}) {
        auto ui = startOn(c.batch, DeleteRecord);
        // The confirmation comes before the checks, so it also appears for a batch that will be
        // refused.
        ASSERT_EQ(ui.message().title, "Confirm Delete") << c.batch;
        ui.answer("OK");
        if (c.refusal) {
            EXPECT_EQ(ui.message().title, c.refusal) << c.batch;
            ui.answer("OK");
        }
        ASSERT_TRUE(ui.finished()) << c.batch;
        EXPECT_EQ(ui.response(), c.refusal ? RequestCancelled : RequestCompleted) << c.batch;
    }
    EXPECT_EQ(batchesInListOrder(), (std::vector<uint16_t>{2, 3}));
    ASSERT_EQ(entries(2).size(), 1u);
    EXPECT_EQ(entries(2)[0].GROUPID, group);
    EXPECT_EQ(lines(group).size(), 2u);
}

TEST_F(UpdateGLBatchTest, AFailedWriteInTheRenumberingLeavesBatchAndEntriesAsTheyWere) {
    addBatch(1, "Empty");
    auto ui = startOn(1, ChangeRecord);
    // Added while the form is open, so that the renumbering has an entry to move as well as the
    // batch.
    const uint16_t group = addEntry(1, "Supplies", {{"6000", 'D', "5.00"}, {"1010", 'C', "5.00"}});
    // Matches the batch by its old number, so the update that would turn 1 into 8 is the one that
    // fails.
    failWrites("GLBATCH", "UPDATE", "OLD.BATCHID = 1");
    ui.type("?GLB:BATCHID", "8").press("?OK");
    EXPECT_NE(ui.message().text.find("Saving GLBatch"), std::string::npos) << ui.message().text;
    ui.answer(1);
    ui.press("?CANCEL");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(batchesInListOrder(), (std::vector<uint16_t>{1}));
    // The entry is still under batch 1: moving the entries and writing the batch succeed or fail
    // together.
    ASSERT_EQ(entries(1).size(), 1u);
    EXPECT_EQ(entries(1)[0].GROUPID, group);
}

TEST_F(UpdateGLBatchTest, AnUnchangedSaveAndASaveWithLoggingOffWriteNoActivityRow) {
    addBatch(1, "Accruals");
    // Saved with nothing changed while logging is still on, so the absence of a row is due to the
    // unchanged record. Logging is switched off only afterwards, for a save that does change
    // something.
    startOn(1, ChangeRecord).press("?OK");
    GLO_LOGUSERACTIVITY = 0;
    auto ui = startOn(1, ChangeRecord);
    ui.type("?GLB:DESCRIPTION", "Month-end accruals").press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(batch(1).Description, "Month-end accruals");
    EXPECT_TRUE(logTexts().empty());
}

}  // namespace
