// Files brought in from the browser's machine: for the file dialog that shows (Open, "...") or
// dropped on a window that takes files. The procedure gets a path as if the user had picked the
// file on the server; the file lies in the session's folder and nowhere else; what a user or an
// attacker should not get through is refused with its reason and the question stays open.
#include <gtest/gtest.h>

#include <fstream>
#include <latch>
#include <set>
#include <tuple>
#include <thread>

#include "runtime/windows/headless_display.h"
#include "runtime/windows/window_manager.h"
#include "host/installation/display_server.h"
#include "host/web/session_uploads.h"
#include "host/web/web_display.h"
#include "host/web/web_server.h"
#include "support/png_header.h"
#include "support/scratch_folder.h"
#include "tests/web/any_sign_in.h"
#include "tests/web/condition_wait.h"
#include "tests/web/http_test_client.h"
#include "tests/web/display_state_wait.h"

namespace {

using namespace qrv;
using nlohmann::json;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Asked {
    std::optional<std::string> file;  // what the file dialog answered
    std::vector<std::string> dropped;  // the paths of the files dropped on the window
};

// A window that asks for one file (?Open), for several (?OpenMany), for a file to write (?Save),
// and takes files dropped on it.
void DropBox(Asked& asked) {
    Window w("Drop Box", {0, 0, 200, 100});
    w.takeFiles();
    w.button("?Open", "&Open", {8, 8, 45, 14});
    w.button("?OpenMany", "Open &Many", {60, 8, 45, 14});
    w.button("?Save", "&Save", {110, 8, 45, 14});
    w.button("?Close", "Close", {150, 80, 45, 14});
    w.image("?Picture", "", {8, 30, 60, 40});
    struct Manager : WindowManager {
        Manager(Window& w, Asked& asked) : WindowManager(w), asked(asked) {}
        Asked& asked;
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            AddItem(window().id("?Close"), RequestCancelled);
            Open();
            return Level::GoOn;
        }
        int TakeAccepted() override {
            Window& w = window();
            FileDialog d;
            d.title = "Select a Statement File";
            d.filter = "OFX|*.OFX|All Files|*.*";
            d.multiple = w.field() == w.id("?OpenMany");
            d.save = w.field() == w.id("?Save");
            if (w.field() != w.id("?Close")) asked.file = askFile(d);
            return WindowManager::TakeAccepted();
        }
        int TakeWindowEvent() override {
            if (window().eventCode() == Ev::FilesDropped) {
                asked.dropped = window().event().files;
                window()["?Picture"].setText(asked.dropped.front());  // shown as a preview
            }
            return WindowManager::TakeWindowEvent();
        }
    } manager(w, asked);
    manager.Run();
}

// Every file under the folder, relative to it.
std::set<std::string> filesUnder(const fs::path& folder) {
    std::set<std::string> out;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out.insert(fs::relative(e.path(), folder).generic_string());
    return out;
}

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class UploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"companies/DEMO", "control", "settings", "bank"})
            fs::create_directories(home.path() / folder);
        std::ofstream(home.path() / "bank" / "december.ofx") << "<OFX>";
        display = std::make_unique<WebDisplay>(home.path(), UploadLimits{64, 160});
        std::latch begun(1);
        thread = std::thread([this, &begun] {
            DisplayScope scope(display.get());
            begun.count_down();
            try {
                DropBox(asked);
            } catch (const SessionAborted&) {}
        });
        begun.wait();
        before = filesUnder(home.path());
    }
    void TearDown() override {
        if (display) display->shutdown(5s);
        if (thread.joinable()) thread.join();
    }

    template <class F>
    json waitFor(F ok) {
        return test::waitForState(*display, ok);
    }
    json window() {
        return waitFor([](const json& s) { return !s["windows"].empty() && !s.value("busy", true); })["windows"][0];
    }
    long windowId() { return window()["id"].get<long>(); }
    std::optional<std::string> press(const std::string& equate) {
        json w = window();
        for (const json& c : w["controls"])
            if (c["equate"] == equate)
                return display->act({{"window", w["id"]}, {"type", "press"}, {"control", c["id"]}});
        return "no " + equate;
    }
    long openDialog(const std::string& button = "?Open") {
        EXPECT_EQ(press(button), std::nullopt);
        return waitFor([](const json& s) { return !s["dialogs"].empty(); })["dialogs"][0]["id"].get<long>();
    }
    // Closes the window and waits for the procedure's end.
    void finish() {
        ASSERT_EQ(display->act({{"window", windowId()}, {"type", "close"}}), std::nullopt);
        thread.join();
    }
    // The files written since the start, all of them in the session's folder.
    std::set<std::string> written() {
        std::set<std::string> now = filesUnder(home.path()), added;
        for (const std::string& f : now)
            if (!before.count(f)) added.insert(f);
        return added;
    }
    std::string sessionFolder() {
        std::set<std::string> folders;
        for (const fs::directory_entry& e : fs::directory_iterator(uploadsFolder(home.path())))
            folders.insert(e.path().filename().string());
        return folders.size() == 1 ? "uploads/" + *folders.begin() : "";
    }

    test::ScratchFolder home;
    std::unique_ptr<WebDisplay> display;
    std::thread thread;
    Asked asked;
    std::set<std::string> before;
};

