// The script runner drives a small list of the company's fiscal periods, as the host runs any
// exported procedure: by name, through the procedure registry, on the headless display.
#include "host/installation/script_runner.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>

#include "data/glbank.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "suite/records/limits.h"
#include "suite/services/session_globals.h"
#include "data/systems.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/ui_driver.h"
#include "runtime/records/unit_of_work.h"
#include "runtime/windows/window_manager.h"
#include "host/installation/host_session.h"
#include "host/installation/installation.h"
#include "host/installation/record_work.h"
#include "suite/services/procedure_registry.h"
#include "tests/host/scripted_installation.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

// The periods of the company with a button that makes the highlighted one current.
void HostTestPeriods() {
    // The loop below fills the rows and the records together, so row n of the list is always
    // periods[n - 1].
    TextListModel rows;
    std::vector<GLFISCALRecord> periods;
    FileManager& f = access(GLF);
    f.set("KEYFISCALPERIODUP");
    while (f.tryNext() == 0) {
        periods.push_back(GLF);
        rows.add({std::to_string(GLF.FiscalPeriod), GLF.Description.str(), GLF.FPLabel.str(), GLF.Status.str()});
    }
    f.close();

    Window w("Fiscal Periods", {0, 0, 300, 200});
    w.list("?Browse:1", {8, 8, 284, 150})
        .columns({{"FP #", 30}, {"Description", 80}, {"Label", 40}, {"Status", 30}})
        .rows(&rows);
    w.button("?Current", "Set as Current &Period", {8, 170, 90, 14});
    // Hidden from the start, so that a script can try to press a control the user does not see.
    w.button("?Fail", "&Fail", {110, 170, 40, 14}).hide();
    w.button("?Close", "Close", {240, 170, 45, 14});

    struct Manager : WindowManager {
        Manager(Window& w, std::vector<GLFISCALRecord>& periods) : WindowManager(w), periods(periods) {}
        std::vector<GLFISCALRecord>& periods;

        // A level other than zero from the base ends the start before the window opens. Tying
        // ?Close to RequestCompleted is what makes the run end with response 1, which the
        // transcript reports as completed.
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            AddItem(window().id("?Close"), RequestCompleted);
            Open();
            SetAlerts();
            return Level::GoOn;
        }
        // Handles ?Current itself and then hands every control to the base, which is what lets
        // ?Close end the window. Row numbers count from 1, and the test for row > 0 keeps the
        // index below from wrapping around when no row is selected: row 3 reads periods[2].
        int TakeAccepted() override {
            Window& w = window();
            int row = w["?Browse:1"].selectedRow();
            if (w.field() == w.id("?Current") && row > 0) {
                const GLFISCALRecord& p = periods[size_t(row - 1)];
                // The buttons are numbered from 1 in the order written, so 1 is Yes. The last
                // argument makes button 2, No, the default, and an outcome other than Yes leaves
                // the set-up record alone.
                if (message("Make " + p.Description.str() + " the current period?", "Current Period", Icon::Question,
                            "&Yes|&No", 2) == 1)
                    makeCurrent(p);
            }
            return WindowManager::TakeAccepted();
        }
        // Reads the set-up record into SYS, changes the period and its label together, and writes
        // it back. The session's global follows only after the write succeeded, so a refused write
        // leaves the session on its old period. Either failure is thrown and ends the procedure.
        static void makeCurrent(const GLFISCALRecord& p) {
            FileManager& s = access(SYS);
            s.setRecordOrder();
            if (s.tryNext() != 0) throw std::runtime_error("no set-up record");
            SYS.CurrentFiscalPeriod = p.FiscalPeriod;
            SYS.CurrentFPLabel = p.FPLabel;
            if (s.tryUpdate() != 0) throw std::runtime_error("the set-up record was not saved");
            s.close();
            CURRENTFISCALPERIOD = p.FiscalPeriod;
        }
    } manager(w, periods);
    globalResponse() = manager.Run();
}

