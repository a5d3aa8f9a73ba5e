// The window manager's protocol and event handling, driven through the headless display.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "runtime/windows/window_manager.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

std::vector<std::string> eventLog;  // written by the procedure's thread while the test waits

// ---- request and response -------------------------------------------------------------------------

struct Seen {
    // The -1 values stand until the form's Init has run, so a form that never opened cannot pass
    // for one that did.
    int request = -1;
    int requestAfterInit = -1;
    int responseAfterInit = -1;
};
Seen seenByForm;

// A minimal form: OK completes it and Cancel answers RequestCancelled. Its answer goes back to the
// caller through globalResponse(), the way the list procedure reads it.
void FormProcedure() {
    Window w("Form", {0, 0, 100, 60});
    w.button("?OK", "OK", {});
    w.button("?Cancel", "Cancel", {});
    struct M : WindowManager {
        using WindowManager::WindowManager;
        int Init() override {
            WindowManager::Init();
            // Taken right after the base Init, which has by then moved the global request into
            // Request and reset the globals. The order matters: read any earlier, the globals
            // would still hold the caller's request.
            seenByForm = {Request, globalRequest(), globalResponse()};
            OkControl = window().id("?OK");
            AddItem(window().id("?Cancel"), RequestCancelled);
            return Level::GoOn;
        }
    } m(w);
    globalResponse() = m.Run();
}

int formResponse = -1;

// A list that opens a form from within its own event handling. The test looks at it through
// formResponse, for the form's answer, and through globalResponse(), for the list's own.
void ListProcedure() {
    Window w("List", {0, 0, 200, 100});
    w.button("?Change", "&Change", {});
    w.button("?Close", "Close", {});
    struct M : WindowManager {
        using WindowManager::WindowManager;
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            // Closing a list opened to select means that nothing was chosen, so it answers
            // cancelled; otherwise closing is a normal end. Request is valid here because the base
            // Init has run.
            AddItem(window().id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
            Open();
            return Level::GoOn;
        }
        // Opens the form for a request. The global request is set immediately before the call,
        // since the form picks it up in its Init, and the answer is read as soon as the form
        // returns. A list opened for viewing answers cancelled without starting the form.
        int Run(int, int request) override {
            if (Request == ViewRecord) return RequestCancelled;
            globalRequest() = request;
            FormProcedure();
            return globalResponse();
        }
        using WindowManager::Run;
        int TakeAccepted() override {
            // The call returns only when the form has closed, so the list's event handling waits
            // meanwhile and formResponse is set by the time the list is on top again.
            if (window().field() == window().id("?Change")) formResponse = Run(1, ChangeRecord);
            return WindowManager::TakeAccepted();
        }
    } m(w);
    // The two-argument override would hide the base's Run() by name; the using-declaration in M
    // keeps this call possible.
    globalResponse() = m.Run();
}

TEST(WindowManagerRequest, CloseAnswersByTheRequestTheListWasOpenedWith) {
    // Only SelectRecord turns Close into a cancellation; viewing completes like a plain list.
    const std::pair<int32_t, int> cases[] = {
        {NoRequest, RequestCompleted}, {SelectRecord, RequestCancelled}, {ViewRecord, RequestCompleted}};
    for (auto [request, response] : cases) {
        auto ui = TestDriver::start(ListProcedure, request);
        ui.press("?Close");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(ui.response(), response) << int(request);
    }
}

TEST(WindowManagerRequest, AFormOpenedFromAListRunsOnTheSameThreadWithACleanRequest) {
    seenByForm = {};
    formResponse = -1;
    auto ui = TestDriver::start(ListProcedure, SelectRecord);
    ui.press("?Change");
    EXPECT_EQ(ui.title(), "Form");
    // The list stays open beneath the form, as its handler is still inside Run(1, ChangeRecord).
    EXPECT_EQ(ui.windowTitles(), (std::vector<std::string>{"List", "Form"}));
    // The form sees the request made by the list, ChangeRecord, and not the SelectRecord the list
    // itself was opened with.
    EXPECT_EQ(seenByForm.request, ChangeRecord);
    EXPECT_EQ(seenByForm.requestAfterInit, NoRequest);
    EXPECT_EQ(seenByForm.responseAfterInit, NoResponse);

    ui.press("?OK");
    EXPECT_EQ(ui.title(), "List");
    EXPECT_EQ(formResponse, RequestCompleted);
    // A second form in the same list gets its own answer; the completed one before it does not
    // linger.
    ui.press("?Change").press("?Cancel");
    EXPECT_EQ(formResponse, RequestCancelled);
    ui.closeWindow();
    EXPECT_EQ(ui.response(), RequestCancelled);
}

