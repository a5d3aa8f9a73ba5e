// What the signed-in browser asks of the web server beyond the windows: the favourite reports on
// the menu and starting one, and fetching a file the program wrote for the user.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include <nlohmann/json.hpp>

#include "host/installation/display_server.h"
#include "host/web/web_server.h"
#include "runtime/windows/display.h"
#include "runtime/windows/window_manager.h"
#include "support/scratch_folder.h"
#include "tests/web/any_sign_in.h"
#include "tests/web/condition_wait.h"
#include "tests/web/http_test_client.h"

namespace {

using namespace qrv;
using namespace std::chrono_literals;
using nlohmann::json;
using test::HttpAnswer;

constexpr const char* kSignIn = R"({"user":"ADM","password":"right","company":"DEMO"})";

// Each test has a server of its own, run by the thread `serving`, and a browser already signed in,
// whose cookie get and post send along. A procedure started from the menu runs on `worker`, so the
// test and the procedure run side by side.
class WebRoutesTest : public ::testing::Test {
protected:
    // The context is filled in completely before the serving thread starts, because from then on
    // the server may call its callbacks from that thread.
    void SetUp() override {
        folders = std::make_unique<InstallationFolders>(home.path());
        context.folders = folders.get();
        context.menu = {{"Reports", "Transaction Listing", "BROWSEGLTRANSLIMITS"}};
        context.signIn = test::signInAsAdm;
        context.signOut = [] {};
        // The menu's one procedure (unless a test gives another) writes a file for its user and ends.
        menuProcedure = [this] {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before it is offered.
            std::ofstream(written, std::ios::binary) << "%PDF-1.4 listing";
            offerFileToUser(written.string());
        };
        context.startProcedure = [this](std::string_view, Display* d) {
            // A test can start a menu procedure only once: assigning to a std::thread that is
            // still joinable ends the program, and worker is joined nowhere but in TearDown.
            worker = std::thread([this, d] {
                DisplayScope scope(d);
                menuProcedure();
            });
        };
        MenuEntry favourite{"Favorite Reports", "G/L Transaction Listing: Month end", "BROWSEGLTRANSLIMITS"};
        favourite.favourite = 7;
        context.favourites = [favourite] { return std::vector<MenuEntry>{favourite}; };
        // Notes each id asked for, agreed to or not, and starts no thread.
        context.startFavourite = [this](uint16_t id, Display*) {
            favouritesStarted.push_back(id);
            return id == 7;
        };
        serving = std::thread([this] { server.serve(context); });
        test::waitUntil([this] { return server.port() != 0; });
        port = server.port();
        ASSERT_NE(port, 0) << "the server did not start";
        cookie = signIn();
    }
    void TearDown() override {
        // The procedure uses the display it was handed at its start, so its thread is joined
        // before the server is stopped. A test whose procedure waits for something must let it end
        // first, or this join blocks.
        if (worker.joinable()) worker.join();
        server.stop();
        serving.join();
    }

    // Returns what a browser would send back: the part of Set-Cookie before the first semicolon,
    // so "qrvsession=abc; Path=/" gives "qrvsession=abc". Without an answer it returns an empty
    // string.
    std::string signIn() {
        std::optional<HttpAnswer> a = test::fetch(port, "POST", "/api/signin", "", kSignIn);
        if (!a) return "";
        std::string c = a->field("Set-Cookie");
        return c.substr(0, c.find(';'));
    }
    std::optional<HttpAnswer> get(const std::string& target) { return test::fetch(port, "GET", target, cookie); }
    std::optional<HttpAnswer> post(const std::string& target, const std::string& body) {
        return test::fetch(port, "POST", target, cookie, body);
    }
    // Waits until the state lists a file for the user; its entry.
    json offeredFile() {
        json file = json::object();
        const bool offered = test::waitUntil([&] {
            std::optional<HttpAnswer> s = get("/api/state");
            if (!s || s->status != 200) return false;
            json state = json::parse(s->body);
            if (!state["files"].empty()) file = state["files"].back();
            return !state["files"].empty();
        });
        EXPECT_TRUE(offered) << "no file was offered";
        return file;
    }

    std::function<void()> menuProcedure;
    test::ScratchFolder home;
    std::unique_ptr<InstallationFolders> folders;
    // Initialised from home, so it must stay declared after it. The spaces and quotation marks in
    // the name matter to the Content-Disposition check.
    std::filesystem::path written = home.path() / "Month end \"final\".pdf";
    DisplayServerContext context;
    WebServer server;
    std::thread serving, worker;
    uint16_t port = 0;
    std::string cookie;
    std::vector<uint16_t> favouritesStarted;
};

TEST_F(WebRoutesTest, TheMenuOffersTheUsersFavouritesAndStartsOnlyThose) {
    std::optional<HttpAnswer> menu = get("/api/menu");
    ASSERT_TRUE(menu);
    const json entries = json::parse(menu->body);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1], (json{{"group", "Favorite Reports"},
                                {"caption", "G/L Transaction Listing: Month end"},
                                {"procedure", "BROWSEGLTRANSLIMITS"},
                                {"favourite", 7}}));
    // With position 0, rfind looks only at the start of the string, so a result of 0 means the
    // body begins with this text.
    EXPECT_EQ(
        post("/api/start", R"({"procedure":"BROWSEGLTRANSLIMITS","favourite":7})")->body.rfind(R"({"ok":true,)", 0),
        0u);
    EXPECT_EQ(post("/api/start", R"({"procedure":"BROWSEGLTRANSLIMITS","favourite":8})")->body,
              R"({"ok":false,"refusal":"That report is no longer one of your favorites."})");
    // These are malformed, unlike 8, which is merely not a favourite. Narrowed to 16 bits, 70000
    // would become 70000 - 65536 = 4464, so the range must be checked before the number is
    // converted.
    for (const char* bad :
         {R"({"favourite":"7"})", R"({"favourite":-7})", R"({"favourite":70000})", R"({"favourite":0})"})
        EXPECT_EQ(post("/api/start", bad)->status, 400) << bad;
    // The four bad requests left nothing here, so they were turned away before the callback was
    // reached.
    EXPECT_EQ(favouritesStarted, (std::vector<uint16_t>{7, 8}));
}