TEST_F(UploadTest, AFileBroughtInAnswersTheOpenDialogAsIfPickedOnTheServer) {
    const long dialog = openDialog();
    WebDisplay::Uploaded kept = display->upload(dialog, 0, "December 2026.ofx", "<OFX>lines");
    ASSERT_EQ(kept.refusal, std::nullopt);
    EXPECT_EQ(kept.name, "December 2026.ofx");
    ASSERT_EQ(display->answer(dialog, {{"uploads", {kept.id}}}), std::nullopt);
    finish();
    ASSERT_TRUE(asked.file);
    const fs::path got(*asked.file);
    EXPECT_EQ(got.filename(), "December 2026.ofx");  // the name the user gave it
    EXPECT_EQ(contentOf(got), "<OFX>lines");
    const std::string folder = sessionFolder();
    ASSERT_NE(folder, "");
    EXPECT_EQ(written(), (std::set<std::string>{fs::relative(got, home.path()).generic_string()}));
    EXPECT_TRUE(fs::relative(got, home.path()).generic_string().starts_with(folder + "/"));

    // The session's end (its sign-out) takes the files and the folder with it.
    display->forgetOfferedFiles();
    EXPECT_FALSE(fs::exists(got));
    EXPECT_FALSE(fs::exists(home.path() / folder));
}

// A file brought in is known to the display as the user's (a procedure that reads only its own
// folders may read it); no other file is, however its name climbs.
TEST_F(UploadTest, TheDisplayKnowsTheFilesItBroughtInAndNoOther) {
    const long dialog = openDialog();
    WebDisplay::Uploaded kept = display->upload(dialog, 0, "mine.rpt", "QRVREPORT 1");
    ASSERT_EQ(kept.refusal, std::nullopt);
    ASSERT_EQ(display->answer(dialog, {{"uploads", {kept.id}}}), std::nullopt);
    finish();
    ASSERT_TRUE(asked.file);
    EXPECT_TRUE(display->broughtIn(*asked.file));
    EXPECT_FALSE(display->broughtIn(home.path() / "bank" / "december.ofx"));
    EXPECT_FALSE(
        display->broughtIn(fs::path(*asked.file).parent_path() / ".." / ".." / ".." / ".." / "bank" / "december.ofx"));
}

