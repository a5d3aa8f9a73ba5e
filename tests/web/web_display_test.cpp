// The web display as the browser uses it: a window procedure runs on its own thread with the web
// display; the test reads the state the browser would draw and posts the acts a browser posts.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <latch>
#include <thread>

#include "runtime/windows/headless_display.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window_manager.h"
#include "host/web/web_display.h"
#include "runtime/files/installation_folder.h"
#include "suite/services/session_globals.h"
#include "support/scratch_folder.h"
#include "tests/web/display_state_wait.h"

namespace {

using namespace qrv;
using nlohmann::json;
using namespace std::chrono_literals;

struct Seen {
    std::string name;
    int greetings = 0;
    int headers = 0;
    int alerts = 0;
    std::vector<std::string> rowsChosen;  // "row column" of each new selection of the list, "by mouse" after a click
    std::optional<std::string> file;
    std::string startAt;  // the name the file dialog of ?Open starts from
    std::string written;  // a file the procedure writes for its user (?Save)
    bool resizable = false;  // the window may be resized (set before it opens)
    std::vector<int> heights;  // the heights the procedure heard of
    std::promise<void> workMayEnd;  // ?Work keeps the procedure at work until this is set
    std::vector<std::string> heard;  // the selections and accepts the procedure took, in order ("Selected ?Name")
};

// A window the greeter opens on its own thread, over itself.
void showDetails() {
    Window w("Details", {0, 0, 120, 60});
    w.button("?Close", "Close", {8, 40, 45, 14});
    struct Manager : WindowManager {
        using WindowManager::WindowManager;
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            AddItem(window().id("?Close"), RequestCompleted);
            Open();
            return Level::GoOn;
        }
    } manager(w);
    manager.Run();
}

void Greeter(Seen& seen) {
    Str<20> name;
    Str<20> secret = std::string("hunter2");
    Dec<9, 2> amount;
    TextListModel rows;
    rows.add({"Ada", "Fixer"}, {CellStyle{.icon = 1}});
    rows.add({"Brook", "Mason"});
    Window w("Greeter", {0, 0, 200, 150});
    w.entry("?Name", {50, 8, 100, 10}, name, "@s20").capitalise();
    w.list("?List", {8, 24, 180, 80}).columns({{"Name", 80}, {"Trade", 80}}).rows(&rows);
    w.button("?Greet", "&Greet", {8, 130, 45, 14});
    w.button("?Open", "&Open", {60, 130, 45, 14});
    w.button("?Hidden", "Hidden", {110, 130, 45, 14}).hide();
    w.button("?Close", "Close", {150, 130, 45, 14});
    w.entry("?Secret", {8, 110, 60, 10}, secret).password();
    w.entry("?Amount", {80, 110, 60, 10}, amount, "@n-12.2");
    w.button("?Send", "", {150, 110, 16, 14}).icon("sendto.ico").tip("Send List Contents To...");
    w.button("?Details", "&Details", {8, 94, 45, 14});
    w.button("?Save", "&Save", {60, 94, 45, 14});
    w.button("?Work", "&Work", {110, 94, 45, 14});
    w["?List"].icons({"~fullg.ico"});

    struct Manager : WindowManager {
        Manager(Window& w, Seen& seen, Str<20>& name) : WindowManager(w), seen(seen), name(name) {}
        Seen& seen;
        Str<20>& name;
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            FirstField = window().id("?Name");
            if (seen.resizable) window().setResizable({200, 150, 200, 400});
            AddItem(window().id("?Close"), RequestCancelled);
            Open();
            window().alert(Key::F2);
            return Level::GoOn;
        }
        int TakeAccepted() override {
            Window& w = window();
            if (w.field() == w.id("?Greet") &&
                message("Hello, " + name.str() + ".", "Greeting", Icon::Question, "&Yes|&No") == 1)
                ++seen.greetings;
            if (w.field() == w.id("?Details")) showDetails();
            if (w.field() == w.id("?Work")) seen.workMayEnd.get_future().wait();
            if (w.field() == w.id("?Save")) {
                std::ofstream(seen.written) << "%PDF-1.4";
                offerFileToUser(seen.written, true);
            }
            if (w.field() == w.id("?Open")) {
                FileDialog d;
                d.title = "Open";
                d.filter = "Text|*.TXT";
                d.value = seen.startAt;
                seen.file = askFile(d);
            }
            return WindowManager::TakeAccepted();
        }
        int TakeFieldEvent() override {
            if (window().eventCode() == Ev::HeaderPressed) ++seen.headers;
            if (const int code = window().eventCode(); code == Ev::Selected || code == Ev::Accepted)
                seen.heard.push_back((code == Ev::Selected ? "Selected " : "Accepted ") +
                                     window().control(window().field())->equate());
            if (const Event& e = window().event(); e.code == Ev::NewSelection)
                seen.rowsChosen.push_back(std::to_string(e.row) + " " + std::to_string(e.column) +
                                          (e.key == Key::MouseLeft ? " by mouse" : ""));
            return WindowManager::TakeFieldEvent();
        }
        int TakeWindowEvent() override {
            if (window().eventCode() == Ev::AlertKey && window().keyCode() == Key::F2) ++seen.alerts;
            if (window().eventCode() == Ev::Sized) seen.heights.push_back(window().event().height);
            return WindowManager::TakeWindowEvent();
        }
    } manager(w, seen, name);
    manager.Run();
    seen.name = name.str();
}

class WebDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"companies/DEMO", "bank"}) {
            std::filesystem::create_directories(home.path() / folder);
            std::ofstream(home.path() / folder / "notes.txt") << "x";
        }
        display = makeDisplay();
        // As the host starts a procedure: the display knows it is at work before anyone looks.
        std::latch begun(1);
        thread = std::thread([this, &begun] {
            DisplayScope scope(display.get());
            display->procedureStarted(std::this_thread::get_id());
            begun.count_down();
            try {
                Greeter(seen);
            } catch (const SessionAborted&) {}
            display->procedureEnded();
        });
        begun.wait();
    }
    virtual std::unique_ptr<WebDisplay> makeDisplay() { return std::make_unique<WebDisplay>(home.path()); }
    void TearDown() override {
        display->shutdown(5s);
        thread.join();
    }

    // Waits (as the browser's long poll does) until the state satisfies `ok`; the limit is for a
    // display that never gets there, not for a slow machine.
    template <class F>
    json waitFor(F ok) {
        return test::waitForState(*display, ok);
    }
    static const json* control(const json& window, const std::string& equate) {
        for (const json& c : window["controls"])
            if (c["equate"] == equate) return &c;
        return nullptr;
    }
    json window(const std::string& title) {
        json s = waitFor([&](const json& s) { return !s["windows"].empty() && s["windows"][0]["title"] == title; });
        return s["windows"][0];
    }
    std::optional<std::string> act(json a) {
        a["window"] = window("Greeter")["id"];
        return display->act(a);
    }
    int id(const std::string& equate) { return (*control(window("Greeter"), equate))["id"].get<int>(); }
    json dialog() {
        return waitFor([](const json& s) { return !s["dialogs"].empty(); })["dialogs"][0];
    }

    test::ScratchFolder home;
    std::unique_ptr<WebDisplay> display;
    std::thread thread;
    Seen seen;
};

