// Two reconciliations of one account at once: one station at a time holds the account (a second
// window or process is told who holds it), and Finish refuses, writing nothing, when another
// reconciliation of the account was finished since the wizard opened. Raced by two processes that
// each Reconcile, Mark All and Finish, round after round: each round finishes one reconciliation.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "data/glrec.h"
#include "runtime/records/local_record.h"
#include "suite/services/session_globals.h"
#include "support/test_child.h"
#include "support/test_driver.h"
#include "tests/bankrec/bank_company.h"

namespace {

using namespace qrv;
using namespace qrvtest;

constexpr const char* kStationFolder = "QRV_RECONCILING_STATION_FOLDER";
constexpr int kRounds = 4;
constexpr auto kPatience = std::chrono::seconds(120);  // a loaded machine is slow, never this slow

enum class Outcome { Finished, Told, NothingToMark, Refused };

bool waitForFile(const std::filesystem::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!std::filesystem::exists(file))
        if (std::chrono::steady_clock::now() > deadline) return false;
        else std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return true;
}

// Through the accounts list: Reconcile account 1000 by hand, Mark All, take the computer's figures
// as the statement's, and Finish.
Outcome reconcileEverything() {
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?Reconcile");
    if (ui.showsMessage()) {
        EXPECT_EQ(ui.message().title, "Reconciliation In Use");
        ui.answer(1).press("?Close");
        return Outcome::Told;
    }
    ui.press("?Next");
    if (ui.rowCount("?MarkingList") == 0) {
        ui.press("?Cancel").answer("&No").press("?Close");
        return Outcome::NothingToMark;
    }
    ui.press("?MarkAll").press("?Next").press("?Next");
    // The statement's figures are still the previous ending balance alone: go on, and take the
    // computer's figures on the analysis step.
    if (ui.showsMessage() && ui.message().title == "Out of Balance") ui.answer("&Yes");
    ui.press("?Next");
    EXPECT_EQ(ui.message().title, "Out of Balance!");
    ui.answer(1).press("?CopyFigures").press("?Next").press("?Next").press("?Next");
    EXPECT_TRUE(ui.visible("?Finish"));
    ui.press("?Finish");
    if (ui.showsMessage()) {
        EXPECT_EQ(ui.message().title, "Reconciliation Not Finished");
        ui.answer(1).press("?Cancel").answer("&No").press("?Close");
        return Outcome::Refused;
    }
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
    return Outcome::Finished;
}

std::vector<GLRECRecord> finishedReconciliations() {
    std::vector<GLRECRecord> all;
    LocalRecord<GLRECRecord> r;
    r.file().set("KEYRECORDID");
    while (r.file().tryNext() == 0)
        if (r.rec.CompletionDate != 0) all.push_back(r.rec);
    return all;
}

class TwoReconciliationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CURRENTFISCALPERIOD = 1;
        postRound();
    }

    void postRound() {
        company.post({.side = 'C', .amount = "200.00", .date = makeDate(1, 5, 2024), .checkNo = "1001"});
        company.post({.side = 'D', .amount = "500.00", .date = makeDate(1, 10, 2024)});
    }

    BankCompany company;
};

TEST_F(TwoReconciliationsTest, ASecondWindowIsToldWhoHoldsTheAccount) {
    TestDriver first = TestDriver::start("BROWSEGLREC");
    first.pick("?Browse:1", 1).press("?Reconcile");
    ASSERT_EQ(first.title(), "Bank Statement Reconciliation");
    ASSERT_TRUE(first.visible("?Next"));

    TestDriver second = TestDriver::start("BROWSEGLREC");
    second.pick("?Browse:1", 1).press("?Reconcile");
    ASSERT_TRUE(second.showsMessage());
    EXPECT_EQ(second.message().title, "Reconciliation In Use");
    EXPECT_EQ(second.message().icon, Icon::Information);  // a refusal
    EXPECT_EQ(second.message().text,
              "Account 1000 is being reconciled by user ACC at another station or in another window.|One station at "
              "a time reconciles an account: reconcile it once that reconciliation is saved, finished or cancelled.");
    second.answer(1);
    EXPECT_EQ(second.rowCount("?Browse:1"), 2);  // the accounts list, no wizard

    second.pick("?Browse:1", 2).press("?Reconcile");  // another account is free
    EXPECT_FALSE(second.showsMessage());
    EXPECT_TRUE(second.visible("?Next"));
    second.press("?Cancel").answer("&No");

    first.press("?Cancel").answer("&No");  // given up: the account is free again
    second.pick("?Browse:1", 1).press("?Reconcile");
    EXPECT_FALSE(second.showsMessage());
    EXPECT_TRUE(second.visible("?Next"));
    second.press("?Cancel").answer("&No").press("?Close");
    first.press("?Close");
    EXPECT_TRUE(first.finished());
    EXPECT_TRUE(second.finished());
}

