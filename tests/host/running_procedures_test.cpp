/*
 * Runs procedures by name on threads of their own and checks how they start, fail, get joined and
 * are refused. The procedures are registered at file scope and reach the tests through shared
 * globals: a run counter, the display last seen and a gate. These outlive a single test, so a test
 * that relies on the counter or the gate resets it before its first start. Failures come back
 * through the callback given at construction.
 */
#include "suite/services/running_procedures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "host/installation/menu_entry_start.h"
#include "host/installation/sign_in_failures.h"
#include "runtime/windows/headless_display.h"

namespace {

std::atomic<int> runs{0};
std::atomic<qrv::Display*> displaySeen{nullptr};

// The display is stored before the count rises, so whoever sees the new count also sees that
// display.
const qrv::ProcedureRegistrar counts("HOSTRUNTESTCOUNT", [] {
    displaySeen = qrv::Display::currentOrNull();
    ++runs;
});
const qrv::ProcedureRegistrar fails("HOSTRUNTESTFAIL", [] { throw std::runtime_error("period is locked"); });

TEST(RunningProcedures, EachRunsOnItsDisplayAndAllAreJoinedWithFailuresReported) {
    std::vector<std::string> failures;
    qrv::HeadlessDisplay display;
    {
        qrv::RunningProcedures procedures(
            [&](const std::string& name, const std::string& what) { failures.push_back(name + ": " + what); });
        runs = 0;
        // Started in mixed case but expected in capitals in the failure below: the lookup ignores
        // case.
        procedures.start("hostRunTestFail", &display);
        procedures.start("HOSTRUNTESTCOUNT", &display);
        procedures.start("HOSTRUNTESTCOUNT", &display);
        // An unknown name throws to the caller and never reaches the callback, so the failure list
        // below holds one entry.
        EXPECT_THROW(procedures.start("HOSTRUNTESTNONE", &display), qrv::UnknownProcedure);
        // The vector has no lock of its own; joining first makes it readable here. Of the four
        // starts only the two counting ones raise the counter.
        procedures.joinAll();
        EXPECT_EQ(runs.load(), 2);
        EXPECT_EQ(displaySeen.load(), &display);
        EXPECT_EQ(failures, std::vector<std::string>{"HOSTRUNTESTFAIL: period is locked"});
        procedures.start("HOSTRUNTESTCOUNT", nullptr);
    }  // joined when the host lets go of them
    EXPECT_EQ(runs.load(), 3);
}

TEST(RunningProcedures, AStartTheUserDeclinedCallsNothingAndReportsNothing) {
    std::vector<std::string> failures;
    qrv::HeadlessDisplay display;
    qrv::RunningProcedures procedures(
        [&](const std::string& name, const std::string& what) { failures.push_back(name + ": " + what); });
    runs = 0;
    // The third argument runs ahead of the procedure, and throwing StartDeclined from it ends the
    // start silently.
    procedures.start("HOSTRUNTESTCOUNT", &display, [] { throw qrv::StartDeclined(); });
    procedures.joinAll();
    EXPECT_EQ(runs.load(), 0);
    EXPECT_TRUE(failures.empty());
}

// What the sign-in kept to tell is shown on the display of the session's first procedure, before the
// procedure runs, and only there.
TEST(RunningProcedures, TheFirstProcedureShowsWhatTheSignInKeptToTell) {
    qrv::tellAtTheFirstWindow(qrv::Result::failed("the test refuses this write", "Saving UserFile"));
    qrv::HeadlessDisplay display;
    qrv::RunningProcedures procedures;
    runs = 0;
    qrv::startFromMenu(procedures, "HOSTRUNTESTCOUNT", &display);
    // The box holds the procedure back: the counter stays 0 until the answer, then reaches 1.
    ASSERT_EQ(display.settle(), qrv::HeadlessDisplay::State::Dialog);
    EXPECT_EQ(display.dialog()->message.text, "the test refuses this write Saving UserFile");
    EXPECT_EQ(runs.load(), 0);
    qrv::HeadlessDisplay::Answer ok;
    ok.choice = 1;
    display.answer(ok);
    procedures.joinAll();
    EXPECT_EQ(runs.load(), 1);
    qrv::HeadlessDisplay next;
    qrv::startFromMenu(procedures, "HOSTRUNTESTCOUNT", &next);
    procedures.joinAll();
    EXPECT_TRUE(next.messages().empty()) << "told twice";
}

}  // namespace

namespace {

// A procedure that runs until the test opens the gate.
struct Gate {
    // Guards both fields below; the condition variable signals a new waiter as well as the
    // opening.
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    int waiting = 0;
};
Gate gate;

const qrv::ProcedureRegistrar waits("HOSTRUNTESTWAIT", [] {
    std::unique_lock lock(gate.mutex);
    ++gate.waiting;
    gate.opened.notify_all();
    // The predicate lets a procedure that arrives after the opening pass straight through.
    gate.opened.wait(lock, [] { return gate.open; });
});

// A procedure's thread is joined when it ends, not when the host ends: what it failed with is
// reported at once.
TEST(RunningProcedures, AProceduresThreadIsJoinedAsSoonAsItEnds) {
    std::mutex mutex;
    std::condition_variable reported;
    std::vector<std::string> failures;
    qrv::HeadlessDisplay display;
    qrv::RunningProcedures procedures([&](const std::string& name, const std::string& what) {
        std::lock_guard lock(mutex);
        failures.push_back(name + ": " + what);
        reported.notify_all();
    });
    for (int i = 0; i < 3; ++i) procedures.start("HOSTRUNTESTFAIL", &display);
    // Declared after the procedures, so it is released before their destructor joins threads whose
    // callback takes the same mutex.
    std::unique_lock lock(mutex);
    EXPECT_TRUE(reported.wait_for(lock, std::chrono::seconds(60), [&] { return failures.size() == 3; }))
        << failures.size() << " of 3 failures were reported before the host ended";
    EXPECT_EQ(procedures.running(), 0u);
}

TEST(RunningProcedures, ASessionRunsAtMostItsShareOfProceduresAndIsToldWhy) {
    qrv::HeadlessDisplay display;
    qrv::RunningProcedures procedures;
    {
        std::lock_guard lock(gate.mutex);
        gate.open = false;
        gate.waiting = 0;
    }
    // The closed gate keeps every one of these running, so the next start is the one past the
    // bound.
    for (size_t i = 0; i < qrv::RunningProcedures::kMostRunning; ++i) procedures.start("HOSTRUNTESTWAIT", &display);
    try {
        procedures.start("HOSTRUNTESTCOUNT", &display);
        ADD_FAILURE() << "a start past the bound was not refused";
    } catch (const qrv::TooManyProcedures& e) {
        EXPECT_EQ(std::string(e.what()),
                  "32 windows are running at once, as many as a session may: close one before "
                  "opening another.");
    }
    EXPECT_EQ(procedures.running(), qrv::RunningProcedures::kMostRunning);
    {
        std::lock_guard lock(gate.mutex);
        gate.open = true;
    }
    gate.opened.notify_all();
    // The waiting procedures must have ended before another start fits under the bound.
    EXPECT_TRUE(procedures.waitUntilAllEnded(std::chrono::seconds(60)));
    EXPECT_NO_THROW(procedures.start("HOSTRUNTESTCOUNT", &display));
    procedures.joinAll();
}

}  // namespace