// A write that goes on until it is told to stop, as a long Retrieve does: the script's settle limit
// is reached while it writes.
class LongWrite {
public:
    // Called from a thread other than the writing one; the write notices it at its next check.
    void stop() {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    bool writing() {
        std::lock_guard lock(mutex_);
        return writing_;
    }
    // Returns at once when no write is under way, since the predicate is tested before waiting.
    void waitUntilDone() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return !writing_; });
    }
    // Saves the set-up record again and again within one unit of work until told to stop. A failed
    // read or save also leaves the loop, and the flag is cleared on that path too, so
    // waitUntilDone does not hang on a write that went wrong.
    void write() {
        {
            std::lock_guard lock(mutex_);
            writing_ = true;
        }
        (void)UnitOfWork({&SYSTEMSRecord::descriptor()}, "Save").run([&] {
            LocalRecord<SYSTEMSRecord> setup;
            // The check falls between saves, so a save already begun is completed before the loop
            // ends.
            while (!stopped()) {
                setup.file().setRecordOrder();
                if (setup.file().tryNext() != 0) return Result::failed("no set-up record");
                if (Result saved = setup.file().updated("Saving Systems"); saved.failed()) return saved;
            }
            return Result{};
        });
        std::lock_guard lock(mutex_);
        writing_ = false;
        done_.notify_all();
    }

private:
    bool stopped() {
        std::lock_guard lock(mutex_);
        return stop_;
    }

    // Guards both flags, which the procedure's thread and the test's thread share.
    std::mutex mutex_;
    std::condition_variable done_;
    bool writing_ = false;
    // Not set back anywhere: after a stop, a later write on the same object ends at its first
    // check.
    bool stop_ = false;
};

// At file scope because the procedure is started by name and takes no arguments; the test reaches
// the same object to end the write.
LongWrite longWrite;

void HostTestLongWrite() {
    Window w("Long Write", {0, 0, 200, 60});
    w.button("?Write", "&Write", {8, 20, 60, 14});  // the window ends only with the program
    struct Manager : WindowManager {
        using WindowManager::WindowManager;
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            Open();
            return Level::GoOn;
        }
        int TakeAccepted() override {
            // The write runs inside the handling of the button, so the window cannot settle until
            // the write returns.
            if (window().field() == window().id("?Write")) longWrite.write();
            return WindowManager::TakeAccepted();
        }
    } manager(w);
    globalResponse() = manager.Run();
}

const ProcedureRegistrar periodsRegistered("HOSTTESTPERIODS", HostTestPeriods);
const ProcedureRegistrar longWriteRegistered("HOSTTESTLONGWRITE", HostTestLongWrite);
// Throws before it opens a window, so the failure belongs to the start line of the script.
const ProcedureRegistrar failingRegistered("HOSTTESTFAILS",
                                           [] { throw std::runtime_error("the books do not balance"); });

class ScriptRunner : public test::ScriptedInstallation {
protected:
    // Reads the period from the company's data folder rather than from the session's global, so a
    // test sees what was really saved. The result is 0 when there is no set-up record.
    int currentPeriodStored() const {
        int period = 0;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] {
            FileManager& s = access(SYS);
            s.setRecordOrder();
            if (s.tryNext() == 0) period = static_cast<int>(SYS.CurrentFiscalPeriod.value().toLong());
        });
        return period;
    }

    // Counts the stored records of one table. The result stays -1 if the work never ran, which no
    // real count can be.
    template <class R>
    long long recordCount() const {
        long long count = -1;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] { count = LocalRecord<R>().file().records(); });
        return count;
    }
    // Looks the account up by its key: the number is set in a local record first, and a fetch
    // result of 0 means it was found.
    bool accountStored(const std::string& number) const {
        bool stored = false;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] {
            LocalRecord<GLMASTERRecord> m;
            m.rec.AccountNumber = number;
            stored = m.file().tryFetch("KEYACCOUNT") == 0;
        });
        return stored;
    }
};

