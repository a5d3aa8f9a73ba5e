// An entry still being typed, in a form of this process or another, is never posted, moved or
// deleted: the posting is refused and names it, and once its form is closed the entry posts whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ledger/balance_rows.h"
#include "ledger/posting_engine.h"
#include "runtime/values/decimal.h"
#include "runtime/records/local_record.h"
#include "support/test_child.h"
#include "tests/batches/batch_fixture.h"

namespace {

using namespace qrv;
using qrvtest::Line;

constexpr const char* kStationFolder = "QRV_ENTRY_STATION_FOLDER";
constexpr auto kPatience = std::chrono::seconds(120);  // a loaded machine is slow, never this slow

// A G/L line entered through the line form.
void addLine(TestDriver& ui, const char* account, const char* debit, const char* credit) {
    ui.press("?INSERT");
    ui.type("?GLTB:AccountNumber", account);
    if (*debit) ui.type("?DEBITAMOUNT", debit);
    if (*credit) ui.type("?CREDITAMOUNT", credit);
    ui.press("?OK");
}

// A desk with a new entry of a 10.00 debit and a 10.00 credit open in its form, not yet accepted.
TestDriver halfTypedEntry() {
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?INSERT");
    addLine(ui, "6000", "10", "");
    addLine(ui, "1010", "", "10");
    return ui;
}

void finishEntry(TestDriver& ui) {
    ui.type("?GLTG:Description", "Typed while another posted");
    ui.press("?OK");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().title << ": " << ui.message().text;
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
}

bool waitForFile(const std::filesystem::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!std::filesystem::exists(file))
        if (std::chrono::steady_clock::now() > deadline) return false;
        else std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}

class EntriesInFormsTest : public qrvtest::BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        addBatch(1, "Month end");
        addBatch(2, "Other");
        for (const char* account : {"6000", "1010"}) ASSERT_TRUE(addBalanceRowsForAccount(account, Decimal()).ok());
    }

    // Tags every batch and posts: the message the posting stops with (answered), or "" when it
    // posted.
    static std::string tagAllAndPost(TestDriver& desk) {
        desk.press("?DASTAGALL").press("?POST");
        std::string stopped;
        while (desk.showsMessage()) {
            if (desk.message().title == "Entry In Use") stopped = desk.message().text;
            desk.answer(1);
        }
        return stopped;
    }

    void expectPostedWhole() {
        EXPECT_EQ(rowCount("GLTRANS"), 2);
        EXPECT_LE(rowCount("GLTRANSB"), 0);  // no line is left behind without its entry
        EXPECT_LE(rowCount("GLTRANSGROUP"), 0);
    }
};

TEST_F(EntriesInFormsTest, AnEntryOpenAtAnotherDeskOfTheSameUserIsNeitherPostedNorMovedNorDeleted) {
    auto typing = halfTypedEntry();
    const uint16_t entry = entries(1).at(0).GROUPID;
    auto poster = TestDriver::start("BROWSEGLBATCH");
    EXPECT_EQ(tagAllAndPost(poster), "Journal entry " + std::to_string(entry) +
                                         " of batch 1 is open in a form of user ABC.|Close the form, then post again. "
                                         "Nothing was posted.");
    EXPECT_LE(rowCount("GLTRANS"), 0);  // none, or not even the file

    poster.press("?MOVESELECTED").pick("?BROWSE:1", 2).press("?PASTEITEMS");
    ASSERT_TRUE(poster.showsMessage());
    EXPECT_EQ(poster.message().title, "Entry In Use");
    poster.answer(1);
    EXPECT_EQ(entries(1).size(), 1u);
    poster.pick("?BROWSE:1", 1).press("?DELETE").answer("Yes");
    ASSERT_TRUE(poster.showsMessage());
    EXPECT_EQ(poster.message().title, "Entry In Use");
    poster.answer(1);
    poster.press("?DELETE:3").answer("Transactions");
    ASSERT_TRUE(poster.showsMessage());
    EXPECT_EQ(poster.message().title, "Entry In Use");
    poster.answer(1);
    EXPECT_EQ(entries(1).size(), 1u);

    finishEntry(typing);
    EXPECT_EQ(tagAllAndPost(poster), "");
    expectPostedWhole();
    typing.press("?CLOSE");
    poster.press("?CLOSE");
}

