// A procedure started by another on a thread of its own, as the main program starts its menu's
// procedures: it shows its windows on its starter's display, and the test driver acts on both side by
// side, each act waiting until every procedure thread of the display has settled.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/windows/headless_display.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/running_procedures.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

// A window whose timer runs until it has fired three times; "?Boom" makes its procedure fail.
void Progress() {
    Window w("Progress", {0, 0, 100, 40});
    w.progress("?Bar", {});
    w.button("?Boom", "Boom", {});
    struct M : WindowManager {
        using WindowManager::WindowManager;
        int ticks = 0;
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            Open();
            window().setTimer(10);
            return Level::GoOn;
        }
        int TakeWindowEvent() override {
            if (window().eventCode() == Ev::Timer) {
                window()["?Bar"].setProgress(++ticks * 100 / 3);
                if (ticks == 3) SetResponse(RequestCompleted);
            }
            return WindowManager::TakeWindowEvent();
        }
        int TakeAccepted() override {
            if (window().field() == window().id("?Boom")) throw std::runtime_error("the progress failed");
            return WindowManager::TakeAccepted();
        }
    } m(w);
    globalResponse() = m.Run();
}

// The starter: "?Start" starts Progress and goes on at once; "?Count" counts its presses.
void Starter() {
    Window w("Starter", {0, 0, 200, 100});
    w.button("?Start", "Start", {});
    w.button("?Count", "Count", {});
    w.string("?Counted", "0", {});
    w.button("?Close", "Close", {});
    struct M : WindowManager {
        using WindowManager::WindowManager;
        int counted = 0;
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            AddItem(window().id("?Close"), RequestCompleted);
            Open();
            return Level::GoOn;
        }
        int TakeAccepted() override {
            if (window().field() == window().id("?Start")) startOnItsOwnThread("Progress", Progress);
            if (window().field() == window().id("?Count")) window()["?Counted"].setText(std::to_string(++counted));
            return WindowManager::TakeAccepted();
        }
    } m(w);
    globalResponse() = m.Run();
}

TestDriver startWithTimersHeld() {
    TestDriver::Options o;
    o.runTimers = false;
    return TestDriver::start(Starter, o);
}

TEST(StartedProcedures, TheStarterAnswersWhileTheProcedureItStartedShows) {
    auto ui = startWithTimersHeld();
    ui.press("?Start");
    EXPECT_EQ(ui.windowTitles(), (std::vector<std::string>{"Starter", "Progress"}));
    EXPECT_EQ(ui.title(), "Progress");  // in front, as it opened last
    ui.tick();
    EXPECT_EQ(ui.control("?Bar").progress(), 33);
    ui.bringToFront("Starter");
    EXPECT_EQ(ui.windowTitles(), (std::vector<std::string>{"Progress", "Starter"}));
    ui.press("?Count").press("?Count");
    EXPECT_EQ(ui.text("?Counted"), "2");
    ui.bringToFront("Progress").tick(2);
    EXPECT_EQ(ui.windowTitles(), std::vector<std::string>{"Starter"});
    EXPECT_EQ(ui.title(), "Starter");
    EXPECT_FALSE(ui.finished());
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
}

// With timers running, an act waits until the procedure it started has run through as well.
TEST(StartedProcedures, AnActWaitsForEveryProcedureOfTheDisplay) {
    auto ui = TestDriver::start(Starter);
    ui.press("?Start");
    EXPECT_EQ(ui.windowTitles(), std::vector<std::string>{"Starter"});
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

TEST(StartedProcedures, TheStarterEndsAndWhatItStartedRunsOn) {
    auto ui = startWithTimersHeld();
    ui.press("?Start").bringToFront("Starter");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(ui.windowTitles(), std::vector<std::string>{"Progress"});
    ui.tick(3);
    EXPECT_TRUE(ui.windowTitles().empty());
}

TEST(StartedProcedures, AFailureOfTheStartedProcedureIsThrownByTheAct) {
    auto ui = startWithTimersHeld();
    ui.press("?Start");
    EXPECT_THROW(ui.press("?Boom"), std::runtime_error);
    EXPECT_EQ(ui.windowTitles(), std::vector<std::string>{"Starter"});
    ui.press("?Close");
}

// The program's end closes both; a driver done with the test ends what still shows.
TEST(StartedProcedures, TheEndClosesEveryProcedureOfTheDisplay) {
    {
        auto ui = startWithTimersHeld();
        ui.press("?Start").closeDown();
        EXPECT_TRUE(ui.finished());
        EXPECT_TRUE(ui.windowTitles().empty());
    }
    {
        auto ui = startWithTimersHeld();
        ui.press("?Start");
    }
    RunningProcedures::ofProcess().joinAll();
}

// Procedures held until the test lets them go.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    int waiting = 0;
    bool open = false;
    bool startedEnded = false;

    void wait() {
        std::unique_lock lock(mutex);
        ++waiting;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    bool waitingAre(int n) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(60), [&] { return waiting == n; });
    }
    void letGo() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};
Gate gate;

// A menu procedure that starts another on a thread of its own; both wait at the gate, and the one
// it started then fails.
const ProcedureRegistrar starter("STARTEDTESTSTARTER", [] {
    startOnItsOwnThread("STARTEDTESTFAILS", [] {
        gate.wait();
        {
            std::lock_guard lock(gate.mutex);
            gate.startedEnded = true;
        }
        throw std::runtime_error("the started one failed");
    });
    gate.wait();
});

// A procedure one of the host's procedures starts runs in the host's registry: it counts towards
// the session's bound, the host waits for it, joins it and hears of its failure.
TEST(StartedProcedures, AProcedureAnotherStartedRunsWithItsStartersProcedures) {
    std::vector<std::string> failures;
    HeadlessDisplay display;
    RunningProcedures procedures(
        [&](const std::string& name, const std::string& what) { failures.push_back(name + ": " + what); });
    struct LetsGo {
        ~LetsGo() { gate.letGo(); }
    } letsGo;
    procedures.start("STARTEDTESTSTARTER", &display);
    ASSERT_TRUE(gate.waitingAre(2));
    EXPECT_EQ(procedures.running(), 2u);
    gate.letGo();
    procedures.joinAll();
    {
        std::lock_guard lock(gate.mutex);
        EXPECT_TRUE(gate.startedEnded) << "the host went on before the procedure started by another ended";
    }
    EXPECT_EQ(failures, std::vector<std::string>{"STARTEDTESTFAILS: the started one failed"});
}

}  // namespace