TEST_F(UploadTest, SeveralFilesAnswerADialogThatTakesSeveralOneALine) {
    const long dialog = openDialog("?OpenMany");
    WebDisplay::Uploaded a = display->upload(dialog, 0, "a.txt", "one"), b = display->upload(dialog, 0, "b.txt", "two");
    ASSERT_EQ(a.refusal, std::nullopt);
    ASSERT_EQ(b.refusal, std::nullopt);
    ASSERT_EQ(display->answer(dialog, {{"uploads", {a.id, b.id}}}), std::nullopt);
    finish();
    ASSERT_TRUE(asked.file);
    const size_t nl = asked.file->find('\n');
    ASSERT_NE(nl, std::string::npos);
    EXPECT_EQ(contentOf(asked.file->substr(0, nl)), "one");
    EXPECT_EQ(contentOf(asked.file->substr(nl + 1)), "two");
}

// Each refusal leaves nothing written and the procedure's question open: the user can still
// answer it.
TEST_F(UploadTest, WhatAUserOrAnAttackerShouldNotBringInIsRefusedAndTheQuestionStaysOpen) {
    const long dialog = openDialog();
    const std::string badName = "That file name cannot be used: it is empty, names a folder or holds a NUL character.";
    const std::string climbing = "That file name cannot be used: a name may not climb out of its folder (\"..\").";
    struct Case {
        const char* what;
        long dialog;
        long window;
        std::string name;
        std::string bytes;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"over the limit", dialog, 0, "big.ofx", std::string(65, 'x'),
         "The file is larger than 64 bytes, the limit for a file brought in from this computer."},
        {"climbing out", dialog, 0, "../../control/control.sqlite", "x", climbing},
        {"climbing out with backslashes", dialog, 0, "..\\settings\\Quorvel.ini", "x", climbing},
        {"no more than a climb", dialog, 0, "..", "x", climbing},
        {"a dot", dialog, 0, ".", "x", badName},
        {"a NUL in the name", dialog, 0, std::string("a.ofx\0.sh", 9), "x", badName},
        {"no name", dialog, 0, "", "x", badName},
        {"no such question", dialog + 100, 0, "a.ofx", "x",
         "No file question of yours is open: the file was not taken."},
        {"neither question nor window", 0, 0, "a.ofx", "x", "Name the file question or the window the file is for."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(display->upload(c.dialog, c.window, c.name, c.bytes).refusal, c.refusal) << c.what;
        EXPECT_EQ(written(), std::set<std::string>{}) << c.what;
    }
    // The session's total: 160 bytes, so the third file of 60 is refused.
    EXPECT_EQ(display->upload(dialog, 0, "one.ofx", std::string(60, 'a')).refusal, std::nullopt);
    EXPECT_EQ(display->upload(dialog, 0, "two.ofx", std::string(60, 'b')).refusal, std::nullopt);
    EXPECT_EQ(display->upload(dialog, 0, "three.ofx", std::string(60, 'c')).refusal,
              "The files brought in during this session have reached their limit of 160 bytes. Sign out and in again "
              "to bring in more.");
    EXPECT_EQ(written().size(), 2u);
    for (const std::string& f : written()) EXPECT_TRUE(f.starts_with(sessionFolder() + "/")) << f;

    // An upload of no one's naming is no answer; the question is still there to answer.
    EXPECT_EQ(display->answer(dialog, {{"uploads", {9999}}}), "That file was not brought in for this question.");
    ASSERT_EQ(display->state()["dialogs"].size(), 1u);
    EXPECT_EQ(display->answer(dialog, {{"path", "bank/december.ofx"}}), std::nullopt);
    finish();
    ASSERT_TRUE(asked.file);
    EXPECT_EQ(fs::path(*asked.file).filename(), "december.ofx");
}

