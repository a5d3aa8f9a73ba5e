// Send To's text file at the office server, as a user's browser asks for it: a link planted in the
// installation's folder that leads to a file outside, not there yet, is refused in the save dialog
// and nothing is written outside; a plain name is written in the installation's folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/web/office_client.h"

namespace {

using nlohmann::json;
using qrvtest::OfficeBrowser;
using qrvtest::OfficeUnderTest;
namespace fs = std::filesystem;

// The chart of accounts sent to a text file: the save dialog once it shows.
std::optional<json> sendToTextFile(OfficeBrowser& b) {
    const std::optional<json> list = b.waitForWindow("General Ledger Accounts");
    if (!list) return std::nullopt;
    b.act(*list, "press", "?SendTo");
    std::optional<json> s = b.waitFor([](const json& st) { return !st["dialogs"].empty(); });
    if (!s || (*s)["dialogs"][0].value("kind", "") != "popup") return std::nullopt;
    b.answer((*s)["dialogs"][0], 2);  // "Text File..."
    s = b.waitFor([](const json& st) { return !st["dialogs"].empty() && st["dialogs"][0]["kind"] == "file"; });
    if (!s) return std::nullopt;
    return (*s)["dialogs"][0];
}

TEST(OfficeSendTo, ALinkToAFileOutsideNotThereYetIsRefusedAndNothingIsWrittenOutside) {
    OfficeUnderTest office;
    ASSERT_TRUE(office.running());
    const fs::path outside = office.home().parent_path() / "outside";
    fs::create_directories(outside);
    fs::create_symlink(outside / "notes.txt", office.home() / "notes.txt");
    OfficeBrowser adm{office.port()};
    ASSERT_TRUE(adm.signIn("ADM").value("ok", false));
    ASSERT_TRUE(adm.start("BROWSEGLMASTER").value("ok", false));

    std::optional<json> save = sendToTextFile(adm);
    ASSERT_TRUE(save);
    EXPECT_TRUE((*save).value("save", false));
    const json refused = adm.post("/api/answer", json{{"dialog", (*save)["id"]}, {"path", "notes.txt"}});
    EXPECT_FALSE(refused.value("ok", true)) << refused.dump();
    EXPECT_EQ(refused.value("refusal", ""), "Choose a file inside the installation's folder.");
    EXPECT_TRUE(adm.post("/api/answer", json{{"dialog", (*save)["id"]}}).value("ok", false));  // cancelled
    ASSERT_TRUE(adm.waitFor([](const json& st) { return !st.value("busy", true) && st["dialogs"].empty(); }));
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(fs::is_symlink(office.home() / "notes.txt"));

    save = sendToTextFile(adm);
    ASSERT_TRUE(save);
    EXPECT_TRUE(adm.post("/api/answer", json{{"dialog", (*save)["id"]}, {"path", "chart.txt"}}).value("ok", false));
    EXPECT_TRUE(adm.waitFor([](const json& st) {
        for (const json& f : st["files"])
            if (f.value("name", "") == "chart.txt") return true;
        return false;
    }));
    EXPECT_TRUE(fs::is_regular_file(office.home() / "chart.txt"));
    EXPECT_TRUE(fs::is_empty(outside));
}

}  // namespace