TEST_F(WebDisplayTest, TheSnapshotShowsTheWindowItsControlsAndTheListRows) {
    json w = window("Greeter");
    EXPECT_EQ(w["at"]["w"], 200);
    const json* list = control(w, "?List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ((*list)["kind"], "list");
    EXPECT_EQ((*list)["rowCount"], 2);
    EXPECT_EQ((*list)["rows"][1], json({"Brook", "Mason"}));
    EXPECT_EQ((*list)["columns"][0]["header"], "Name");
    EXPECT_FALSE((*control(w, "?Hidden"))["visible"].get<bool>());
    json focus = waitFor([&](const json& s) { return s["windows"][0]["focus"] == id("?Name"); });
    EXPECT_EQ(focus["windows"][0]["focus"], id("?Name"));
}

TEST_F(WebDisplayTest, TheSnapshotTellsHowToDrawEachControl) {
    json w = window("Greeter");
    EXPECT_EQ((*control(w, "?Name"))["maxChars"], 20);
    EXPECT_FALSE((*control(w, "?Name"))["numeric"].get<bool>());
    EXPECT_EQ((*control(w, "?Amount"))["maxChars"], 12);
    EXPECT_TRUE((*control(w, "?Amount"))["numeric"].get<bool>());  // drawn aligned right
    EXPECT_TRUE((*control(w, "?Secret"))["password"].get<bool>());
    EXPECT_EQ((*control(w, "?Secret"))["text"], "");  // what was typed stays in the host
    EXPECT_EQ((*control(w, "?Send"))["icon"], "sendto.ico");
    EXPECT_TRUE((*control(w, "?Hidden"))["hidden"].get<bool>());  // hidden by the procedure: takes no room
    EXPECT_FALSE((*control(w, "?Greet"))["hidden"].get<bool>());
    const json& list = *control(w, "?List");
    EXPECT_EQ(list["icons"], json({"~fullg.ico"}));
    EXPECT_EQ(list["cellStyles"][0][0]["icon"], 1);
    EXPECT_TRUE(list["cellStyles"][1][0].is_null());
}

TEST_F(WebDisplayTest, TheTopBarFollowsTheCurrentPeriod) {
    CURRENTFPLABEL.set(Str<5>("MAR26"));
    EXPECT_EQ(display->state()["top"]["period"], "MAR26");
    CURRENTFPLABEL.set(Str<5>("APR26"));
    EXPECT_EQ(display->state()["top"]["period"], "APR26");
    CURRENTFPLABEL.set(Str<5>(""));
}

TEST_F(WebDisplayTest, TextLeftWithTabMovesTheFocusOnOnceTheProcedureHasIt) {
    json before = window("Greeter");
    EXPECT_EQ(act({{"type", "type"}, {"control", id("?Name")}, {"text", "ada"}, {"key", Key::F2}}),
              "Text is left with Tab, Shift+Tab or Enter.");
    ASSERT_EQ(act({{"type", "type"}, {"control", id("?Name")}, {"text", "ada"}, {"key", Key::Tab}}), std::nullopt);
    json after = waitFor([&](const json& s) { return s["windows"][0]["focus"] == id("?List"); });
    EXPECT_EQ((*control(after["windows"][0], "?Name"))["text"], "Ada");
}

// What the procedure heard from the first time it took `first` on.
std::vector<std::string> heardFrom(const std::vector<std::string>& heard, const std::string& first) {
    return {std::find(heard.begin(), heard.end(), first), heard.end()};
}

// A browser does not wait for the procedure: texts typed and left with Tab while it is still at
// work on a button reach it in the order they were typed, each Tab moving on from its own text's
// field, even where the focus the browser last saw is no longer the window's.
TEST_F(WebDisplayTest, TextsAndTabsActedWhileTheProcedureIsBusyTakeEffectInOrder) {
    waitFor([&](const json& s) { return !s["windows"].empty() && !s["busy"].get<bool>(); });
    ASSERT_EQ(act({{"type", "press"}, {"control", id("?Work")}}), std::nullopt);
    ASSERT_EQ(act({{"type", "type"}, {"control", id("?Name")}, {"text", "ada"}, {"key", Key::Tab}}), std::nullopt);
    ASSERT_EQ(act({{"type", "type"}, {"control", id("?Amount")}, {"text", "5"}, {"key", Key::Tab}}), std::nullopt);
    ASSERT_EQ(act({{"type", "type"}, {"control", id("?Name")}, {"text", "bea"}, {"key", Key::Tab}}), std::nullopt);
    seen.workMayEnd.set_value();
    json after = waitFor([](const json& s) { return !s["busy"].get<bool>(); });
    EXPECT_EQ(after["windows"][0]["focus"], id("?List"));
    EXPECT_EQ((*control(after["windows"][0], "?Amount"))["text"], "5.00");
    ASSERT_EQ(act({{"type", "close"}}), std::nullopt);
    thread.join();
    thread = std::thread([] {});
    EXPECT_EQ(seen.name, "Bea");
    EXPECT_EQ(heardFrom(seen.heard, "Accepted ?Work"),
              std::vector<std::string>({"Accepted ?Work", "Accepted ?Name", "Selected ?List", "Selected ?Amount",
                                        "Accepted ?Amount", "Selected ?Send", "Accepted ?Name", "Selected ?List"}));
}

// The quickest browser: it types into the first field and leaves it with Tab the moment the window
// shows, before the procedure has heard that its window opened.
class EagerBrowserDisplay : public WebDisplay {
public:
    using WebDisplay::WebDisplay;
    void openWindow(Window& w) override {
        WebDisplay::openWindow(w);
        if (acted.exchange(true)) return;
        const json shown = state()["windows"].back();
        int name = 0;
        for (const json& c : shown["controls"])
            if (c["equate"] == "?Name") name = c["id"].get<int>();
        actResult =
            act({{"window", shown["id"]}, {"type", "type"}, {"control", name}, {"text", "ada"}, {"key", Key::Tab}});
    }
    std::atomic<bool> acted = false;
    std::optional<std::string> actResult = "not acted";
};

class EagerBrowserTest : public WebDisplayTest {
protected:
    std::unique_ptr<WebDisplay> makeDisplay() override { return std::make_unique<EagerBrowserDisplay>(home.path()); }
};

// The window's opening (its first field selected) comes first; then the text, then the Tab's move.
TEST_F(EagerBrowserTest, TextAndTabActedAsTheWindowOpensBothTakeEffectInOrder) {
    json after = waitFor([](const json& s) { return !s["windows"].empty() && !s["busy"].get<bool>(); });
    EXPECT_EQ(static_cast<EagerBrowserDisplay&>(*display).actResult, std::nullopt);
    EXPECT_EQ((*control(after["windows"][0], "?Name"))["text"], "Ada");
    EXPECT_EQ(after["windows"][0]["focus"], id("?List"));
    ASSERT_EQ(act({{"type", "close"}}), std::nullopt);
    thread.join();
    thread = std::thread([] {});
    EXPECT_EQ(seen.name, "Ada");
    EXPECT_EQ(seen.heard,
              std::vector<std::string>({"Selected ?Name", "Selected ?Name", "Accepted ?Name", "Selected ?List"}));
}

TEST_F(WebDisplayTest, TypingAndAButtonReachTheProcedureAndItsMessageIsAnswered) {
    ASSERT_EQ(act({{"type", "type"}, {"control", id("?Name")}, {"text", "ada lovelace"}}), std::nullopt);
    waitFor([&](const json& s) { return (*control(s["windows"][0], "?Name"))["text"] == "Ada Lovelace"; });
    ASSERT_EQ(act({{"type", "press"}, {"control", id("?Greet")}}), std::nullopt);
    json box = dialog();
    EXPECT_EQ(box["kind"], "message");
    EXPECT_EQ(box["title"], "Greeting");
    EXPECT_EQ(box["lines"][0], "Hello, Ada Lovelace.");
    EXPECT_EQ(box["window"], window("Greeter")["id"]);
    EXPECT_EQ(act({{"type", "press"}, {"control", id("?Greet")}}), "Answer the dialog first.");
    EXPECT_EQ(display->answer(box["id"].get<long>(), {{"choice", 7}}), "There is no such choice.");
    EXPECT_EQ(display->answer(box["id"].get<long>(), {{"choice", 1}}), std::nullopt);
    waitFor([](const json& s) { return s["dialogs"].empty(); });
    ASSERT_EQ(act({{"type", "press"}, {"control", id("?Close")}}), std::nullopt);
    waitFor([](const json& s) { return s["windows"].empty(); });
    thread.join();
    thread = std::thread([] {});
    EXPECT_EQ(seen.name, "Ada Lovelace");
    EXPECT_EQ(seen.greetings, 1);
}

TEST_F(WebDisplayTest, ListActsAndAlertKeysBecomeTheirEvents) {
    ASSERT_EQ(act({{"type", "select"}, {"control", id("?List")}, {"row", 2}}), std::nullopt);
    waitFor([&](const json& s) { return (*control(s["windows"][0], "?List"))["selected"] == 2; });
    ASSERT_EQ(act({{"type", "select"}, {"control", id("?List")}, {"row", 1}, {"column", 2}}), std::nullopt);
    waitFor([&](const json& s) { return (*control(s["windows"][0], "?List"))["selected"] == 1; });
    ASSERT_EQ(act({{"type", "header"}, {"control", id("?List")}, {"column", 2}}), std::nullopt);
    ASSERT_EQ(act({{"type", "key"}, {"key", Key::F2}}), std::nullopt);
    ASSERT_EQ(act({{"type", "close"}}), std::nullopt);
    waitFor([](const json& s) { return s["windows"].empty(); });
    thread.join();
    thread = std::thread([] {});
    EXPECT_EQ(seen.headers, 1);
    EXPECT_EQ(seen.alerts, 1);
    EXPECT_EQ(seen.rowsChosen, (std::vector<std::string>{"2 0 by mouse", "1 2 by mouse"}));
}

TEST_F(WebDisplayTest, ActsAUserCouldNotDoAreRefused) {
    struct Case {
        json act;
        std::string refusal;
    };
    int list = id("?List");
    std::vector<Case> cases{
        {{{"type", "press"}, {"control", id("?Hidden")}}, ""},  // at a desk nothing happens: nothing to say
        {{{"type", "press"}, {"control", 999}}, "There is no such control."},
        {{{"type", "type"}, {"control", id("?Greet")}, {"text", "x"}}, "That control takes no typing."},
        {{{"type", "select"}, {"control", list}, {"row", 3}}, "The list has no such row."},
        {{{"type", "header"}, {"control", list}, {"column", 0}}, "The list has no such column."},
        {{{"type", "select"}, {"control", list}, {"row", 1}, {"column", 3}}, "The list has no such column."},
        {{{"type", "drag"}, {"control", list}, {"row", 1}, {"to", list}, {"toRow", 2}},
         "That list takes no drop from there."},
        {{{"type", "launch"}}, "There is no such act."},
        {{{"type", "press"}, {"control", "?Greet"}}, "There is no such control."},
    };
    for (const Case& c : cases) EXPECT_EQ(act(c.act), c.refusal) << c.act.dump();
    json wrongWindow{{"window", 12345}, {"type", "close"}};
    EXPECT_EQ(display->act(wrongWindow), "That window is not open.");
}

// A window that opened another on its thread takes no act until that one closes: an Esc meant for
// the window in front must never close the one behind it later.
TEST_F(WebDisplayTest, AWindowUnderAnotherOfItsThreadTakesNoActs) {
    ASSERT_EQ(act({{"type", "press"}, {"control", id("?Details")}}), std::nullopt);
    json s = waitFor([](const json& s) { return s["windows"].size() == 2; });
    EXPECT_TRUE(s["windows"][0].value("waiting", false));
    EXPECT_FALSE(s["windows"][1].value("waiting", false));
    const json greeter = s["windows"][0];
    EXPECT_EQ(display->act({{"window", greeter["id"]}, {"type", "key"}, {"key", Key::Esc}}),
              "That window waits for the window in front of it.");
    EXPECT_EQ(display->act({{"window", greeter["id"]}, {"type", "close"}}),
              "That window waits for the window in front of it.");
    ASSERT_EQ(display->act({{"window", s["windows"][1]["id"]}, {"type", "close"}}), std::nullopt);
    s = waitFor([](const json& s) { return s["windows"].size() == 1; });
    EXPECT_FALSE(s["windows"][0].value("waiting", false));
    EXPECT_EQ(act({{"type", "press"}, {"control", id("?Greet")}}), std::nullopt) << "the greeter is in front again";
    EXPECT_EQ(dialog()["kind"], "message");
    EXPECT_EQ(window("Greeter")["title"], "Greeter") << "the greeter stayed open";
}

// Whoever drives the browser waits for an act's effect, not for a quiet spell: the state says a
// procedure is busy from the moment its act is taken until it waits for the next event or asks the
// user something.
TEST_F(WebDisplayTest, TheStateSaysWhileAProcedureIsAtWorkOnAnAct) {
    waitFor([](const json& s) { return !s["windows"].empty() && !s["busy"].get<bool>(); });
    ASSERT_EQ(act({{"type", "press"}, {"control", id("?Work")}}), std::nullopt);
    EXPECT_TRUE(display->state()["busy"].get<bool>());
    display->waitForChange(display->version(), 50ms);
    EXPECT_TRUE(display->state()["busy"].get<bool>()) << "still at work";
    seen.workMayEnd.set_value();
    waitFor([](const json& s) { return !s["busy"].get<bool>(); });

    ASSERT_EQ(act({{"type", "press"}, {"control", id("?Greet")}}), std::nullopt);
    json asking = waitFor([](const json& s) { return !s["dialogs"].empty(); });
    EXPECT_FALSE(asking["busy"].get<bool>()) << "a procedure that asks waits for the user";
    ASSERT_EQ(display->answer(asking["dialogs"][0]["id"].get<long>(), {{"choice", 1}}), std::nullopt);
    waitFor([](const json& s) { return s["dialogs"].empty() && !s["busy"].get<bool>(); });
    EXPECT_EQ(seen.greetings, 1);
}

// A window running its timer (a report's progress) is at work until the timer stops, so whoever
// drives the browser waits for the work's end rather than for a quiet spell between its ticks.
TEST(WebDisplayTimers, AProcedureIsAtWorkWhileItsWindowRunsATimer) {
    test::ScratchFolder home;
    WebDisplay display(home.path());
    std::atomic<bool> workDone = false;
    std::thread procedure([&] {
        DisplayScope scope(&display);
        display.procedureStarted(std::this_thread::get_id());
        Window w("Processing", {0, 0, 100, 40});
        w.progress("?Progress", {8, 8, 80, 10});
        w.button("?Close", "Close", {8, 22, 45, 14});
        struct Manager : WindowManager {
            Manager(Window& w, std::atomic<bool>& workDone) : WindowManager(w), workDone(workDone) {}
            std::atomic<bool>& workDone;
            int ticks = 0;
            int Init() override {
                if (int level = WindowManager::Init()) return level;
                AddItem(window().id("?Close"), RequestCompleted);
                Open();
                window().setTimer(1);
                return Level::GoOn;
            }
            int TakeWindowEvent() override {
                if (window().eventCode() == Ev::Timer) {
                    window()["?Progress"].setProgress(std::min(++ticks, 100));
                    if (workDone) window().setTimer(0);
                }
                return WindowManager::TakeWindowEvent();
            }
        } manager(w, workDone);
        try {
            manager.Run();
        } catch (const SessionAborted&) {}
        display.procedureEnded();
    });
    auto controlOf = [](const json& s, const std::string& equate) {
        for (const json& c : s["windows"][0]["controls"])
            if (c["equate"] == equate) return c;
        return json::object();
    };
    const json working = test::waitForState(display, [&](const json& s) {
        return !s["windows"].empty() && controlOf(s, "?Progress").value("progress", 0) >= 3;
    });
    EXPECT_TRUE(working["busy"].get<bool>()) << "between its ticks the procedure is at work";
    workDone = true;
    const json done = test::waitForState(display, [](const json& s) { return !s["busy"].get<bool>(); });
    ASSERT_EQ(done["windows"].size(), 1u) << "the window waits for the user once its timer stopped";
    EXPECT_EQ(
        display.act(
            {{"window", done["windows"][0]["id"]}, {"type", "press"}, {"control", controlOf(done, "?Close")["id"]}}),
        std::nullopt);
    procedure.join();
}

// A file written for the user is listed for the browser to fetch, by a number only: the browser
// names no path. A new sign-in forgets the files of the one before.
// The clipboard is the browser's: the procedure asks the browser for its text and hands it text to
// keep, and hears whether the browser let it; a browser that keeps its clipboard from the page gives
// nothing and takes nothing.
TEST(WebDisplayClipboard, IsTheBrowsersAndSaysWhetherItTookTheText) {
    test::ScratchFolder home;
    WebDisplay display(home.path());
    std::string read = "?", keptFromThePage = "?";
    bool taken = false, refused = true;
    std::thread procedure([&] {
        DisplayScope scope(&display);
        read = clipboardText();
        taken = setClipboardText("copied");
        keptFromThePage = clipboardText();
        refused = setClipboardText("sent");
    });
    auto nextQuestion = [&] {
        return test::waitForState(display, [](const json& s) { return !s["dialogs"].empty(); })["dialogs"][0];
    };
    json q = nextQuestion();
    EXPECT_EQ(q["kind"], "clipboard");
    EXPECT_EQ(q["read"], true);
    EXPECT_EQ(display.answer(q["id"].get<long>(), {{"text", "from elsewhere"}}), std::nullopt);
    q = nextQuestion();
    EXPECT_EQ(q["write"], "copied");
    EXPECT_EQ(display.answer(q["id"].get<long>(), {{"taken", true}}), std::nullopt);
    q = nextQuestion();
    EXPECT_EQ(display.answer(q["id"].get<long>(), json::object()), std::nullopt);
    q = nextQuestion();
    EXPECT_EQ(display.answer(q["id"].get<long>(), {{"taken", false}}), std::nullopt);
    procedure.join();
    EXPECT_EQ(read, "from elsewhere");
    EXPECT_TRUE(taken);
    EXPECT_EQ(keptFromThePage, "");
    EXPECT_FALSE(refused);
}

TEST_F(WebDisplayTest, AFileWrittenForTheUserIsOfferedToTheBrowser) {
    seen.written = (home.path() / "Trial Balance.pdf").string();
    EXPECT_TRUE(display->state()["files"].empty());
    ASSERT_EQ(act({{"type", "press"}, {"control", id("?Save")}}), std::nullopt);
    json s = waitFor([](const json& s) { return !s["files"].empty(); });
    const json file = s["files"][0];
    EXPECT_EQ(file["name"], "Trial Balance.pdf");
    EXPECT_TRUE(file["open"].get<bool>());
    std::optional<WebDisplay::Download> d = display->download(file["id"].get<long>());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->path, std::filesystem::path(seen.written));
    EXPECT_EQ(d->name, "Trial Balance.pdf");
    EXPECT_FALSE(display->download(file["id"].get<long>() + 1));
    display->forgetOfferedFiles();
    EXPECT_TRUE(display->state()["files"].empty());
    EXPECT_FALSE(display->download(file["id"].get<long>()));
}