TEST(WindowManagerRequest, AListOpenedForViewingOpensNoForm) {
    formResponse = -1;
    auto ui = TestDriver::start(ListProcedure, ViewRecord);
    // The early return in Run sets formResponse to cancelled, so the value differs from the -1 set
    // above even though no form appeared.
    ui.press("?Change");
    EXPECT_EQ(ui.title(), "List");
    EXPECT_EQ(formResponse, RequestCancelled);
}

// ---- keys, focus and rejected input ------------------------------------------------------------

bool suppressEnter = false;
// Read once, while RadiosProcedure builds its window, so it must be set before the driver starts.
bool chosenSideDisabled = false;

// The order in which the controls are created is the tab order. With hidden, disabled and skipped
// entries in the middle, the stops that remain are ?Day, ?Amount and ?OK. F2 is alerted on the
// day, Enter on the amount and F7 on the window as a whole.
void KeysProcedure() {
    Date day;
    Dec<7, 2> amount;
    int32_t hidden = 0, disabled = 0, skipped = 0;
    Window w("Keys", {0, 0, 200, 100});
    w.entry("?Day", {10, 10, 50, 10}, day, "@d2").alert(Key::F2);
    w.entry("?Hidden", {}, hidden).hide();
    w.entry("?Disabled", {}, disabled).disable();
    w.entry("?Skipped", {}, skipped).skip();
    w.entry("?Amount", {10, 30, 50, 10}, amount, "@n-10.2").alert(Key::Enter);
    w.button("?OK", "OK", {}).makeDefault();
    struct M : WindowManager {
        using WindowManager::WindowManager;
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            window().alert(Key::F7, 255);
            return Level::GoOn;
        }
        // Builds the log text, such as "pre 113 ?Day". A control of 0 means that the event belongs
        // to the window, giving "pre 118 window".
        static std::string name(const Event& e, const Window& w) {
            std::string code = e.code == Ev::PreAlertKey ? "pre" : e.code == Ev::AlertKey ? "alert" : "event";
            return code + " " + std::to_string(e.key) + (e.control ? " " + w.control(e.control)->equate() : " window");
        }
        // Alerts set on the window arrive here and those set on a control in TakeFieldEvent. Other
        // events go to the base without being logged, so the expected lists stay short.
        int TakeWindowEvent() override {
            const Event& e = window().event();
            if (e.code == Ev::PreAlertKey || e.code == Ev::AlertKey) eventLog.push_back(name(e, window()));
            return WindowManager::TakeWindowEvent();
        }
        int TakeFieldEvent() override {
            const Event& e = window().event();
            if (e.code == Ev::PreAlertKey || e.code == Ev::AlertKey) {
                eventLog.push_back(name(e, window()));
                // Returning DealtWith for the pre-alert cancels the key's own action; the alert
                // event itself still follows.
                if (e.code == Ev::PreAlertKey && e.key == Key::Enter && suppressEnter) return Level::DealtWith;
            }
            return WindowManager::TakeFieldEvent();
        }
        int TakeSelected() override {
            eventLog.push_back("selected " + window().control(window().field())->equate());
            return WindowManager::TakeSelected();
        }
        // Logged before the base handles the refusal, so the line stands ahead of the "selected"
        // that follows when the focus returns to the field.
        int TakeRejected() override {
            eventLog.push_back("rejected " + window().control(window().field())->equate());
            return WindowManager::TakeRejected();
        }
        int TakeCompleted() override {
            eventLog.push_back("completed");
            return WindowManager::TakeCompleted();
        }
        int TakeAccepted() override {  // a blank day typed is asked for again
            const Event& e = window().event();
            // Not every accepted event carries typed text, so the input is checked for presence
            // before it is looked into. The selection made here wins over the key with which the
            // user left the field.
            if (e.control == window().id("?Day") && e.input && e.input->empty()) window().select("?Day");
            return WindowManager::TakeAccepted();
        }
    } m(w);
    // Set from outside instead of in Init, but still before Run, so the window knows its OK button
    // from the start.
    m.OkControl = w.id("?OK");
    globalResponse() = m.Run();
}