TEST_F(UploadTest, NothingIsBroughtInWithoutAnOpenQuestionOfItsOwn) {
    // No dialog shows; a window that takes files takes a drop only.
    const long win = windowId();
    EXPECT_EQ(display->upload(1, 0, "a.ofx", "x").refusal,
              "No file question of yours is open: the file was not taken.");
    // A dialog that saves a file asks for a place on the server, not for a file to read.
    const long save = openDialog("?Save");
    EXPECT_EQ(display->upload(save, 0, "a.ofx", "x").refusal,
              "No file question of yours is open: the file was not taken.");
    EXPECT_EQ(display->upload(0, win, "a.ofx", "x").refusal, "Answer the dialog first.");
    EXPECT_EQ(display->answer(save, json::object()), std::nullopt);
    // A file for one question does not answer another.
    const long first = openDialog();
    WebDisplay::Uploaded kept = display->upload(first, 0, "a.ofx", "x");
    ASSERT_EQ(kept.refusal, std::nullopt);
    ASSERT_EQ(display->answer(first, json::object()), std::nullopt);  // cancelled
    const long second = openDialog();
    EXPECT_EQ(display->answer(second, {{"uploads", {kept.id}}}), "That file was not brought in for this question.");
    EXPECT_EQ(display->upload(0, win + 100, "a.ofx", "x").refusal, "That window is not open.");
}

TEST_F(UploadTest, FilesDroppedOnAWindowThatTakesThemReachItAsPaths) {
    const long win = windowId();
    WebDisplay::Uploaded a = display->upload(0, win, "plan.png", "png"), b = display->upload(0, win, "note.txt", "txt");
    ASSERT_EQ(a.refusal, std::nullopt);
    ASSERT_EQ(b.refusal, std::nullopt);
    EXPECT_EQ(display->act({{"window", win}, {"type", "drop"}, {"files", {a.id, 999}}}),
              "That file was not brought in for this question.");
    ASSERT_EQ(display->act({{"window", win}, {"type", "drop"}, {"files", {a.id, b.id}}}), std::nullopt);
    waitFor([](const json& s) { return !s.value("busy", true); });
    finish();
    ASSERT_EQ(asked.dropped.size(), 2u);
    EXPECT_EQ(fs::path(asked.dropped[0]).filename(), "plan.png");
    EXPECT_EQ(contentOf(asked.dropped[1]), "txt");
}

// A file the window shows as its picture reaches the browser as one; a file that is none says so
// and is not served.
TEST_F(UploadTest, APictureDroppedShowsAsAPictureAndAnotherFileSaysItIsNone) {
    const long win = windowId();
    for (const auto& [name, bytes, shown] :
         {std::tuple<std::string, std::string, std::string>{"plan.png", test::pngHeader(), "PNG picture, 2 x 3"},
          {"plan.bmp", "not a bitmap", "not a picture"}}) {
        WebDisplay::Uploaded kept = display->upload(0, win, name, bytes);
        ASSERT_EQ(kept.refusal, std::nullopt);
        ASSERT_EQ(display->act({{"window", win}, {"type", "drop"}, {"files", {kept.id}}}), std::nullopt);
        json picture = waitFor([&](const json& s) {
            for (const json& c : s["windows"][0]["controls"])
                if (c["equate"] == "?Picture" && c.value("picture", "") == shown) return true;
            return false;
        });
        const json* control = nullptr;
        for (const json& c : picture["windows"][0]["controls"])
            if (c["equate"] == "?Picture") control = &c;
        ASSERT_TRUE(control);
        const std::optional<fs::path> served = display->pictureOf(win, (*control)["id"].get<int>());
        EXPECT_EQ(served.has_value(), name == "plan.png") << name;
        EXPECT_EQ(served.value_or(fs::path()).filename(), name == "plan.png" ? "plan.png" : "") << name;
    }
}