// Help opens the window's page at its anchor where one is installed, and says in words where none
// is, instead of showing the page's file name.
TEST_F(WebDisplayTest, HelpOpensAnInstalledPageAndSaysWhenThereIsNone) {
    const std::filesystem::path helpName = home.path() / "help" / "Quorvel.chm";
    display->showHelp(helpName.string(), "html/GL_Transactions.htm#gl_insert");
    json s = display->state();
    ASSERT_FALSE(s["notices"].empty());
    EXPECT_EQ(s["notices"].back()["kind"], "help");
    EXPECT_EQ(s["notices"].back()["text"], "No help is installed for this window.");
    EXPECT_TRUE(s["files"].empty());

    std::filesystem::create_directories(helpName.parent_path() / "html");
    std::ofstream(helpName.parent_path() / "html" / "GL_Transactions.htm") << "<html></html>";
    display->showHelp(helpName.string(), "html/GL_Transactions.htm#gl_insert");
    s = display->state();
    ASSERT_EQ(s["files"].size(), 1u);
    EXPECT_EQ(s["files"][0]["name"], "GL_Transactions.htm");
    EXPECT_TRUE(s["files"][0]["open"].get<bool>());
    EXPECT_EQ(s["files"][0]["anchor"], "gl_insert");  // the page opens at the window's topic
}

