// A posting committed by another process while a report prints: the report reads the ledger as it
// stood at its first read to its last, so no page shows the posting, and the posting, started while
// the report holds that state, commits without waiting for it.
//
// The report pauses at a change of its progress window while the other process posts (the report
// waits for that process to end), then goes on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ledger/posting_engine.h"
#include "runtime/windows/display.h"
#include "runtime/windows/headless_display.h"
#include "support/test_child.h"
#include "tests/reports/balances/balance_ledger.h"

namespace qrvtest {
namespace {

constexpr const char* kFolderVariable = "QRV_MEANWHILE_CHILD_FOLDER";
constexpr const char* kMeanwhile = "Posted meanwhile";
constexpr uint16_t kBatch = 1;
constexpr int kPostedExitCode = 0;
constexpr int kRefusedExitCode = 3;
constexpr size_t kPostedLines = 3;

// The other station's part: posts the batch in the company the parent names.
TEST(PostingMeanwhileChild, PostsTheBatch) {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) GTEST_SKIP() << "run by PostingMeanwhile as the station that posts";
    qrv::setDataFolder(folder);
    const qrv::ScopedClock clock{qrv::makeDate(4, 2, 2024), qrv::makeTime(9, 45)};
    ::_exit(qrv::postBatches({{kBatch}, "XYZ", false}).posted ? kPostedExitCode : kRefusedExitCode);
}

// The report's display: the first time `at` picks a window change, the report's thread runs
// `meanwhile` before it goes on. A message the report shows is kept and closed.
class PausingDisplay : public qrv::HeadlessDisplay {
public:
    PausingDisplay(std::function<bool(const qrv::Window&)> at, std::function<void()> meanwhile)
        : at_(std::move(at)), meanwhile_(std::move(meanwhile)) {}

    void windowChanged(qrv::Window& w) override {
        if (paused_ || !at_(w)) return;
        paused_ = true;
        meanwhile_();
    }
    int message(const qrv::MessageBox& box) override {
        shown_.push_back(box.text);
        return 0;
    }

    bool paused() const { return paused_; }
    const std::vector<std::string>& shown() const { return shown_; }

private:
    std::function<bool(const qrv::Window&)> at_;
    std::function<void()> meanwhile_;
    bool paused_ = false;
    std::vector<std::string> shown_;
};

class PostingMeanwhile : public BalanceLedger {
protected:
    void SetUp() override {
        BalanceLedger::SetUp();
        seedBatch({kBatch});
        seedEntry({kBatch,
                   2,
                   qrv::makeDate(2, 20, 2024),
                   {{"1000", 'D', "30.00"}, {"4000", 'C', "10.00"}, {"5000", 'C', "20.00"}},
                   kMeanwhile});
    }

    // Posts the batch in another process; its exit code.
    int postElsewhere() const {
        const int status = waitForTestChild(startThisTestProgram(
            "PostingMeanwhileChild.PostsTheBatch", {std::string(kFolderVariable) + "=" + folder.path().string()}));
        EXPECT_TRUE(WIFEXITED(status)) << "the posting process ended with status " << status;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Prints the report on the set to the preview, its windows on the display; the pages shown.
    std::vector<qrv::Page> print(const char* procedure, uint32_t set, PausingDisplay& display) {
        qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(set)));
        {
            auto ui = qrv::TestDriver::start([&display, name = std::string(procedure)] {
                qrv::DisplayScope scope(&display);
                qrv::ProcedureRegistry::instance().call(name);
            });
            EXPECT_TRUE(ui.finished()) << ui.describe();
        }
        EXPECT_TRUE(display.shown().empty()) << display.shown().front();
        return previewedPages();
    }
    std::vector<qrv::Page> print(const char* procedure, uint32_t set) {
        PausingDisplay unpaused([](const qrv::Window&) { return false; }, [] {});
        return print(procedure, set, unpaused);
    }

    // The texts printed on the pages, in print order.
    static std::vector<std::string> texts(const std::vector<qrv::Page>& pages) {
        std::vector<std::string> all;
        for (const qrv::Page& p : pages)
            for (const qrv::TextRun& t : p.texts) all.push_back(t.control + "=" + t.text);
        return all;
    }
    static size_t linesPostedMeanwhile(const std::vector<qrv::Page>& pages) {
        size_t lines = 0;
        for (const qrv::Page& p : pages)
            for (const qrv::TextRun& t : p.texts) lines += t.text.find(kMeanwhile) != std::string::npos;
        return lines;
    }
};

TEST_F(PostingMeanwhile, TheDetailListingShowsNoneOfAPostingCommittedBetweenItsPages) {
    const uint32_t set = addLimitSet("General Ledger Detail", [](qrv::GLLIMITSRecord& s) {
        s.SELECTEDFP = 1;
        s.FPFROM = 1;
        s.FPTO = 3;
        s.INCLUDECLEARED = 1;  // each account on a page of its own
    });
    // The progress names each account as it comes to it: 4000 comes once 1000 has been read and
    // its page printed.
    int posting = -1;
    PausingDisplay display(
        [&](const qrv::Window& w) {
            const qrv::Control* text = w.find("?Progress:PctText");
            return w.title() == "Generating Report ..." && text && text->text() == "Account 4000";
        },
        [&] { posting = postElsewhere(); });
    const std::vector<qrv::Page> pages = print("PRINTGLDETAIL", set, display);
    ASSERT_TRUE(display.paused());
    EXPECT_EQ(posting, kPostedExitCode);
    EXPECT_GE(pages.size(), 3u);
    EXPECT_EQ(linesPostedMeanwhile(pages), 0u);
    // The posting is whole in the next report.
    EXPECT_EQ(linesPostedMeanwhile(print("PRINTGLDETAIL", set)), kPostedLines);
}

TEST_F(PostingMeanwhile, APostingDoesNotWaitForATrialBalanceThatStoresItsSet) {
    const uint32_t set = addLimitSet("Trial Balance", [](qrv::GLLIMITSRecord& s) {
        s.TRIALBALTYPE = "S";
        s.COMPAREPERIOD = 1;
        s.FPFROM = 0;  // taken from the To period, and stored
        s.FPTO = 2;
    });
    const std::vector<std::string> before = texts(print("PRINTGLTRIALBALANCE", set));
    ASSERT_EQ(stored(set).FPFROM.value().toLong(), 2);
    qrv::LocalRecord<qrv::GLLIMITSRecord> again;
    again.rec.LimitID = set;
    ASSERT_EQ(again.file().tryFetch("KEYLIMITID"), 0);
    again.rec.FPFROM = 0;
    ASSERT_EQ(again.file().tryUpdate(), 0);

    // The set is read, and its From period decided, before the totals are worked out.
    int posting = -1;
    PausingDisplay display([](const qrv::Window& w) { return w.title() == "Calculating Totals"; },
                           [&] { posting = postElsewhere(); });
    const std::vector<std::string> meanwhile = texts(print("PRINTGLTRIALBALANCE", set, display));
    ASSERT_TRUE(display.paused());
    EXPECT_EQ(posting, kPostedExitCode);
    EXPECT_EQ(meanwhile, before);
    EXPECT_EQ(stored(set).FPFROM.value().toLong(), 2);
    EXPECT_NE(texts(print("PRINTGLTRIALBALANCE", set)), before);
}

}  // namespace
}  // namespace qrvtest