// The other station's part: a new entry typed at the batch desk, kept open until the parent says.
TEST(EntryInFormStation, KeepsANewEntryOpenUntilTold) {
    const char* folder = std::getenv(kStationFolder);
    if (!folder) GTEST_SKIP() << "run by EntriesInFormsTest as a second station";
    qrvtest::useBatchTestCompany(folder);
    auto ui = halfTypedEntry();
    std::ofstream(std::filesystem::path(folder) / "ready") << "typed";
    ASSERT_TRUE(waitForFile(std::filesystem::path(folder) / "go"));
    finishEntry(ui);
    ui.press("?CLOSE");
    EXPECT_TRUE(ui.finished());
}

TEST_F(EntriesInFormsTest, AnEntryOpenAtAnotherStationIsNotPostedUntilItsFormCloses) {
    const pid_t station = qrvtest::startThisTestProgram("EntryInFormStation.KeepsANewEntryOpenUntilTold",
                                                        {std::string(kStationFolder) + "=" + folder.path().string()});
    ASSERT_TRUE(waitForFile(folder.path() / "ready"));
    auto poster = TestDriver::start("BROWSEGLBATCH");
    const std::string stopped = tagAllAndPost(poster);
    EXPECT_NE(stopped.find("of batch 1 is open in a form of user ABC."), std::string::npos) << stopped;
    EXPECT_LE(rowCount("GLTRANS"), 0);  // none, or not even the file

    std::ofstream(folder.path() / "go") << "go";
    const int status = qrvtest::waitForTestChild(station);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the station failed: " << status;
    ASSERT_EQ(entries(1).size(), 1u);
    EXPECT_EQ(entries(1)[0].Description, "Typed while another posted");
    EXPECT_EQ(lineSummary(entries(1)[0].GROUPID), (std::vector<Line>{{"6000", 'D', "10.00"}, {"1010", 'C', "10.00"}}));
    EXPECT_EQ(tagAllAndPost(poster), "");
    expectPostedWhole();
    poster.press("?CLOSE");
}

// One user at two desks (two processes) entering into the same batch at once: each entry is saved
// whole, and neither desk is ever told the batch was changed by another station.
constexpr const char* kSecondDeskFolder = "QRV_SECOND_DESK_FOLDER";
constexpr int kEntriesPerDesk = 8;

void enterEntries(const char* description) {
    auto ui = TestDriver::start("BROWSEGLBATCH");
    for (int i = 0; i < kEntriesPerDesk; ++i) {
        ui.press("?INSERT");
        addLine(ui, "6000", "10", "");
        addLine(ui, "1010", "", "10");
        ui.type("?GLTG:Description", description);
        ui.press("?OK");
        ASSERT_FALSE(ui.showsMessage()) << ui.message().title << ": " << ui.message().text;
        ASSERT_EQ(ui.title(), "General Ledger Transactions");
    }
    ui.press("?CLOSE");
    EXPECT_TRUE(ui.finished());
}

TEST(SecondDesk, EntersIntoTheSameBatchWhenTold) {
    const char* folder = std::getenv(kSecondDeskFolder);
    if (!folder) GTEST_SKIP() << "run by EntriesInFormsTest as a second desk of the same user";
    qrvtest::useBatchTestCompany(folder);
    ASSERT_TRUE(waitForFile(std::filesystem::path(folder) / "go"));
    enterEntries("Second desk");
}

TEST_F(EntriesInFormsTest, OneUserAtTwoDesksEntersIntoOneBatchWithoutAFalseChange) {
    const pid_t desk = qrvtest::startThisTestProgram("SecondDesk.EntersIntoTheSameBatchWhenTold",
                                                     {std::string(kSecondDeskFolder) + "=" + folder.path().string()});
    std::ofstream(folder.path() / "go") << "go";
    enterEntries("First desk");
    const int status = qrvtest::waitForTestChild(desk);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second desk failed: " << status;
    const auto entered = entries(1);
    ASSERT_EQ(entered.size(), 2u * kEntriesPerDesk);
    for (const auto& e : entered)
        EXPECT_EQ(lineSummary(e.GROUPID), (std::vector<Line>{{"6000", 'D', "10.00"}, {"1010", 'C', "10.00"}}));
}