TEST_F(WebRoutesTest, AFileWrittenForTheUserIsFetchedByItsNumberWhileTheUserIsSignedIn) {
    ASSERT_EQ(post("/api/start", R"({"procedure":"BROWSEGLTRANSLIMITS"})")->body.rfind(R"({"ok":true,)", 0), 0u);
    const json file = offeredFile();
    EXPECT_EQ(file["name"], written.filename().string());
    EXPECT_FALSE(file["open"].get<bool>());
    const std::string target = "/api/download?file=" + std::to_string(file["id"].get<long>());

    std::optional<HttpAnswer> saved = get(target);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200);
    EXPECT_EQ(saved->body, "%PDF-1.4 listing");
    EXPECT_EQ(saved->field("Content-Type"), "application/pdf");
    // In the plain filename each quotation mark becomes an underscore; filename* carries the true
    // name, with a space as %20 and a quotation mark as %22.
    EXPECT_EQ(saved->field("Content-Disposition"),
              "attachment; filename=\"Month end _final_.pdf\"; filename*=UTF-8''Month%20end%20%22final%22.pdf");
    EXPECT_EQ(get(target + "&view=1")->field("Content-Disposition").rfind("inline; ", 0), 0u);
    EXPECT_EQ(get("/api/download?file=999")->status, 404);
    EXPECT_EQ(get("/api/download?file=../etc/passwd")->status, 400);
    EXPECT_EQ(test::fetch(port, "GET", target)->status, 401) << "fetched without the session";

    ASSERT_EQ(post("/api/signout", "{}")->body, R"({"ok":true})");
    // The file's number is the same but the session is new, so the 404 shows that an offered file
    // does not outlive its session.
    cookie = signIn();
    EXPECT_EQ(get(target)->status, 404) << "a new sign-in fetched the files of the one before";
}

// The browser waits for an act's effect by the version its answer names: the state at that version
// or later must already show the act taken (the procedure busy with it), never the state before.
TEST_F(WebRoutesTest, AnActsAnswerNamesAVersionThatShowsTheActTaken) {
    std::promise<void> mayGoOn;
    // A shared_future can be copied, which the lambda needs to fit in a std::function and the
    // manager needs to hold its own.
    std::shared_future<void> goOn = mayGoOn.get_future().share();
    menuProcedure = [goOn] {
        Window w("Holding", {0, 0, 100, 40});
        w.button("?Hold", "Hold", {8, 8, 40, 14});
        struct Manager : WindowManager {
            Manager(Window& w, std::shared_future<void> goOn) : WindowManager(w), goOn(std::move(goOn)) {}
            std::shared_future<void> goOn;
            int Init() override {
                if (int level = WindowManager::Init()) return level;
                Open();
                return Level::GoOn;
            }
            int TakeAccepted() override {
                goOn.wait();  // at work on the press until the test lets it go on
                return WindowManager::TakeAccepted();
            }
        } manager(w, goOn);
        manager.Run();
    };
    ASSERT_EQ(post("/api/start", R"({"procedure":"BROWSEGLTRANSLIMITS"})")->body.rfind(R"({"ok":true,)", 0), 0u);
    json waiting;
    // Loops until the window is listed and the procedure is idle, so that the busy state checked
    // later comes from the press and not from the start.
    for (const auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;) {
        waiting = json::parse(get("/api/state")->body);
        if (!waiting["windows"].empty() && !waiting["busy"].get<bool>()) break;
        get("/api/state?since=" + std::to_string(waiting["version"].get<long>()));  // the next change
    }
    ASSERT_FALSE(waiting["windows"].empty()) << "the window did not open";
    const json window = waiting["windows"][0];
    int hold = 0;
    for (const json& c : window["controls"])
        if (c["equate"] == "?Hold") hold = c["id"].get<int>();
    const json pressed = json::parse(
        post("/api/act", json{{"window", window["id"]}, {"type", "press"}, {"control", hold}}.dump())->body);
    ASSERT_TRUE(pressed["ok"].get<bool>()) << pressed;
    EXPECT_GT(pressed["version"].get<long>(), waiting["version"].get<long>())
        << "the answer names the version from before the act was taken";
    // The procedure is held inside TakeAccepted until the promise is set, so busy can be checked
    // without waiting for it.
    EXPECT_TRUE(json::parse(get("/api/state")->body)["busy"].get<bool>());
    // This must come before the close: until then the procedure's thread sits in goOn.wait() and
    // cannot take another act. The close then ends the window, which lets TearDown join worker.
    mayGoOn.set_value();
    const json closed = json::parse(post("/api/act", json{{"window", window["id"]}, {"type", "close"}}.dump())->body);
    EXPECT_TRUE(closed["ok"].get<bool>()) << closed;
}

}  // namespace