// A reconciliation of the account finished after the wizard opened (by a station that did not hold
// the account): Finish refuses and writes nothing.
TEST_F(TwoReconciliationsTest, FinishRefusesWhenAnotherReconciliationFinishedMeanwhile) {
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next").press("?MarkAll");
    ui.press("?Next").press("?Next").press("?Next").answer(1).press("?CopyFigures");
    ui.press("?Next").press("?Next").press("?Next");
    ASSERT_TRUE(ui.visible("?Finish"));

    LocalRecord<GLRECRecord> other;
    other.rec.AccountNumber = "1000";
    other.rec.CompletionDate = makeDate(3, 15, 2024);
    ASSERT_EQ(other.file().tryInsert(), 0);

    ui.press("?Finish");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Reconciliation Not Finished");
    EXPECT_EQ(ui.message().text,
              "Another reconciliation of account 1000 was finished while this one was open, so this one is not "
              "finished and nothing of it was written.|Cancel it and reconcile the account again.");
    ui.answer(1);
    EXPECT_TRUE(ui.visible("?Finish"));  // still on its last step
    ui.press("?Cancel").answer("&No").press("?Close");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(finishedReconciliations().size(), 1u);
    LocalRecord<GLTRANSRecord> line;
    line.file().set("KEYRECORDID");
    while (line.file().tryNext() == 0) EXPECT_EQ(line.rec.ClearedStatus.str(), "N") << line.rec.RecordID;
    LocalRecord<GLRECTRNRecord> link;
    link.file().set("KEYGLRECID");
    EXPECT_NE(link.file().tryNext(), 0);  // no line was linked
}

// The other station: in each round, when told, reconciles account 1000 as the parent does, and
// says how it went.
TEST(ReconcilingStation, ReconcilesEachRoundWhenTold) {
    const char* folder = std::getenv(kStationFolder);
    if (!folder) GTEST_SKIP() << "run by TwoReconciliationsTest as a second station";
    const std::filesystem::path root(folder);
    useBankCompany(root);
    const ScopedClock clock(makeDate(3, 15, 2024), makeTime(9, 0));
    CURRENTFISCALPERIOD = 1;
    for (int round = 1; round <= kRounds; ++round) {
        ASSERT_TRUE(waitForFile(root / ("go-" + std::to_string(round))));
        const Outcome outcome = reconcileEverything();
        std::ofstream(root / ("done-" + std::to_string(round) + ".tmp")) << static_cast<int>(outcome);
        std::filesystem::rename(root / ("done-" + std::to_string(round) + ".tmp"),
                                root / ("done-" + std::to_string(round)));
    }
}

TEST_F(TwoReconciliationsTest, TwoProcessesReconcilingAtOnceFinishOneReconciliationARound) {
    const pid_t station = startThisTestProgram("ReconcilingStation.ReconcilesEachRoundWhenTold",
                                               {std::string(kStationFolder) + "=" + company.folder().string()});
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round > 1) postRound();
        std::ofstream(company.folder() / ("go-" + std::to_string(round))) << "go";
        const Outcome here = reconcileEverything();
        ASSERT_TRUE(waitForFile(company.folder() / ("done-" + std::to_string(round))));
        int there = -1;
        std::ifstream(company.folder() / ("done-" + std::to_string(round))) >> there;
        const int finishedHere = here == Outcome::Finished ? 1 : 0;
        const int finishedThere = there == static_cast<int>(Outcome::Finished) ? 1 : 0;
        EXPECT_EQ(finishedHere + finishedThere, 1) << "here " << static_cast<int>(here) << ", there " << there;
        ASSERT_EQ(finishedReconciliations().size(), static_cast<size_t>(round));
        const GLRECRecord last = finishedReconciliations().back();
        EXPECT_EQ(last.MARKEDCHECKS, Decimal::fromString("200.00"));
        EXPECT_EQ(last.MARKEDDEPOSITS, Decimal::fromString("500.00"));
    }
    const int status = waitForTestChild(station);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other station failed: " << status;
    LocalRecord<GLTRANSRecord> line;
    line.file().set("KEYRECORDID");
    int cleared = 0;
    while (line.file().tryNext() == 0) {
        EXPECT_EQ(line.rec.ClearedStatus.str(), "C") << line.rec.RecordID;
        ++cleared;
    }
    EXPECT_EQ(cleared, 2 * kRounds);
}

}  // namespace