// A station killed while it types a new entry (the form in insert mode, a line typed) leaves the
// entry stored half-made. It is as if never typed: posting refuses it until it is gone, and the next
// look at the batches takes it away with its lines; what the station saved before stays and posts.
constexpr const char* kHalfTypingFolder = "QRV_HALF_TYPED_ENTRY_FOLDER";

// The killed station's part: saves one entry, then types one line of a second and is killed.
TEST(HalfTypingStation, SavesAnEntryThenIsKilledWithALineOfTheNextTyped) {
    const char* folder = std::getenv(kHalfTypingFolder);
    if (!folder) GTEST_SKIP() << "run by HalfTypedEntryTest as the station it kills";
    qrvtest::useBatchTestCompany(folder);
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?INSERT");
    addLine(ui, "6000", "10", "");
    addLine(ui, "1010", "", "10");
    ui.type("?GLTG:Description", "Saved before the kill");
    ui.press("?OK");
    ASSERT_FALSE(ui.showsMessage()) << ui.message().title << ": " << ui.message().text;
    ui.press("?INSERT");
    addLine(ui, "6000", "35", "");
    ASSERT_FALSE(ui.showsMessage()) << ui.message().title << ": " << ui.message().text;
    ::kill(::getpid(), SIGKILL);
}

class HalfTypedEntryTest : public qrvtest::BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        addBatch(1, "Month end");
        for (const char* account : {"6000", "1010"}) ASSERT_TRUE(addBalanceRowsForAccount(account, Decimal()).ok());
        const pid_t station =
            qrvtest::startThisTestProgram("HalfTypingStation.SavesAnEntryThenIsKilledWithALineOfTheNextTyped",
                                          {std::string(kHalfTypingFolder) + "=" + folder.path().string()});
        const int status = qrvtest::waitForTestChild(station);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the station was not killed: " << status;
        ASSERT_EQ(entries(1).size(), 2u);  // the saved entry and the half-typed one
        halfTyped_ = entries(1).at(1).GROUPID;
        ASSERT_EQ(lineSummary(halfTyped_), (std::vector<Line>{{"6000", 'D', "35.00"}}));
    }

    uint16_t halfTyped_ = 0;
};

TEST_F(HalfTypedEntryTest, PostingRefusesTheHalfTypedEntryAndPostsNothing) {
    const PostingOutcome outcome = postBatches({{1}, "ABC", true});
    EXPECT_FALSE(outcome.posted);
    EXPECT_EQ(outcome.failure.title(), "Entry In Use");
    EXPECT_NE(outcome.failure.text().find("Journal entry " + std::to_string(halfTyped_) +
                                          " of batch 1 was left unfinished by user ABC, whose session ended."),
              std::string::npos)
        << outcome.failure.text();
    EXPECT_LE(rowCount("GLTRANS"), 0);  // none, or not even the file
}

TEST_F(HalfTypedEntryTest, TheNextLookAtTheBatchesTakesItAwayAndTagAllAndPostPostsOnlyWhatWasSaved) {
    auto desk = TestDriver::start("BROWSEGLBATCH");
    ASSERT_EQ(entries(1).size(), 1u);
    EXPECT_EQ(entries(1)[0].Description, "Saved before the kill");
    EXPECT_EQ(lineSummary(halfTyped_), std::vector<Line>{});
    desk.press("?DASTAGALL").press("?POST");
    std::vector<std::string> asked;
    while (desk.showsMessage()) {
        asked.push_back(desk.message().title);
        desk.answer(1);
    }
    for (const std::string& title : asked) {
        EXPECT_NE(title, "Confirm Unbalanced Posting");
        EXPECT_NE(title, "Entry In Use");
    }
    EXPECT_EQ(rowCount("GLTRANS"), 2);
    EXPECT_LE(rowCount("GLTRANSB"), 0);
    EXPECT_LE(rowCount("GLTRANSGROUP"), 0);
    desk.press("?CLOSE");
}

}  // namespace