class WindowKeys : public ::testing::Test {
protected:
    // The log and the flags are shared by all tests of this fixture and by the procedures'
    // threads, so each test starts them afresh before it starts a driver.
    void SetUp() override {
        eventLog.clear();
        suppressEnter = false;
        chosenSideDisabled = false;
    }
};

TEST_F(WindowKeys, AlertedKeysComeAsPreAlertThenAlertOnTheControlOrTheWindow) {
    auto ui = TestDriver::start(KeysProcedure);
    EXPECT_EQ(ui.focusedEquate(), "?Day");
    // Drops what opening the window logged, so that the comparison covers the keys alone.
    eventLog.clear();
    ui.key(Key::F2).key(Key::F7).key(Key::F3);  // F3 is alerted nowhere: nobody hears of it
    // Each key gives its whole pair before the next begins. 113 and 118 are the codes of F2 and
    // F7.
    EXPECT_EQ(eventLog,
              (std::vector<std::string>{"pre 113 ?Day", "alert 113 ?Day", "pre 118 window", "alert 118 window"}));
}

TEST_F(WindowKeys, APreAlertDealtWithSuppressesTheKeysOwnAction) {
    // Each round needs a driver of its own, because Enter finishes the window when it is not
    // suppressed.
    for (bool suppress : {true, false}) {
        suppressEnter = suppress;
        auto ui = TestDriver::start(KeysProcedure);
        ui.focus("?Amount");
        eventLog.clear();
        ui.key(Key::Enter);  // Enter's own action presses the default button
        EXPECT_EQ(ui.finished(), !suppress);
        std::vector<std::string> expected{"pre 13 ?Amount", "alert 13 ?Amount"};
        // The completion comes after both alert events: the key acts on its own only once the
        // procedure has had its say.
        if (!suppress) expected.push_back("completed");
        EXPECT_EQ(eventLog, expected);
    }
}

TEST_F(WindowKeys, TabPassesOverHiddenDisabledAndSkippedControls) {
    auto ui = TestDriver::start(KeysProcedure);
    eventLog.clear();
    ui.key(Key::Tab);
    EXPECT_EQ(ui.focusedEquate(), "?Amount");
    // The two tabs go from ?Amount to ?OK and from there round to ?Day; Shift+Tab then takes the
    // same way back.
    ui.key(Key::Tab).key(Key::Tab);
    EXPECT_EQ(ui.focusedEquate(), "?Day");  // round the window
    ui.key(Key::ShiftTab);
    EXPECT_EQ(ui.focusedEquate(), "?OK");
    // Each stop is logged once and the three passed over do not appear, so they were not selected
    // even briefly.
    EXPECT_EQ(eventLog,
              (std::vector<std::string>{"selected ?Amount", "selected ?OK", "selected ?Day", "selected ?OK"}));
}

TEST_F(WindowKeys, TextThePictureRefusesIsRejectedAndTheFieldKeepsItsValue) {
    auto ui = TestDriver::start(KeysProcedure);
    // An accepted value comes first: it is put back in the field's picture, and gives the refusal
    // something to leave untouched.
    ui.type("?Amount", "12.5");
    EXPECT_EQ(ui.text("?Amount"), "12.50");
    eventLog.clear();
    ui.type("?Amount", "twelve");
    EXPECT_EQ(ui.message().title, "Invalid Entry");
    ui.answer(1);
    // Checked after the message is answered, since the field is selected again for correction.
    EXPECT_EQ(eventLog, (std::vector<std::string>{"rejected ?Amount", "selected ?Amount"}));
    EXPECT_EQ(ui.text("?Amount"), "twelve");  // shown as typed until corrected; the value stays 12.50
    EXPECT_EQ(ui.display().beeps(), 1);
    EXPECT_EQ(ui.focusedEquate(), "?Amount");
}