// The help folder is one of the installation's own: while it leads outside the installation, none
// of its pages reaches the browser.
TEST_F(WebDisplayTest, AHelpFolderLinkedOutsideServesNoPage) {
    test::ScratchFolder outside;
    std::filesystem::create_directories(outside.path() / "html");
    std::ofstream(outside.path() / "html" / "GL_Transactions.htm") << "<html>not the ledger's</html>";
    std::filesystem::create_directory_symlink(outside.path(), home.path() / "help");
    setInstallationFolder(home.path());
    display->showHelp((home.path() / "help" / "Quorvel.chm").string(), "html/GL_Transactions.htm");
    setInstallationFolder({});
    const json s = display->state();
    EXPECT_TRUE(s["files"].empty());
    ASSERT_FALSE(s["notices"].empty());
    EXPECT_EQ(s["notices"].back()["text"], "No help is installed for this window.");
}

TEST_F(WebDisplayTest, AFixedWindowRefusesToBeResized) {
    json w = window("Greeter");
    EXPECT_FALSE(w["resizable"].get<bool>());
    EXPECT_FALSE(w.contains("limits"));
    EXPECT_EQ(act({{"type", "resize"}, {"width", 200}, {"height", 300}}), "This window cannot be resized.");
    EXPECT_EQ(window("Greeter")["at"]["h"], 150);
}

