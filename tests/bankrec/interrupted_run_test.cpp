// A reconciliation run that ends with the program (at its marking list, or while it asks "Save
// Work?") ends as cancelled: the lines the run imported go and the lines it matched are open again,
// so the next run matches them, even without the statement file. A station killed in the middle of a
// run leaves its lines in the run's states; the next run of the account ends that run the same way
// before it begins.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>

#include "data/glrec.h"
#include "runtime/records/local_record.h"
#include "suite/services/session_globals.h"
#include "support/test_child.h"
#include "support/test_driver.h"
#include "tests/bankrec/bank_company.h"

namespace {

using namespace qrv;
using namespace qrvtest;

constexpr const char* kStationFolder = "QRV_KILLED_RECONCILIATION_FOLDER";

Date jan(int day) { return makeDate(1, day, 2024); }

// The statement lines as (transaction id, state), in record order.
std::vector<std::pair<std::string, int>> lineStates(const BankCompany& company) {
    std::vector<std::pair<std::string, int>> states;
    for (const GLRECDETRecord& line : company.statementLines())
        states.emplace_back(line.FitID.str(), static_cast<int>(line.Marked));
    return states;
}

// Reconcile account 1000 from the accounts list, import the statement file and match it: the
// wizard stands at its marking list with every entry marked.
TestDriver reconcileToTheMarkingList() {
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next");
    EXPECT_EQ(ui.rowCount("?StatementLines"), 3);
    ui.press("?Next");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().title << ": " << ui.message().text;
    EXPECT_TRUE(ui.visible("?MarkingList"));
    EXPECT_EQ(ui.text("?MarkedChecks"), "-275.00");
    EXPECT_EQ(ui.text("?MarkedDeposits"), "500.00");
    return ui;
}

class InterruptedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        CURRENTFISCALPERIOD = 1;
        company.post({.side = 'C', .amount = "200.00", .date = jan(5), .checkNo = "1001"});
        company.post({.side = 'D', .amount = "500.00", .date = jan(10)});
        company.post({.side = 'C', .amount = "75.00", .date = jan(20), .checkNo = "1002"});
        company.statementLine("01/20", "-75.00", "1002", 0, "EARLIER");  // stored by an earlier run
        statement =
            company.writeFile("jan.ofx", sgmlStatement(sgmlTransaction("20240105", "-200.00", "F1", "001001", "Check") +
                                                           sgmlTransaction("20240110", "500.00", "F2", "", "Deposit"),
                                                       "1225.00"));
        company.reconcileFrom(statement);
    }

    // What a cancelled run leaves: the earlier run's line open again, this run's lines gone,
    // nothing marked in the ledger and no reconciliation stored.
    void expectCancelled() {
        EXPECT_EQ(lineStates(company), (std::vector<std::pair<std::string, int>>{{"EARLIER", 0}}));
        LocalRecord<GLTRANSRecord> line;
        line.file().set("KEYRECORDID");
        while (line.file().tryNext() == 0) EXPECT_EQ(line.rec.ClearedStatus.str(), "N") << line.rec.RecordID;
        LocalRecord<GLRECRecord> r;
        r.file().set("KEYRECORDID");
        EXPECT_NE(r.file().tryNext(), 0);
    }

    // The next run, after the statement file went (as a file brought from the user's computer goes
    // with the session) and with the statement period typed: the earlier run's line is matched
    // again and its entry marked.
    void runAgainWithoutTheFile() {
        std::filesystem::remove(statement);
        TestDriver ui = TestDriver::start("BROWSEGLREC");
        ui.pick("?Browse:1", 1).press("?Reconcile");
        expectCancelled();  // as the wizard opens
        ui.press("?Next");
        EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
        ui.type("?GLR:AutoStartDate", "1/1/24").type("?GLR:AutoEndDate", "1/31/24");  // the period, by hand
        EXPECT_EQ(ui.rowCount("?StatementLines"), 1);
        ui.press("?Next");
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, "WARNING");  // no statement's beginning balance without the file
        ui.answer("&Continue");
        EXPECT_FALSE(ui.showsMessage()) << ui.message().title << ": " << ui.message().text;
        EXPECT_TRUE(ui.visible("?MarkingList"));
        EXPECT_EQ(ui.text("?MarkedChecks"), "-75.00");
        EXPECT_EQ(ui.text("?MarkedDeposits"), "0.00");
        ui.press("?Cancel").answer("&No").press("?Close");
        EXPECT_TRUE(ui.finished());
    }

    BankCompany company;
    std::filesystem::path statement;
};

TEST_F(InterruptedRunTest, TheProgramsEndCancelsTheRunAndTheNextRunMatchesItsLinesAgain) {
    for (const bool asking : {false, true}) {
        SCOPED_TRACE(asking ? "while the wizard asks \"Save Work?\"" : "at the marking list");
        TestDriver ui = reconcileToTheMarkingList();
        ASSERT_EQ(lineStates(company),
                  (std::vector<std::pair<std::string, int>>{{"EARLIER", 3}, {"F1", 6}, {"F2", 6}}));
        if (asking) {
            ui.press("?Cancel");
            ASSERT_EQ(ui.message().title, "Save Work?");
        }
        ui.closeDown();
        ASSERT_TRUE(ui.finished());
        expectCancelled();
        // Imported again, the run's lines come back and match as before.
        TestDriver again = reconcileToTheMarkingList();
        again.press("?Cancel").answer("&No").press("?Close");
        EXPECT_TRUE(again.finished());
        expectCancelled();
    }
    runAgainWithoutTheFile();
}

// The killed station's part: reconciles account 1000 to its marking list and is killed there.
TEST(KilledReconcilingStation, MatchesTheStatementAndIsKilledAtTheMarkingList) {
    const char* folder = std::getenv(kStationFolder);
    if (!folder) GTEST_SKIP() << "run by InterruptedRunTest as the station it kills";
    useBankCompany(folder);
    const ScopedClock clock(makeDate(3, 15, 2024), makeTime(9, 0));
    CURRENTFISCALPERIOD = 1;
    TestDriver ui = reconcileToTheMarkingList();
    ::kill(::getpid(), SIGKILL);
}

TEST_F(InterruptedRunTest, AKilledRunIsCancelledByTheNextRunOfTheAccount) {
    const pid_t station =
        startThisTestProgram("KilledReconcilingStation.MatchesTheStatementAndIsKilledAtTheMarkingList",
                             {std::string(kStationFolder) + "=" + company.folder().string()});
    const int status = waitForTestChild(station);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the station was not killed: " << status;
    ASSERT_EQ(lineStates(company), (std::vector<std::pair<std::string, int>>{{"EARLIER", 3}, {"F1", 6}, {"F2", 6}}));
    runAgainWithoutTheFile();
}

}  // namespace