// What the web display sends when a user types into a field and leaves it with a key.
Event typedAndLeft(const Window& w, std::string_view equate, std::string text, int key) {
    // Text and key travel in one event, so the window has to settle the text before it lets the
    // key act. Calling type() and then key() on the driver would send them apart and not test
    // that.
    Event e;
    e.code = Ev::Accepted;
    e.control = w[equate].id();
    e.input = std::move(text);
    e.key = key;
    return e;
}

TEST_F(WindowKeys, TextLeftWithAKeyTakesTheKeyUnlessRefusedOrTheProcedureKeepsTheFocus) {
    auto ui = TestDriver::start(KeysProcedure);
    ui.focus("?Amount");
    // The refusal uses up the event: after the message the Tab is not carried out and the focus
    // stays put.
    ui.post(typedAndLeft(ui.window(), "?Amount", "twelve", Key::Tab));  // refused by the picture
    ui.answer(1);
    EXPECT_EQ(ui.focusedEquate(), "?Amount");
    // The same key with acceptable text moves on as usual, from ?Amount to ?OK.
    ui.post(typedAndLeft(ui.window(), "?Amount", "12", Key::Tab));
    EXPECT_EQ(ui.focusedEquate(), "?OK");
    // An empty day is acceptable to the picture, so it is the handler's select() and not a refusal
    // that holds the focus here.
    ui.post(typedAndLeft(ui.window(), "?Day", "", Key::Tab));  // the procedure selects the day again
    EXPECT_EQ(ui.focusedEquate(), "?Day");
    ui.post(typedAndLeft(ui.window(), "?Day", "3/5/2024", Key::ShiftTab));
    EXPECT_EQ(ui.focusedEquate(), "?OK");  // back round the window
    EXPECT_FALSE(ui.finished());
    // The focus is on ?OK at this moment; the event names its own control, and its Enter is
    // handled for ?Amount. With suppressEnter off it completes the window.
    ui.post(typedAndLeft(ui.window(), "?Amount", "7", Key::Enter));  // Enter presses the default button
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
}

// Each act fails in the test with a logic_error instead of doing nothing, so a mistyped equate or
// an unreachable control cannot let a test pass by accident.
TEST_F(WindowKeys, AUserCannotReachHiddenOrDisabledControls) {
    auto ui = TestDriver::start(KeysProcedure);
    EXPECT_THROW(ui.type("?Hidden", "1"), std::logic_error);
    EXPECT_THROW(ui.type("?Disabled", "1"), std::logic_error);
    EXPECT_THROW(ui.press("?Nothing"), std::logic_error);
    EXPECT_THROW(ui.answer("&OK"), std::logic_error);  // no message shows
}

// ---- radios: one tab stop per option -------------------------------------------------------------

// A name, a side chosen on the right (one side disabled, the chosen one too where
// chosenSideDisabled says), a size not yet chosen, and OK.
void RadiosProcedure() {
    Str<20> name;
    // The initial values decide what is chosen at the start: "R" equals the value of ?Side:Right,
    // while the blank size matches no radio.
    Str<1> side("R"), size;
    Window w("Radios", {0, 0, 200, 100});
    w.entry("?Name", {10, 10, 80, 10}, name);
    // The reference ties the radios below to this option. They share the one bound value, and each
    // stands for the text given as its last argument.
    Control& sides = w.option("?Side", "Side", {10, 24, 180, 14}, side);
    w.radio(sides, "?Side:Left", "Left", {14, 26, 30, 10}, "L");
    w.radio(sides, "?Side:Middle", "Middle", {50, 26, 30, 10}, "M");
    w.radio(sides, "?Side:Off", "Off", {86, 26, 30, 10}, "O").disable();
    w.radio(sides, "?Side:Right", "Right", {122, 26, 30, 10}, "R").disable(chosenSideDisabled);
    Control& sizes = w.option("?Size", "Size", {10, 42, 180, 14}, size);
    w.radio(sizes, "?Size:Small", "Small", {14, 44, 30, 10}, "S");
    w.radio(sizes, "?Size:Large", "Large", {50, 44, 30, 10}, "L");
    w.button("?OK", "OK", {10, 60, 40, 14});
    struct M : WindowManager {
        using WindowManager::WindowManager;
        int TakeSelected() override {
            eventLog.push_back("selected " + window().control(window().field())->equate());
            return WindowManager::TakeSelected();
        }
        int TakeAccepted() override {
            // An acceptance is logged under the option, "?Side", while a selection is logged under
            // the radio that took the focus.
            eventLog.push_back("accepted " + window().control(window().field())->equate());
            return WindowManager::TakeAccepted();
        }
    } m(w);
    globalResponse() = m.Run();
}