TEST_F(ScriptRunner, ShowsTheListPicksARowAnswersTheQuestionAndEnds) {
    // If period 3 were current already, the check at the end would hold without the script having
    // changed anything.
    ASSERT_NE(currentPeriodStored(), 3);
    std::ostringstream out;
    int rc = runUserScript(readUserScript(QRV_SOURCE_DIR "/tests/host/fiscal_periods_example.txt"), out,
                           test::testScriptOptions());
    // Kept in the fixture's transcript because says() searches there; run() is bypassed here to
    // read the script from a file.
    transcript = out.str();
    EXPECT_EQ(rc, 0) << transcript;
    EXPECT_TRUE(says("[2] start HOSTTESTPERIODS\n")) << transcript;
    EXPECT_TRUE(says("window \"Fiscal Periods\"\n")) << transcript;
    EXPECT_TRUE(says("    FP # | Description | Label | Status\n")) << transcript;
    EXPECT_TRUE(says("    3: 3 | FEB 2025 | FEB25 | O\n")) << transcript;
    EXPECT_TRUE(says("(14 rows, row 1 highlighted)")) << transcript;
    EXPECT_FALSE(says("?Fail")) << "hidden controls are not shown";
    EXPECT_TRUE(says("message \"Current Period\": Make FEB 2025 the current period? [Yes] [No] (question icon)\n"))
        << transcript;
    EXPECT_TRUE(says("HOSTTESTPERIODS ended: response 1 (completed)\n")) << transcript;
    // The transcript shows only that the question was answered; this shows that the answer reached
    // the stored record.
    EXPECT_EQ(currentPeriodStored(), 3);
}

TEST_F(ScriptRunner, AReportThatReachesThePreviewIsPrintedIntoTheTranscript) {
    runRecordWork(Store::Company, session_.dataFolder.string(), [] {
        LocalRecord<GLTRANSRecord> line;
        line.rec.AccountNumber = "10000000";
        line.rec.FiscalPeriod = 1;
        line.rec.FiscalPeriodLabel = "JAN25";
        line.rec.JournalID = "G/J";
        line.rec.JournalNo = 55;
        line.rec.LineNo = 1;
        line.rec.CreditDebit = "D";
        line.rec.Amount = 1250;
        line.rec.Description = "Opening deposit";
        ASSERT_EQ(line.file().tryInsert(), 0);
        // Gives the limits list a row for the script to pick; the transaction above gives the
        // report a line to print.
        LocalRecord<GLLIMITSRecord> set;
        set.rec.REPORT = "Transaction File Listing";
        set.rec.ReportTitle = "Everything";
        ASSERT_EQ(set.file().tryInsert(), 0);
    });
    EXPECT_EQ(run("start BROWSEGLTRANSLIMITS\npick ?Browse:1 1\npress ?Print\npress ?Close\n"), 0) << transcript;
    EXPECT_TRUE(says("[3] press ?Print\npreview PrintGLTrans: 1 page\n  page 1\n")) << transcript;
    EXPECT_TRUE(says("    General Ledger Transaction Listing\n")) << transcript;
    // Joins the journal, its number and the line number stored above: G/J, 55 and 1 print as G/J
    // 55-1.
    EXPECT_TRUE(says("G/J 55-1 Opening deposit")) << transcript;
}

TEST_F(ScriptRunner, StopsAtAnActTheUserCannotDoAndNamesItsLine) {
    struct Case {
        const char* script;
        const char* says;
    };
    int before = currentPeriodStored();
    const Case cases[] = {
        {"start HOSTTESTPERIODS\npress ?Nothing\nshow\n", "line 2: there is no control ?Nothing"},
        {"start HOSTTESTPERIODS\npress ?Fail\n", "line 2: ?Fail is hidden"},
        {"start HOSTTESTPERIODS\n\nstart HOSTTESTPERIODS\n", "line 3: HOSTTESTPERIODS is still running"},
        {"start NOSUCHPROCEDURE\n", "line 1: there is no procedure NOSUCHPROCEDURE"},
        {"press ?OK\n", "line 1: no procedure was started"},
        {"start HOSTTESTPERIODS\nanswer &Yes\n", "line 2: no message box shows"},
        {"start HOSTTESTPERIODS\nwait\n", "line 2: the procedure waits for the user"},
        {"start HOSTTESTPERIODS\npick ?Browse:1 3\npress ?Current\npress ?Close\n", "line 4: a dialog is in the way"},
        {"start HOSTTESTFAILS\n", "line 1: the books do not balance"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), 1) << c.script;
        EXPECT_TRUE(says(c.says)) << c.script << "\n---\n" << transcript;
        EXPECT_FALSE(says("[3] show")) << "the run stops at the failing act";
    }
    // Covers the question left unanswered too: ending the run under it must not count as a Yes.
    EXPECT_EQ(currentPeriodStored(), before) << "nothing was changed";
}

