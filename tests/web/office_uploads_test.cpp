// Files brought in from the browsers' machines at the office server: a user's file goes to that
// user's worker only, for a question of that user's own, and the session's files go with its
// worker, even one that was killed.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "tests/web/office_client.h"

namespace {

using nlohmann::json;
using qrvtest::OfficeBrowser;
using qrvtest::OfficeUnderTest;
using qrvtest::workerOf;
namespace fs = std::filesystem;

// Every file under the installation's folder of the sessions' files.
std::vector<std::string> filesBroughtIn(const OfficeUnderTest& office) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(office.home() / "uploads", ec))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), office.home()).generic_string());
    return out;
}

// The outside journal's file question of the import window, over a new batch of the desk.
std::optional<json> outsideJournalQuestion(OfficeBrowser& b) {
    qrvtest::addBatch(b, "From the bank's site");
    std::optional<json> desk = qrvtest::deskShowing(b, "From the bank's site");
    if (!desk) return std::nullopt;
    b.act(*desk, "press", "?IMPORT");
    std::optional<json> import = b.waitForWindow("Import GL Transactions");
    if (!import) return std::nullopt;
    b.act(*import, "press", "?ImportOutside");
    std::optional<json> s = b.waitFor([](const json& st) { return !st["dialogs"].empty(); });
    return s ? std::optional<json>((*s)["dialogs"][0]) : std::nullopt;
}

TEST(OfficeUploads, AFileGoesOnlyToItsOwnUsersQuestionAndLeavesWithTheSession) {
    OfficeUnderTest office;
    ASSERT_TRUE(office.running());
    OfficeBrowser adm(office.port()), acc(office.port(), "127.0.0.2");
    ASSERT_TRUE(adm.signIn("ADM").value("ok", false));
    ASSERT_TRUE(acc.signIn("ACC").value("ok", false));
    std::optional<json> question = outsideJournalQuestion(adm);
    ASSERT_TRUE(question);
    ASSERT_EQ(question->value("title", ""), "Select a QuickBooks Export Text File");
    const std::string target = "/api/upload?dialog=" + std::to_string((*question)["id"].get<long>()) + "&name=j.csv";

    // ACC's browser names ADM's question: its request reaches ACC's worker, where no question of
    // ACC's is open.
    json refused = acc.upload(target, "Trans #,Type\n");
    EXPECT_EQ(refused.value("refusal", ""), "No file question of yours is open: the file was not taken.");
    // Without a session nothing reaches a worker at all.
    OfficeBrowser stranger(office.port(), "127.0.0.3");
    stranger.upload(target, "x");
    EXPECT_EQ(stranger.lastStatus(), 401);
    EXPECT_EQ(filesBroughtIn(office), std::vector<std::string>{});
    std::optional<json> still = adm.waitFor([](const json& s) { return s["dialogs"].size() == 1; });
    ASSERT_TRUE(still);

    // ADM's own file is taken, in a folder of ADM's worker.
    json kept = adm.upload(target, "Trans #,Type,Date\n");
    ASSERT_TRUE(kept.value("ok", false)) << kept.dump();
    const pid_t admWorker = workerOf(office, "ADM");
    std::vector<std::string> files = filesBroughtIn(office);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].starts_with("uploads/" + std::to_string(admWorker) + "-")) << files[0];
    EXPECT_TRUE(files[0].ends_with("/j.csv")) << files[0];

    // A worker that is killed cannot tidy up: the server removes its session's files.
    ASSERT_EQ(::kill(admWorker, SIGKILL), 0);
    EXPECT_TRUE(qrvtest::waitForProcessEnd(admWorker, std::chrono::seconds(60)));
    // The browser learns that its session ended; signing in again waits for the end of the session
    // that was, and its files went before it did.
    adm.get("/api/menu");
    EXPECT_EQ(adm.lastStatus(), 401);
    ASSERT_TRUE(adm.signIn("ADM").value("ok", false));
    EXPECT_EQ(filesBroughtIn(office), std::vector<std::string>{});
}

}  // namespace