// An option without a choice has a null radio, given here as "none" so that it can be compared as
// text.
std::string chosenOf(const TestDriver& ui, std::string_view option) {
    const Control* radio = ui.control(option).chosenRadio();
    return radio ? radio->equate() : "none";
}

// Tab and Shift+Tab stop once on an option, on its chosen radio (on its first when none is chosen)
// and choose nothing; the next Tab leaves it. The arrow keys move from radio to radio of the option,
// round its ends and past a disabled one, choosing each as a click would.
TEST_F(WindowKeys, AnOptionIsOneTabStopAndTheArrowsChooseAmongItsRadios) {
    // One key and the state expected after it. The rows build on each other: each starts from the
    // focus and the choices the row before left behind.
    struct Step {
        int key;
        const char* focus;
        const char* side;
        const char* size;
        std::vector<std::string> heard;
    };
    // Among the sides, Down from Right goes round to Left, and the second Right steps from Middle
    // over the disabled Off to Right; Left and Up do the same backwards. Tab rows log a selection
    // alone, arrow rows an acceptance too. Once Large is chosen, Shift+Tab from ?OK stops on Large
    // and no longer on Small.
    const Step steps[] = {
        {Key::Tab, "?Side:Right", "?Side:Right", "none", {"selected ?Side:Right"}},
        {Key::Tab, "?Size:Small", "?Side:Right", "none", {"selected ?Size:Small"}},
        {Key::Tab, "?OK", "?Side:Right", "none", {"selected ?OK"}},
        {Key::ShiftTab, "?Size:Small", "?Side:Right", "none", {"selected ?Size:Small"}},
        {Key::ShiftTab, "?Side:Right", "?Side:Right", "none", {"selected ?Side:Right"}},
        {Key::ShiftTab, "?Name", "?Side:Right", "none", {"selected ?Name"}},
        {Key::Tab, "?Side:Right", "?Side:Right", "none", {"selected ?Side:Right"}},
        {Key::Down, "?Side:Left", "?Side:Left", "none", {"selected ?Side:Left", "accepted ?Side"}},
        {Key::Right, "?Side:Middle", "?Side:Middle", "none", {"selected ?Side:Middle", "accepted ?Side"}},
        {Key::Right, "?Side:Right", "?Side:Right", "none", {"selected ?Side:Right", "accepted ?Side"}},
        {Key::Left, "?Side:Middle", "?Side:Middle", "none", {"selected ?Side:Middle", "accepted ?Side"}},
        {Key::Up, "?Side:Left", "?Side:Left", "none", {"selected ?Side:Left", "accepted ?Side"}},
        {Key::Up, "?Side:Right", "?Side:Right", "none", {"selected ?Side:Right", "accepted ?Side"}},
        {Key::Left, "?Side:Middle", "?Side:Middle", "none", {"selected ?Side:Middle", "accepted ?Side"}},
        {Key::Tab, "?Size:Small", "?Side:Middle", "none", {"selected ?Size:Small"}},
        {Key::Down, "?Size:Large", "?Side:Middle", "?Size:Large", {"selected ?Size:Large", "accepted ?Size"}},
        {Key::Tab, "?OK", "?Side:Middle", "?Size:Large", {"selected ?OK"}},
        {Key::ShiftTab, "?Size:Large", "?Side:Middle", "?Size:Large", {"selected ?Size:Large"}},
        {Key::ShiftTab, "?Side:Middle", "?Side:Middle", "?Size:Large", {"selected ?Side:Middle"}},
    };
    auto ui = TestDriver::start(RadiosProcedure);
    // An ASSERT, because every row counts from this starting point.
    ASSERT_EQ(ui.focusedEquate(), "?Name");
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        eventLog.clear();
        ui.key(step.key);
        EXPECT_EQ(ui.focusedEquate(), step.focus);
        EXPECT_EQ(chosenOf(ui, "?Side"), step.side);
        EXPECT_EQ(chosenOf(ui, "?Size"), step.size);
        EXPECT_EQ(eventLog, step.heard);
    }
}