// The open dialog lists neither the installation's own folders nor the sessions' files, and
// does not reach those; a file among the sessions' files named by its path is refused for what it is.
TEST_F(UploadTest, TheDialogListsNeitherTheInstallationsOwnFoldersNorTheSessionsFiles) {
    const long dialog = openDialog();
    ASSERT_EQ(display->upload(dialog, 0, "a.ofx", "x").refusal, std::nullopt);
    std::optional<json> listing = display->listFolder(dialog, "");
    ASSERT_TRUE(listing);
    std::vector<std::string> names;
    for (const json& e : (*listing)["entries"]) names.push_back(e["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"bank", "companies"}));
    EXPECT_FALSE(display->listFolder(dialog, "uploads"));
    const std::string kept = *written().begin();
    EXPECT_EQ(display->answer(dialog, {{"path", kept}}),
              "That file is among the files brought in from the browsers' machines. Bring a file in with \"From "
              "this computer\".");
}

// The same through the web server, as a browser sends it: the body is the file.
class UploadServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folders = std::make_unique<InstallationFolders>(home.path());
        fs::create_directories(folders->settings());
        std::ofstream(folders->hostSettingsFile()) << "[Web]\nUploadLimitMB=1\n";
        context.folders = folders.get();
        context.signIn = test::signInAsAdm;
        context.signOut = [] {};
        context.menu = {{"Banking", "Drop Box", "DROPBOX"}};
        context.startProcedure = [this](std::string_view, Display* d) {
            procedures.emplace_back([this, d] {
                DisplayScope scope(d);
                try {
                    DropBox(asked);
                } catch (const SessionAborted&) {}
            });
        };
        serving = std::thread([this] { server.serve(context); });
        test::waitUntil([this] { return server.port() != 0; });
        port = server.port();
        ASSERT_NE(port, 0);
        std::optional<test::HttpAnswer> a =
            test::fetch(port, "POST", "/api/signin", "", R"({"user":"ADM","password":"x","company":"DEMO"})");
        ASSERT_TRUE(a);
        cookie = a->field("Set-Cookie").substr(0, a->field("Set-Cookie").find(';'));
    }
    void TearDown() override {
        server.stop();
        serving.join();
        for (std::thread& t : procedures) t.join();
    }

    json request(const std::string& method, const std::string& target, const std::string& body = "") {
        std::optional<test::HttpAnswer> a = test::fetch(port, method, target, cookie, body);
        return a ? json::parse(a->body, nullptr, false) : json();
    }
    json stateWhen(const std::function<bool(const json&)>& ok) {
        for (const auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;) {
            json s = request("GET", "/api/state");
            if (s.is_object() && ok(s)) return s;
            std::this_thread::sleep_for(20ms);
        }
        ADD_FAILURE() << "the state never came";
        return json();
    }
    // The Open dialog of the procedure, asked for as a user would.
    long openDialog() {
        EXPECT_TRUE(request("POST", "/api/start", R"({"procedure":"DROPBOX"})").value("ok", false));
        json w = stateWhen([](const json& s) { return !s["windows"].empty() && !s.value("busy", true); })["windows"][0];
        for (const json& c : w["controls"]) {
            if (c["equate"] != "?Open") continue;
            const json press{{"window", w["id"]}, {"type", "press"}, {"control", c["id"]}};
            EXPECT_TRUE(request("POST", "/api/act", press.dump()).value("ok", false));
        }
        return stateWhen([](const json& s) { return !s["dialogs"].empty(); })["dialogs"][0]["id"].get<long>();
    }
    // The head of an upload as the browser sends it, announcing `length` bytes.
    std::string uploadHead(long dialog, const std::string& name, size_t length) {
        return "POST /api/upload?dialog=" + std::to_string(dialog) + "&name=" + name +
               " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
               "\r\nOrigin: http://127.0.0.1:" + std::to_string(port) +
               "\r\nContent-Type: application/octet-stream\r\nCookie: " + cookie +
               "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
    }
    // The bytes of the files still on their way (written under a hidden name until whole).
    size_t bytesComing() {
        size_t bytes = 0;
        std::error_code ec;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(uploadsFolder(home.path()), ec))
            if (e.path().filename().string().ends_with(".partial")) bytes += e.file_size();
        return bytes;
    }
    bool nothingKept() {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(uploadsFolder(home.path()), ec))
            if (e.is_regular_file()) return false;
        return true;
    }

    test::ScratchFolder home;
    std::unique_ptr<InstallationFolders> folders;
    DisplayServerContext context;
    WebServer server;
    std::thread serving;
    std::vector<std::thread> procedures;
    Asked asked;
    uint16_t port = 0;
    std::string cookie;
};