TEST_F(ScriptRunner, AProcedureLeftRunningIsEndedAtTheEnd) {
    // Row 1 is highlighted at the start, so one Down gives row 2. Leaving the procedure open is no
    // error: the result is still 0.
    EXPECT_EQ(run("start HOSTTESTPERIODS\nkey ?Browse:1 Down\nshow\n"), 0) << transcript;
    EXPECT_TRUE(says("row 2 highlighted")) << transcript;
    EXPECT_TRUE(says("HOSTTESTPERIODS was still running; it is ended\n")) << transcript;
}

// The script's end waits for a procedure that still writes, however long the write takes: nothing
// it uses is torn down under it (the sanitizer build saw a use after free at the program's end).
TEST_F(ScriptRunner, AScriptThatEndsDuringALongWriteWaitsForTheWriteToEnd) {
    UiDriver::setProblemReporter([](const std::string& what) {
        if (what.find("waiting for it to stop") != std::string::npos) longWrite.stop();  // the write may end now
        else ADD_FAILURE() << what;
    });
    // The short limit makes the press run out of time after one second.
    const int rc = run("start HOSTTESTLONGWRITE\npress ?Write\n", std::chrono::milliseconds(1000));
    // Sampled before the stop below, which would otherwise hide a run that returned too early.
    const bool stillWriting = longWrite.writing();
    // Ends the write even if the report never came, so that no procedure is still writing when the
    // test returns.
    longWrite.stop();
    longWrite.waitUntilDone();
    // From here on a reported problem of whatever kind fails the test again.
    UiDriver::setProblemReporter([](const std::string& what) { ADD_FAILURE() << what; });
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(says("line 2: the procedure did not settle")) << transcript;
    EXPECT_FALSE(stillWriting) << "the script ended while its procedure still wrote";
}

TEST_F(ScriptRunner, AScriptReachesTheControlsOfAnyTab) {
    std::ostringstream out;
    int rc = runUserScript(readUserScript(QRV_SOURCE_DIR "/tests/host/distribution_account_example.txt"), out,
                           test::testScriptOptions());
    transcript = out.str();
    EXPECT_EQ(rc, 0) << transcript;
    EXPECT_TRUE(says("[7] tab ?Sheet \"Distribution Sub-Accounts\"\n")) << transcript;
    EXPECT_TRUE(
        says("  sheet ?Sheet tabs: [Account Setup] [Financial Statement] [Account Balances] "
             "[Distribution Sub-Accounts] selected [Notes]\n"))
        << transcript;
    // The shares are uneven so that they add up exactly: 33.3 + 33.4 + 33.3 gives the 100.0% of
    // the total below.
    EXPECT_TRUE(
        says("    1: 61000000 | Office Rent |  33.3%\n"
             "    2: 62000000 | Insurance |  33.4%\n"
             "    3> 63000000 | Utilities |  33.3%\n"))
        << transcript;
    EXPECT_TRUE(says("  string ?Total \"100.0%\"\n")) << transcript;
    EXPECT_TRUE(says("BROWSEGLMASTER ended: response 1 (completed)\n")) << transcript;
    // Looked up in the store after the script has ended, so the account was saved and not merely
    // shown.
    EXPECT_TRUE(accountStored("65000000"));
}