// A click-like focus still reaches any radio directly; a chosen radio that cannot take the focus
// leaves the option's stop on its first radio that can.
TEST_F(WindowKeys, AnyRadioTakesTheFocusDirectlyAndAChosenDisabledRadioIsPassedOver) {
    // The flag is set before each start and a fresh window is built, so the two rounds differ only
    // in whether ?Side:Right can take the focus.
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "the chosen radio disabled" : "the chosen radio enabled");
        chosenSideDisabled = disabled;
        auto ui = TestDriver::start(RadiosProcedure);
        ui.focus("?Side:Middle");
        EXPECT_EQ(ui.focusedEquate(), "?Side:Middle");
        EXPECT_EQ(chosenOf(ui, "?Side"), "?Side:Right");
        // Tab leaves the option and Shift+Tab comes back to it, which shows where its stop is now,
        // regardless of the radio focused before.
        ui.key(Key::Tab).key(Key::ShiftTab);
        // With Right disabled the stop falls on Left, the first radio that can take the focus. The
        // choice itself stays on Right in both rounds, since moving the focus chooses nothing.
        EXPECT_EQ(ui.focusedEquate(), disabled ? "?Side:Left" : "?Side:Right");
        EXPECT_EQ(chosenOf(ui, "?Side"), "?Side:Right");
    }
}

// ---- timers ----------------------------------------------------------------------------------------

int ticks = 0;

// Answers completed on the timer event numbered ticksToRun. A negative number is not reached by a
// count going up from 0, which gives a window that keeps running.
void ProcessProcedure(int ticksToRun) {
    Window w("Processing", {0, 0, 100, 40});
    w.progress("?Progress", {});
    struct M : WindowManager {
        M(Window& w, int n) : WindowManager(w), n(n) {}
        int n;
        int Init() override {
            WindowManager::Init();
            window().setTimer(10);
            // The count is global so that the test can read it afterwards; it is reset here for
            // each run.
            ticks = 0;
            return Level::GoOn;
        }
        int TakeWindowEvent() override {
            // The count goes up on timer events alone, because the comparison on the right is
            // evaluated only when the left side holds.
            if (window().eventCode() == Ev::Timer && ++ticks == n) SetResponse(RequestCompleted);
            // The divisor falls back to 1 for zero or negative counts, which avoids a division by
            // zero. Whole-number division rounds down: 2 of 3 ticks give 200 / 3 = 66.
            window()["?Progress"].setProgress(ticks * 100 / (n > 0 ? n : 1));
            return WindowManager::TakeWindowEvent();
        }
    } m(w, ticksToRun);
    globalResponse() = m.Run();
}

TEST(WindowTimers, AProcessWindowRunsThroughWhileItsTimerIsSet) {
    // With the default options the timer events are delivered without any act by the test, so the
    // window has already finished when start() returns.
    auto ui = TestDriver::start([] { ProcessProcedure(25); });
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ticks, 25);
    EXPECT_EQ(ui.response(), RequestCompleted);
}

TEST(WindowTimers, WithTimersHeldTheTestFiresThemOneByOne) {
    TestDriver::Options options;
    options.runTimers = false;
    auto ui = TestDriver::start([] { ProcessProcedure(3); }, options);
    // Two of three ticks leave the window open at 66 percent; the single tick after that reaches
    // the count and ends it.
    ui.tick(2);
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.control("?Progress").progress(), 66);
    ui.tick();
    EXPECT_TRUE(ui.finished());
}

