// The files a user names at the browser, as a window's field and its messages meet them: a file
// brought in from the user's computer is shown by its own name while the procedure reads it by its
// path, and typing that name again, or a name as the file dialog shows it, reaches the same file;
// the server's own paths never reach the user; names the user may not give are refused with the
// name as typed.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "host/web/web_display.h"
#include "runtime/files/user_file_name.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "support/scratch_folder.h"
#include "tests/web/display_state_wait.h"
#include "tests/web/procedure_thread.h"

namespace {

using namespace qrv;
using nlohmann::json;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A window with a file name field, its "..." button and Read, which reads the file the field names
// and says so with the file's full path, as the ledger's procedures name the files they read.
void ReadBox(std::vector<std::string>& read) {
    Str<255> name;
    Window w("Read Box", {0, 0, 240, 60});
    w.entry("?File", {8, 8, 180, 10}, name, "@s255");
    w.button("?Lookup", "...", {192, 8, 12, 10});
    w.button("?Read", "&Read", {8, 30, 45, 14});
    w.button("?Close", "Close", {190, 40, 45, 14});
    struct Manager : WindowManager {
        Manager(Window& w, Str<255>& name, std::vector<std::string>& read) : WindowManager(w), name(name), read(read) {}
        Str<255>& name;
        std::vector<std::string>& read;
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            AddItem(window().id("?Close"), RequestCancelled);
            Open();
            return Level::GoOn;
        }
        int TakeAccepted() override {
            Window& w = window();
            if (w.field() == w.id("?Lookup")) {
                FileDialog d;
                d.title = "Select a Statement File";
                if (std::optional<std::string> chosen = askFile(d)) name = userFileShown(*chosen);
                w.displayAll();
            } else if (w.field() == w.id("?Read")) {
                w.updateAll();
                const TypedFile file = typedUserFile(clip(name.str()), FileUse::Read);
                if (file.refused()) {
                    message(file.refusal, "Read Box", Icon::Exclamation);
                } else {
                    read.push_back(file.path);
                    std::ifstream in(file.path);
                    std::string first;
                    std::getline(in, first);
                    message("Read " + file.path + ": " + first, "Read Box", Icon::Information);
                }
            }
            return WindowManager::TakeAccepted();
        }
    } manager(w, name, read);
    manager.Run();
}

class NamedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"bank", "control", "uploads/4242-1/1"}) fs::create_directories(home.path() / folder);
        std::ofstream(home.path() / "bank" / "dec.ofx") << "the bank folder's statement";
        std::ofstream(home.path() / "control" / "control.sqlite") << "the ledger's own";
        std::ofstream(home.path() / "uploads" / "4242-1" / "1" / "theirs.ofx") << "another session's";
        setUserFilesFolder(home.path());
        display = std::make_unique<WebDisplay>(home.path());
        thread = test::startOnDisplay(*display, [this] { ReadBox(read); });
    }
    void TearDown() override {
        display->shutdown(5s);
        if (thread.joinable()) thread.join();
        setUserFilesFolder({});
    }

    json window() {
        return test::waitForState(
            *display, [](const json& s) { return !s["windows"].empty() && !s.value("busy", true); })["windows"][0];
    }
    json control(const std::string& equate) {
        const json w = window();
        for (const json& c : w["controls"])
            if (c["equate"] == equate) return c;
        return json();
    }
    std::optional<std::string> act(const std::string& type, const std::string& equate, json more = json::object()) {
        more["window"] = window()["id"];
        more["type"] = type;
        more["control"] = control(equate)["id"];
        return display->act(more);
    }
    // The message box that shows, answered: its lines joined.
    std::string message() {
        const json d = test::waitForState(*display, [](const json& s) {
            return !s["dialogs"].empty() && s["dialogs"][0]["kind"] == "message";
        })["dialogs"][0];
        std::string text;
        for (const json& line : d["lines"]) text += (text.empty() ? "" : "|") + line.get<std::string>();
        EXPECT_EQ(display->answer(d["id"].get<long>(), {{"choice", 1}}), std::nullopt);
        return text;
    }
    std::string typeAndRead(const std::string& typed) {
        EXPECT_EQ(act("type", "?File", {{"text", typed}}), std::nullopt);
        EXPECT_EQ(act("press", "?Read"), std::nullopt);
        return message();
    }

    test::ScratchFolder home;
    std::unique_ptr<WebDisplay> display;
    std::thread thread;
    std::vector<std::string> read;
};

TEST_F(NamedFilesTest, AFileBroughtInIsShownByItsOwnNameAndThatNameReachesItAgain) {
    ASSERT_EQ(act("press", "?Lookup"), std::nullopt);
    const json dialog = test::waitForState(*display, [](const json& s) { return !s["dialogs"].empty(); })["dialogs"][0];
    const long id = dialog["id"].get<long>();
    const WebDisplay::Uploaded kept = display->upload(id, 0, "checking statement.ofx", "the user's statement");
    ASSERT_EQ(kept.refusal, std::nullopt);
    ASSERT_EQ(display->answer(id, {{"uploads", {kept.id}}}), std::nullopt);
    EXPECT_EQ(control("?File")["text"], "checking statement.ofx");

    ASSERT_EQ(act("press", "?Read"), std::nullopt);  // the field accepted as it stands
    EXPECT_EQ(message(), "Read checking statement.ofx: the user's statement");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(display->broughtIn(read[0])) << read[0];
    // Typed over with the same name: the same file.
    EXPECT_EQ(typeAndRead("checking statement.ofx"), "Read checking statement.ofx: the user's statement");
    EXPECT_EQ(read.back(), read[0]);
    // A name as the file dialog shows it: the installation's file, named as the user typed it.
    EXPECT_EQ(typeAndRead("bank/dec.ofx"), "Read bank/dec.ofx: the bank folder's statement");
    EXPECT_EQ(read.back(), (home.path() / "bank" / "dec.ofx").string());
}

TEST_F(NamedFilesTest, NamesTheUserMayNotGiveAreRefusedAsTyped) {
    const std::vector<std::string> refused = {"/etc/passwd", "../outside.txt", "control/control.sqlite",
                                              "uploads/4242-1/1/theirs.ofx"};
    for (const std::string& typed : refused) {
        const std::string said = typeAndRead(typed);
        EXPECT_TRUE(said.starts_with("The file " + typed + " ")) << said;
        EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
        EXPECT_EQ(said.find(home.path().string()), std::string::npos) << said;
    }
    EXPECT_TRUE(read.empty());
}

}  // namespace