TEST_F(UploadServerTest, AFileSentOverTheSessionAnswersTheDialog) {
    const long dialog = openDialog();
    test::TestConnection c(port);
    const std::string bytes = "OFXHEADER:100\n<OFX>";
    ASSERT_TRUE(c.send(uploadHead(dialog, "checking%20dec.ofx", bytes.size()) + bytes));
    std::optional<test::HttpAnswer> a = c.read(test::kNeverAnswered);
    ASSERT_TRUE(a);
    json kept = json::parse(a->body);
    ASSERT_TRUE(kept.value("ok", false)) << a->body;
    EXPECT_EQ(kept["name"], "checking dec.ofx");
    EXPECT_TRUE(request("POST", "/api/answer", json{{"dialog", dialog}, {"uploads", {kept["upload"]}}}.dump())
                    .value("ok", false));
    stateWhen([](const json& s) { return s["dialogs"].empty() && !s.value("busy", true); });
    ASSERT_TRUE(asked.file);
    EXPECT_EQ(contentOf(*asked.file), bytes);
}

// A file of no bytes is a file like any other: it answers the question, empty.
TEST_F(UploadServerTest, AnEmptyFileSentOverTheSessionAnswersTheDialogEmpty) {
    const long dialog = openDialog();
    test::TestConnection c(port);
    ASSERT_TRUE(c.send(uploadHead(dialog, "empty.txt", 0)));
    std::optional<test::HttpAnswer> a = c.read(test::kNeverAnswered);
    ASSERT_TRUE(a);
    json kept = json::parse(a->body, nullptr, false);
    ASSERT_TRUE(kept.is_object() && kept.value("ok", false)) << a->status << " " << a->body;
    EXPECT_EQ(kept["name"], "empty.txt");
    EXPECT_TRUE(request("POST", "/api/answer", json{{"dialog", dialog}, {"uploads", {kept["upload"]}}}.dump())
                    .value("ok", false));
    stateWhen([](const json& s) { return s["dialogs"].empty() && !s.value("busy", true); });
    ASSERT_TRUE(asked.file);
    EXPECT_EQ(fs::path(*asked.file).filename(), "empty.txt");
    EXPECT_TRUE(fs::exists(*asked.file));
    EXPECT_EQ(contentOf(*asked.file), "");
}

TEST_F(UploadServerTest, AFileOverTheLimitIsRefusedNamingItBeforeItIsRead) {
    const long dialog = openDialog();
    test::TestConnection c(port);
    ASSERT_TRUE(c.send(uploadHead(dialog, "big.ofx", kMegabyte + 1)));
    std::optional<test::HttpAnswer> a = c.read(test::kNeverAnswered);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 413);
    EXPECT_EQ(json::parse(a->body).value("refusal", ""),
              "The file is larger than 1 MB, the limit for a file brought in from this computer.");
    EXPECT_TRUE(nothingKept());
    EXPECT_EQ(request("GET", "/api/state")["dialogs"].size(), 1u);  // the question is still open
}

TEST_F(UploadServerTest, AnUploadCutOffMidwayLeavesNothingAndTheQuestionOpen) {
    const long dialog = openDialog();
    {
        test::TestConnection c(port);
        ASSERT_TRUE(c.send(uploadHead(dialog, "half.ofx", 1000) + std::string(500, 'x')));
        ASSERT_TRUE(test::waitUntil([&] { return bytesComing() == 500u; })) << "the half that came was not written";
    }  // the browser went away
    // The server never had the whole body: what it wrote goes once it sees the browser gone, and
    // nothing reached the display.
    EXPECT_TRUE(test::waitUntil([&] { return nothingKept(); }));
    json s = request("GET", "/api/state");
    EXPECT_EQ(s["dialogs"].size(), 1u);
    // Without the session nothing is taken at all.
    std::string head = uploadHead(dialog, "a.ofx", 1);
    head.replace(head.find(cookie), cookie.size(), "qrvsession=forged");
    test::TestConnection c(port);
    ASSERT_TRUE(c.send(head + "x"));
    std::optional<test::HttpAnswer> a = c.read(test::kNeverAnswered);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 401);
    EXPECT_TRUE(nothingKept());
}

