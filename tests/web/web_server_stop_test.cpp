// The web server with the host's procedures behind it: a session runs a bounded number of
// procedures and is told why a start is refused; stopping the server while procedures are starting
// ends every one of them before the display they show on goes away.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/installation/display_server.h"
#include "suite/services/running_procedures.h"
#include "host/web/web_server.h"
#include "runtime/windows/window_manager.h"
#include "support/scratch_folder.h"
#include "tests/web/condition_wait.h"
#include "tests/web/http_test_client.h"

namespace {

using namespace qrv;

// A window that stays until the program closes it down.
void StopTestWindow() {
    Window w("Waiting", {0, 0, 120, 60});
    w.button("?Close", "Close", {10, 30, 40, 14});
    struct M : WindowManager {
        using WindowManager::WindowManager;
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            Open();
            return Level::GoOn;
        }
    } m(w);
    m.Run();
}
const ProcedureRegistrar stopTestWindow("WEBSTOPTESTWINDOW", &StopTestWindow);

constexpr const char* kStart = R"({"procedure":"WEBSTOPTESTWINDOW"})";

// A window started by another procedure on a thread of its own: closed down, it waits at the gate
// before it ends.
struct StartedWindowGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool closedDown = false, open = false, ended = false;
};
StartedWindowGate started;

void StartedThenHeld() {
    StopTestWindow();
    std::unique_lock lock(started.mutex);
    started.closedDown = true;
    started.changed.notify_all();
    started.changed.wait(lock, [] { return started.open; });
    started.ended = true;
}
const ProcedureRegistrar stopTestStarter("WEBSTOPTESTSTARTER",
                                         [] { startOnItsOwnThread("WEBSTOPTESTSTARTED", StartedThenHeld); });

// A server serving one signed-in browser, its procedures run by the host's RunningProcedures.
class ServedProcedures {
public:
    ServedProcedures() {
        context.folders = &folders;
        context.port = 0;
        context.menu = {{"Test", "Waiting Window", "WEBSTOPTESTWINDOW"}, {"Test", "Starter", "WEBSTOPTESTSTARTER"}};
        context.signIn = [](std::string_view, std::string_view, std::string_view) -> std::optional<SessionInfo> {
            SessionInfo s;
            s.userId = "ADM";
            s.companyId = "DEMO";
            s.companyName = "Demo Builders";
            return s;
        };
        context.signOut = [] {};
        context.startProcedure = [this](std::string_view name, Display* d) { procedures.start(name, d); };
        context.waitForProcedures = [this](std::chrono::milliseconds limit) {
            return procedures.waitUntilAllEnded(limit);
        };
        context.joinProcedures = [this] { procedures.joinAll(); };
        serving = std::thread([this] { server.serve(context); });
        test::waitUntil([this] { return server.port() != 0; });
        port = server.port();
        std::optional<test::HttpAnswer> a =
            test::fetch(port, "POST", "/api/signin", "", R"({"user":"ADM","password":"x","company":"DEMO"})");
        if (a) cookie = a->field("Set-Cookie").substr(0, a->field("Set-Cookie").find(';'));
    }
    ~ServedProcedures() { stop(); }

    std::optional<test::HttpAnswer> start(const char* body = kStart) {
        return test::fetch(port, "POST", "/api/start", cookie, body);
    }
    void stop() {
        if (!serving.joinable()) return;
        server.stop();
        serving.join();
    }

    test::ScratchFolder home;
    InstallationFolders folders{home.path()};
    RunningProcedures procedures;
    DisplayServerContext context;
    WebServer server;
    std::thread serving;
    uint16_t port = 0;
    std::string cookie;
};

TEST(WebServerProcedures, ASessionsStartsAreBoundedWithAReasonTheBrowserShows) {
    ServedProcedures served;
    ASSERT_NE(served.port, 0);
    ASSERT_FALSE(served.cookie.empty());
    for (size_t i = 0; i < RunningProcedures::kMostRunning; ++i) {
        std::optional<test::HttpAnswer> a = served.start();
        ASSERT_TRUE(a);
        ASSERT_EQ(a->body.rfind(R"({"ok":true,)", 0), 0u) << i << " " << a->body;
    }
    std::optional<test::HttpAnswer> refused = served.start();
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->body.find("32 windows are running at once"), std::string::npos) << refused->body;
    served.stop();
    EXPECT_EQ(served.procedures.running(), 0u);
}

// Stopped while a client keeps starting windows: every procedure has ended when the server has
// stopped, whether its window was open, opening or not yet asked for; none reaches a display that is
// gone (the sanitizer would report it).
TEST(WebServerProcedures, AStopWhileProceduresStartEndsThemAllBeforeTheDisplayGoes) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        ServedProcedures served;
        ASSERT_NE(served.port, 0);
        ASSERT_FALSE(served.cookie.empty());
        std::atomic<int> started{0};
        std::atomic<bool> done{false};
        std::thread starter([&] {
            while (!done) {
                std::optional<test::HttpAnswer> a = served.start();
                if (!a) return;  // the server has stopped
                if (a->body.rfind(R"({"ok":true,)", 0) == 0) ++started;
            }
        });
        test::waitUntil([&] { return started >= 1 + round; });
        served.stop();
        done = true;
        starter.join();
        EXPECT_GE(started.load(), 1 + round);
        EXPECT_EQ(served.procedures.running(), 0u);
    }
}

// A window that one of the session's procedures started on a thread of its own is one of the
// session's procedures: the stop waits for it too, and the display goes only once it has ended.
TEST(WebServerProcedures, AStopWaitsForTheWindowsTheSessionsProceduresStarted) {
    ServedProcedures served;
    ASSERT_NE(served.port, 0);
    std::optional<test::HttpAnswer> a = served.start(R"({"procedure":"WEBSTOPTESTSTARTER"})");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->body.rfind(R"({"ok":true,)", 0), 0u) << a->body;
    std::atomic<bool> endedWhenStopped{false};
    std::thread stopper([&] {
        served.stop();
        std::lock_guard lock(started.mutex);
        endedWhenStopped = started.ended;
    });
    {
        std::unique_lock lock(started.mutex);
        EXPECT_TRUE(started.changed.wait_for(lock, test::kNeverAnswered, [] { return started.closedDown; }));
    }
    EXPECT_GE(served.procedures.running(), 1u) << "the started window is not counted among the session's";
    {
        std::lock_guard lock(started.mutex);
        started.open = true;
        started.changed.notify_all();
    }
    stopper.join();
    EXPECT_TRUE(endedWhenStopped) << "the server stopped before the started window ended";
    EXPECT_EQ(served.procedures.running(), 0u);
}

}  // namespace