class ResizableWebDisplayTest : public WebDisplayTest {
protected:
    ResizableWebDisplayTest() { seen.resizable = true; }
};

TEST_F(ResizableWebDisplayTest, TheWindowTakesTheSizeDraggedWithinItsLimits) {
    json w = window("Greeter");
    EXPECT_TRUE(w["resizable"].get<bool>());
    EXPECT_EQ(w["limits"], json({{"minWidth", 200}, {"minHeight", 150}, {"maxWidth", 200}, {"maxHeight", 400}}));
    ASSERT_EQ(act({{"type", "resize"}, {"width", 200}, {"height", 260}}), std::nullopt);
    waitFor([](const json& s) { return s["windows"][0]["at"]["h"] == 260; });
    ASSERT_EQ(act({{"type", "resize"}, {"width", 250}, {"height", 900}}),
              std::nullopt);  // kept to the widest and tallest
    json after = waitFor([](const json& s) { return s["windows"][0]["at"]["h"] == 400; });
    EXPECT_EQ(after["windows"][0]["at"]["w"], 200);
    ASSERT_EQ(act({{"type", "close"}}), std::nullopt);
    waitFor([](const json& s) { return s["windows"].empty(); });
    thread.join();
    thread = std::thread([] {});
    EXPECT_EQ(seen.heights, std::vector<int>({260, 400}));
}

