// A station killed while it posts leaves its batch marks and its signed-in row behind. They name a
// process that has ended: other users tag those batches without being told they are in use, but the
// posting activity left in the row blocks their posting until the next sign-in clears the row.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "batches/batch_access.h"
#include "ledger/balance_rows.h"
#include "runtime/records/local_record.h"
#include "runtime/records/number_holds.h"
#include "runtime/records/write_fault.h"
#include "suite/records/installation_files.h"
#include "suite/services/signed_in_users.h"
#include "support/test_child.h"
#include "tests/batches/batch_fixture.h"

namespace {

using namespace qrv;

constexpr const char* kStationFolder = "QRV_KILLED_POSTING_FOLDER";

std::vector<std::string> tagColumn(const TestDriver& ui) {
    std::vector<std::string> out;
    for (int r = 1; r <= ui.rowCount("?BROWSE:1"); ++r) out.push_back(ui.cell("?BROWSE:1", r, 1));
    return out;
}

// The killed station's part: CAT signs in, tags every batch and is killed in the middle of posting.
TEST(KilledPostingStation, TagsEveryBatchAndIsKilledWhilePosting) {
    const char* folder = std::getenv(kStationFolder);
    if (!folder) GTEST_SKIP() << "run by KilledSessionMarksTest as the station it kills";
    qrvtest::useBatchTestCompany(folder, "CAT");
    LocalRecord<NETUSERRecord> signedIn;  // what the host writes at sign-in
    signedIn.rec.UserID = "CAT";
    signedIn.rec.CompanyID = "DEMO";
    signedIn.rec.Company = "DEMO";
    signedIn.rec.Process = thisHolder();
    ASSERT_EQ(signedIn.file().tryInsert(), 0);
    auto desk = TestDriver::start("BROWSEGLBATCH");
    desk.press("?DASTAGALL");
    ASSERT_EQ(tagColumn(desk), (std::vector<std::string>{"*", "*"}));
    failWriteAfter(1, WriteFault::Crash);  // the posting activity is written, then the posting dies
    desk.press("?POST");
    ADD_FAILURE() << "the posting was not killed";
}

class KilledSessionMarksTest : public qrvtest::BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        LocalRecord<USERFILERecord> cat;
        cat.rec.USERID = "CAT";
        cat.rec.FirstName = "Cathy";
        cat.rec.LastName = "Hale";
        cat.rec.MayPostGL = 1;
        ASSERT_EQ(cat.file().tryInsert(), 0);
        addBatch(1, "Month end", "CAT");
        addBatch(2, "Payroll", "CAT");
        addEntry(1, "Rent", {{"6000", 'D', "100.00"}, {"1010", 'C', "100.00"}});
        addEntry(2, "Fuel", {{"6200", 'D', "40.00"}, {"1010", 'C', "40.00"}});
        for (const char* account : {"6000", "6200", "1010"})
            ASSERT_TRUE(addBalanceRowsForAccount(account, Decimal()).ok());
    }
};

TEST_F(KilledSessionMarksTest, MarksOfAStationKilledWhilePostingAreTakenOverAndClearedAtTheNextSignIn) {
    const pid_t station = qrvtest::startThisTestProgram("KilledPostingStation.TagsEveryBatchAndIsKilledWhilePosting",
                                                        {std::string(kStationFolder) + "=" + folder.path().string()});
    const int status = qrvtest::waitForTestChild(station);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the station was not killed: " << status;
    EXPECT_LE(rowCount("GLTRANS"), 0);  // none, or not even the file   // the posting died whole
    EXPECT_EQ(batch(1).InUseBy, "CAT");
    EXPECT_EQ(batch(2).InUseBy, "CAT");
    EXPECT_FALSE(userSignedIn("CAT", "DEMO"));  // its row is still there, naming a process that has ended
    EXPECT_TRUE(userSignedIn("ABC", "DEMO"));

    auto desk = TestDriver::start("BROWSEGLBATCH");
    desk.pick("?BROWSE:1", 2).press("?DASTAG");
    EXPECT_FALSE(desk.showsMessage()) << desk.message().title;  // no "Batch In Use"
    desk.press("?DASUNTAGALL").press("?DASTAGALL");
    EXPECT_FALSE(desk.showsMessage()) << desk.message().title;  // no "Cannot Tag All"
    EXPECT_EQ(tagColumn(desk), (std::vector<std::string>{"*", "*"}));
    // The posting activity it left blocks every other user's posting until it is cleared.
    desk.press("?POST");
    EXPECT_EQ(desk.message().title, "Another Posting In Process");
    EXPECT_EQ(desk.message().text,
              "Right now Cathy H. is posting General Ledger Transactions.  You may post when their posting process is "
              "complete.");
    desk.answer(1);
    EXPECT_LE(rowCount("GLTRANS"), 0);
    desk.press("?DASUNTAGALL").press("?CLOSE");
    ASSERT_TRUE(desk.finished());

    LocalRecord<GLBATCHRecord> b;  // as the killed desk left it, for the sign-in to clear
    b.rec.BATCHID = 1;
    ASSERT_EQ(b.file().tryFetch("KEYBATCHID"), 0);
    b.rec.InUseBy = "CAT";
    ASSERT_EQ(b.file().tryUpdate(), 0);
    EXPECT_TRUE(removeEndedSignIns().ok());
    EXPECT_TRUE(clearMarksOfEndedSessions().ok());
    EXPECT_EQ(batch(1).InUseBy, "");
    LocalRecord<NETUSERRecord> row;
    row.rec.UserID = "CAT";
    row.rec.CompanyID = "DEMO";
    EXPECT_NE(row.file().tryFetch("KEYUSERCOMPANY"), 0);  // the killed session's row is gone
    EXPECT_TRUE(userSignedIn("ABC", "DEMO"));

    auto poster = TestDriver::start("BROWSEGLBATCH");
    poster.press("?DASTAGALL").press("?POST");
    while (poster.showsMessage()) poster.answer(1);
    EXPECT_EQ(rowCount("GLTRANS"), 4);
    poster.press("?CLOSE");
}

}  // namespace