TEST_F(ScriptRunner, ATabIsChosenOnlyAsAUserCouldChooseIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"tab ?Sheet Distribution Sub-Accounts", "line 3: ?Sheet has no tab \"Distribution Sub-Accounts\""},  // hidden
        {"tab ?Sheet Budgets", "line 3: ?Sheet has no tab \"Budgets\""},
        {"tab ?GLM:Description Notes", "line 3: ?GLM:Description is not a sheet"},
    };
    for (const auto& [act, refusal] : cases) {
        EXPECT_EQ(run(std::string("start BROWSEGLMASTER\npress ?INSERT:2\n") + act + "\n"), 1) << act;
        EXPECT_TRUE(says(refusal)) << transcript;
    }
    // Typed in lower case, yet it selects Account Balances: the name of a tab is matched without
    // regard to case.
    EXPECT_EQ(run("start BROWSEGLMASTER\npress ?INSERT:2\ntab ?Sheet account balances\nshow\n"), 0) << transcript;
    EXPECT_TRUE(says("[Account Balances] selected")) << transcript;
    EXPECT_TRUE(says("list ?BalanceList")) << transcript;
}

// The account wizard's sheet shows no tab headers: `show` says so, and its tabs are no user's to click.
TEST_F(ScriptRunner, AWizardsSheetShowsItsTabsWithoutHeaders) {
    EXPECT_EQ(run("start BROWSEGLMASTER\npress ?INSERT:2\ncheck ?Wizard on\nshow\ntab ?Sheet Notes\n"), 1)
        << transcript;
    EXPECT_TRUE(says("  sheet ?Sheet tabs (headers hidden): [Account Setup] selected [Financial Statement]"))
        << transcript;
    EXPECT_TRUE(says("line 5: ?Sheet shows no tab headers.")) << transcript;
    // Switching the wizard off again brings the headers back, and the act refused above then
    // succeeds.
    EXPECT_EQ(run("start BROWSEGLMASTER\npress ?INSERT:2\ncheck ?Wizard on\ncheck ?Wizard off\ntab ?Sheet Notes\n"
                  "show\n"),
              0)
        << transcript;
    EXPECT_TRUE(says("  sheet ?Sheet tabs: [Account Setup] [Financial Statement]")) << transcript;
    EXPECT_TRUE(says("[Notes] selected")) << transcript;
}

TEST_F(ScriptRunner, FormsLeftOpenInInsertModeKeepNoRecord) {
    // The script ends while each form holds the record it reserved for the addition.
    using Count = long long (ScriptRunner::*)() const;
    // Pairs each form with the count of the table it adds to, as a pointer to the matching
    // instance of recordCount.
    const std::pair<const char*, Count> forms[] = {
        {"start UPDATEBANKINFO insert\n", &ScriptRunner::recordCount<GLBANKRecord>},
        {"start UPDATEGLFISCAL insert\ntype ?GLF:Description Extra\n", &ScriptRunner::recordCount<GLFISCALRecord>},
        {"start UPDATEGLMASTER insert\ntype ?GLM:AccountNumber 66000000\n", &ScriptRunner::recordCount<GLMASTERRecord>},
        // opened from the list, with a question showing: the question closes without a button
        {"start BROWSEGLMASTER\npress ?INSERT:2\ntype ?GLM:AccountNumber 66000000\ntype ?GLM:Description Spare\n"
         "press ?OK\n",
         &ScriptRunner::recordCount<GLMASTERRecord>},
    };
    for (const auto& [script, count] : forms) {
        // Counted afresh for each form, just before its script, so the cases do not depend on one
        // another.
        const long long before = (this->*count)();
        EXPECT_EQ(run(script), 0) << transcript;
        EXPECT_TRUE(says("was still running; it is ended\n")) << transcript;
        EXPECT_EQ((this->*count)(), before) << script;
    }
}

TEST(ScriptFile, FilesAreReadWithinBounds) {
    test::ScratchFolder folder;
    auto file = folder.path() / "acts.txt";
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before it is read. Each later write replaces the whole content.
    std::ofstream(file) << "start HOSTTESTPERIODS\nshow\n";
    EXPECT_EQ(readUserScript(file).size(), 2u);
    EXPECT_THROW(readUserScript(folder.path() / "missing.txt"), std::runtime_error);
    // One byte over the limit, and all of it a single line, so the size is what has to be refused.
    std::ofstream(file) << std::string(kMaxScriptBytes + 1, '#');
    EXPECT_THROW(readUserScript(file), std::runtime_error);
    std::ofstream(file) << "show\nshow\nfly\n";
    try {
        readUserScript(file);
        ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) { EXPECT_EQ(e.line(), 3); }
}

}  // namespace