TEST_F(ResizableWebDisplayTest, AnAbsurdSizeIsRefused) {
    const json sizes[] = {
        {{"width", 0}, {"height", 200}},      {{"width", 200}, {"height", -1}},
        {{"width", 200}, {"height", 40000}},  {{"width", 200}},
        {{"width", 200}, {"height", "tall"}}, {{"width", 200}, {"height", 2.5}},
    };
    for (const json& size : sizes) {
        json a = size;
        a["type"] = "resize";
        EXPECT_EQ(act(a), "The window cannot take that size.") << size.dump();
    }
    EXPECT_EQ(window("Greeter")["at"]["h"], 150);
}

// The file dialog opens in the folder of the name it starts from (a report's PDF in the company's
// data folder), where the user may browse it; otherwise in the installation's folder.
TEST_F(WebDisplayTest, TheFileDialogOpensInTheFolderOfItsName) {
    for (const auto& [startAt, folder] : std::vector<std::pair<std::filesystem::path, std::string>>{
             {home.path() / "companies" / "DEMO" / "Trial Balance.pdf", "companies/DEMO"},
             {home.path() / "Trial Balance.pdf", ""},
             {home.path() / "control" / "Trial Balance.pdf", ""},
             {"Trial Balance.pdf", ""}}) {
        seen.startAt = startAt.string();
        ASSERT_EQ(act({{"type", "press"}, {"control", id("?Open")}}), std::nullopt);
        const json d = dialog();
        EXPECT_EQ(d.value("folder", ""), folder) << startAt;
        EXPECT_EQ(d.value("value", ""), "Trial Balance.pdf") << startAt;
        ASSERT_EQ(display->answer(d["id"].get<long>(), json::object()), std::nullopt);
        waitFor([](const json& s) { return s["dialogs"].empty() && !s.value("busy", true); });
    }
}