// A file goes to the disk as it comes, never held whole; a session has a few on their way at once,
// and one more is refused before its body is read until one of them has arrived.
TEST_F(UploadServerTest, AFileIsWrittenAsItComesAndOnlyAFewComeAtOnce) {
    const long dialog = openDialog();
    std::vector<test::TestConnection> coming;
    for (int i = 0; i < kUploadsInFlight; ++i) {
        coming.emplace_back(port);
        ASSERT_TRUE(coming.back().send(uploadHead(dialog, "slow.ofx", 1000) + std::string(500, 'x')));
    }
    ASSERT_TRUE(test::waitUntil([&] { return bytesComing() == kUploadsInFlight * 500u; }));
    auto sendWhole = [&](const std::string& name) {
        test::TestConnection c(port);
        EXPECT_TRUE(c.send(uploadHead(dialog, name, 1) + "x"));
        return c.read(test::kNeverAnswered);
    };
    std::optional<test::HttpAnswer> refused = sendWhole("fifth.ofx");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(json::parse(refused->body).value("refusal", ""), uploadsStillComing());

    ASSERT_TRUE(coming.front().send(std::string(500, 'x')));
    std::optional<test::HttpAnswer> arrived = coming.front().read(test::kNeverAnswered);
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(json::parse(arrived->body).value("ok", false)) << arrived->body;
    std::optional<test::HttpAnswer> taken = sendWhole("next.ofx");
    ASSERT_TRUE(taken);
    EXPECT_TRUE(json::parse(taken->body).value("ok", false)) << taken->body;
}

TEST(UploadNames, NamesAreKeptSafe) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"statement.ofx", "statement.ofx"},
        {"C:\\fakepath\\statement.ofx", "statement.ofx"},
        {"folder/statement.ofx", "statement.ofx"},
        {"tab\there\n.txt", "tab_here_.txt"},
        {".hidden", "hidden"},
        {"trailing. . ", "trailing"},
        {"CON", "_CON"},
        {"nul.txt", "_nul.txt"},
        {"LPT1.csv", "_LPT1.csv"},
        {"conin$", "_conin$"},
        {"CONOUT$.txt", "_CONOUT$.txt"},
        {"COM0.ofx", "_COM0.ofx"},
        {"lpt0", "_lpt0"},
        {"COM\u00B9.txt", "_COM\u00B9.txt"},
        {"LPT\u00B3", "_LPT\u00B3"},
        {"COM10.txt", "COM10.txt"},
        {"CONIN.txt", "CONIN.txt"},
        {"COMPANY.csv", "COMPANY.csv"},
        {std::string(200, 'a') + ".ofx", std::string(116, 'a') + ".ofx"},
        {"..", std::nullopt},
        {"a/../b", std::nullopt},
        {"...", std::nullopt},
        {"", std::nullopt},
        {std::string("x\0y", 3), std::nullopt},
    };
    for (const auto& [sent, kept] : cases) EXPECT_EQ(safeUploadName(sent), kept) << sent;
}

TEST(UploadNames, TheLimitsComeFromTheSettingsInWholeMegabytes) {
    EXPECT_EQ(uploadLimitsSetting("", "").perFile, 20 * kMegabyte);
    EXPECT_EQ(uploadLimitsSetting("", "").perSession, 100 * kMegabyte);
    EXPECT_EQ(uploadLimitsSetting("5", "12").perFile, 5 * kMegabyte);
    EXPECT_EQ(uploadLimitsSetting("5", "12").perSession, 12 * kMegabyte);
    EXPECT_EQ(uploadLimitsSetting("0", "x").perFile, 20 * kMegabyte);
    EXPECT_EQ(uploadLimitsSetting("200", "").perSession, 200 * kMegabyte);  // never below one file
    EXPECT_EQ(uploadTooLarge(20 * kMegabyte),
              "The file is larger than 20 MB, the limit for a file brought in from this computer.");
}

}  // namespace