TEST(WindowTimers, AWindowThatNeverSettlesFailsWithinTheTimeOutAndIsEnded) {
    TestDriver::Options options;
    // The timer keeps this window busy for good, so start() itself is what throws, after 200
    // milliseconds.
    options.timeout = std::chrono::milliseconds(200);
    EXPECT_THROW(TestDriver::start([] { ProcessProcedure(-1); }, options), DisplayTimeout);
}

// ---- failures of the procedure -----------------------------------------------------------------------

// A procedure that the driver calls stuck after a short time; what it then does takes several
// such times, as a busy machine may make it.
constexpr std::chrono::milliseconds shortTimeout(50);

TestDriver startStuckAfterAShortTime(std::function<void()> procedure) {
    TestDriver::Options options;
    options.timeout = shortTimeout;
    return TestDriver::start(std::move(procedure), options);
}

// Four times 50 milliseconds is 200, well past the time-out of the driver.
void takeAsLongAsABusyMachineMay() { std::this_thread::sleep_for(4 * shortTimeout); }

// A loaded machine may take long to unwind a procedure that heard the session end (code and tables
// nothing touched before); the driver waits for that end and calls nothing a problem.
TEST(WindowFailures, AProcedureEndingSlowlyAfterItsDriverIsDoneIsWaitedFor) {
    // Declared outside the block because the procedure writes to it while the driver is being
    // destroyed.
    bool ended = false;
    {
        auto ui = startStuckAfterAShortTime([&ended] {
            // Created before the form runs, so its destructor is part of leaving the procedure,
            // and the flag is set only after the long sleep.
            struct SlowEnd {
                bool& ended;
                ~SlowEnd() {
                    takeAsLongAsABusyMachineMay();
                    ended = true;
                }
            } slowEnd{ended};
            FormProcedure();
        });
        ASSERT_FALSE(ui.finished());
    }  // the driver ends the form that waits for the user
    // True only if the driver's destructor waited for the procedure to end; otherwise this line
    // would be reached during the sleep.
    EXPECT_TRUE(ended);
}

// A loaded machine may leave a procedure that is past the time-out without the processor for
// longer still: once it comes to a wait it hears the end; nothing calls it a problem meanwhile.
TEST(WindowFailures, AProcedureGivenNoProcessorAfterATimeOutIsWaitedForUntilItComesToAWait) {
    bool cameBack = false;
    {
        auto ui = startStuckAfterAShortTime([&cameBack] {
            Window w("Slow", {0, 0, 100, 40});
            w.button("?Slow", "Slow", {});
            struct M : WindowManager {
                M(Window& w, bool& cameBack) : WindowManager(w), cameBack(cameBack) {}
                bool& cameBack;
                int TakeAccepted() override {
                    // Sleeping inside the handler keeps the procedure from coming back to its
                    // event loop, so press() gives up after 50 milliseconds while the handler
                    // still has most of its 200 ahead.
                    takeAsLongAsABusyMachineMay();  // without the processor
                    cameBack = true;
                    return WindowManager::TakeAccepted();
                }
            } m(w, cameBack);
            m.Run();
        });
        // The act reports the time-out, but the procedure is still running. The driver's
        // destructor, at the end of the block, has to wait for it.
        EXPECT_THROW(ui.press("?Slow"), DisplayTimeout);
    }  // the driver ends the procedure, still without the processor
    EXPECT_TRUE(cameBack);
}

// The exception is raised on the procedure's thread and must reach the test with its type intact.
// The start passes without trouble, since nothing is thrown until the button is pressed.
TEST(WindowFailures, AnExceptionThatEndsTheProcedureIsThrownByTheAct) {
    auto ui = TestDriver::start([] {
        Window w("Boom");
        w.button("?Boom", "Boom", {});
        struct M : WindowManager {
            using WindowManager::WindowManager;
            int TakeAccepted() override { throw std::runtime_error("boom"); }
        } m(w);
        m.Run();
    });
    EXPECT_THROW(ui.press("?Boom"), std::runtime_error);
    // The exception ended the procedure, so the driver counts it as finished and has no window
    // left to wait for.
    EXPECT_TRUE(ui.finished());
}

}  // namespace