TEST_F(WebDisplayTest, TheFileDialogAnswersOnlyInsideTheInstallationFolder) {
    ASSERT_EQ(act({{"type", "press"}, {"control", id("?Open")}}), std::nullopt);
    json d = dialog();
    EXPECT_EQ(d["kind"], "file");
    long dialogId = d["id"].get<long>();
    std::optional<json> listing = display->listFolder(dialogId, "bank");
    ASSERT_TRUE(listing);
    EXPECT_EQ((*listing)["entries"][0]["name"], "notes.txt");
    EXPECT_FALSE(display->listFolder(dialogId, ".."));
    EXPECT_FALSE(display->listFolder(dialogId, "/etc"));
    std::filesystem::create_directories(home.path() / "control");
    std::ofstream(home.path() / "control" / "control.sqlite") << "the installation's database";
    std::ofstream(home.path() / "companies" / "DEMO" / "company.sqlite") << "the company's database";
    EXPECT_FALSE(display->listFolder(dialogId, "control"));  // the installation's own
    EXPECT_TRUE(display->listFolder(dialogId, "companies/DEMO"));  // the company's, its databases aside
    // Each refusal says what is wrong.
    for (const auto& [asked, refusal] : std::vector<std::pair<std::string, std::string>>{
             {"../../etc/passwd", "Choose a file inside the installation's folder."},
             {"control/notes.txt",
              "That file lies in a folder the ledger keeps its own files in. Choose a file outside its control and "
              "settings folders."},
             {(home.path() / "control" / "control.sqlite").string(),
              "That file is one of the ledger's own. Choose another file."},
             {"companies/DEMO/company.sqlite", "That file is one of the ledger's own. Choose another file."},
             {"bnak/notes.txt", "There is no folder \"bnak\" in the installation's folder."},
             {"bank/missing.txt", "That file does not exist."},
         })
        EXPECT_EQ(display->answer(dialogId, {{"path", asked}}), refusal) << asked;
    EXPECT_EQ(display->answer(dialogId, {{"path", "bank/notes.txt"}}), std::nullopt);
    waitFor([](const json& s) { return s["dialogs"].empty(); });
    ASSERT_EQ(act({{"type", "close"}}), std::nullopt);
    thread.join();
    thread = std::thread([] {});
    ASSERT_TRUE(seen.file);
    EXPECT_EQ(std::filesystem::path(*seen.file), std::filesystem::canonical(home.path() / "bank/notes.txt"));
}

TEST_F(WebDisplayTest, ShuttingDownClosesTheWindowsAndEndsTheProcedure) {
    window("Greeter");
    display->shutdown(5s);
    thread.join();
    thread = std::thread([] {});
    EXPECT_TRUE(display->state()["windows"].empty());
}

TEST_F(WebDisplayTest, AStoppingServerReleasesTheLongPollsAtOnce) {
    window("Greeter");
    auto longPoll = [this] {
        const long now = display->version() + 1000;  // a change that will not come
        return std::async(std::launch::async, [this, now] { return display->waitForChange(now, 10min); });
    };
    auto waiting = longPoll();
    display->releaseWaiters();
    EXPECT_EQ(waiting.wait_for(30s), std::future_status::ready) << "the long poll still waits";
    EXPECT_EQ(longPoll().wait_for(30s), std::future_status::ready) << "a later long poll waits";
}

}  // namespace
