// The office server with several users at once, through the web display's own requests: each
// signed-in user in a worker process of their own, meeting the others only as stations do.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <thread>

#include "support/balance_rule.h"
#include "support/damaged_database.h"
#include "support/scratch_folder.h"
#include "tests/web/office_client.h"

namespace {

using nlohmann::json;
using qrvtest::addBatch;
using qrvtest::deskShowing;
using qrvtest::OfficeBrowser;
using qrvtest::OfficeUnderTest;
using qrvtest::workerOf;

constexpr const char* kDesk = qrvtest::kBatchDesk;

constexpr auto kWorkerEnd = qrv::test::kNeverAnswered;
constexpr const char* kNewEntry = "Adding a Group of Transactions";

// On the open desk: the batch's row picked and "Insert" pressed for a new entry in it.
void insertEntryIn(OfficeBrowser& b, const std::string& batch) {
    std::optional<json> desk = deskShowing(b, batch);
    ASSERT_TRUE(desk);
    b.act(*desk, "select", "?BROWSE:1", json{{"row", qrvtest::rowWith(*desk, "?BROWSE:1", batch)}});
    b.act(*desk, "press", "?INSERT");
}

// Every window of the browser closed with its close box, the entry form cancelled first.
void closeEverything(OfficeBrowser& b) {
    for (int round = 0; round < 5; ++round) {
        std::optional<json> s =
            b.waitFor([](const json& st) { return !st.value("busy", true) && st["dialogs"].empty(); });
        if (!s || (*s)["windows"].empty()) return;
        json top = (*s)["windows"].back();
        if (qrvtest::controlId(top, "?CANCEL") >= 0) b.act(top, "press", "?CANCEL");
        else if (qrvtest::controlId(top, "?Cancel") >= 0) b.act(top, "press", "?Cancel");
        else b.post("/api/act", json{{"window", top["id"]}, {"type", "close"}});
    }
}

std::optional<json> openChartOfAccounts(OfficeBrowser& b) {
    if (!b.start("BROWSEGLMASTER").value("ok", false)) return std::nullopt;
    return b.waitForWindow("General Ledger Accounts");
}

// The chart of accounts open and the change form of its row.
std::optional<json> changeAccount(OfficeBrowser& b, int row) {
    std::optional<json> list = openChartOfAccounts(b);
    if (!list) return std::nullopt;
    b.act(*list, "select", "?BROWSE:1", json{{"row", row}});
    b.act(*list, "press", "?CHANGE:2");
    return b.waitForWindow("Changing a GL Account");
}

void expectCompanyWhole(const OfficeUnderTest& office) {
    EXPECT_EQ(qrvtest::integrityCheck(office.companyDatabase()), "ok");
    EXPECT_EQ(qrvtest::balanceRuleBreaches(office.companyDatabase()), std::vector<std::string>{});
}

TEST(OfficeServer, TwoUsersWorkAsTwoStationsAndAKilledWorkerEndsOnlyItsSession) {
    OfficeUnderTest office;
    ASSERT_TRUE(office.running());
    OfficeBrowser adm(office.port()), acc(office.port(), "127.0.0.2");
    ASSERT_TRUE(adm.signIn("ADM").value("ok", false));
    ASSERT_TRUE(acc.signIn("ACC").value("ok", false));

    // Each in a worker of its own, each worker with its own user, both in the logged-in users.
    const pid_t admWorker = workerOf(office, "ADM"), accWorker = workerOf(office, "ACC");
    EXPECT_EQ(office.signedIn().size(), 2u);
    EXPECT_GT(admWorker, 0);
    EXPECT_GT(accWorker, 0);
    EXPECT_NE(admWorker, accWorker);
    EXPECT_EQ(adm.get("/api/session").value("user", ""), "ADM");
    EXPECT_EQ(acc.get("/api/session").value("user", ""), "ACC");

    // Both change one account: the later save is told of the earlier one, as between stations.
    std::optional<json> accForm = changeAccount(acc, 2), admForm = changeAccount(adm, 2);
    ASSERT_TRUE(accForm && admForm);
    adm.act(*admForm, "type", "?GLM:Description", json{{"text", "Changed by ADM"}});
    adm.act(*admForm, "press", "?OK");
    ASSERT_TRUE(adm.waitFor([](const json& s) { return !s.value("busy", true) && s["windows"].size() == 1; }));
    acc.act(*accForm, "type", "?GLM:Description", json{{"text", "Changed by ACC"}});
    acc.act(*accForm, "press", "?OK");
    std::optional<json> changed = acc.waitForMessage();
    ASSERT_TRUE(changed);
    EXPECT_NE(changed->value("text", "").find("changed by another station"), std::string::npos)
        << changed->value("text", "");
    acc.answer(*changed, 1);
    closeEverything(acc);
    closeEverything(adm);

    // ADM enters in a batch: the batch is in use by ADM, and ACC is told so in the words of the desk.
    addBatch(adm, "Office Batch");
    insertEntryIn(adm, "Office Batch");
    ASSERT_TRUE(adm.waitForWindow(kNewEntry));
    EXPECT_EQ(office.batchInUseBy(1), "ADM");
    ASSERT_TRUE(acc.start("BROWSEGLBATCH").value("ok", false));
    insertEntryIn(acc, "Office Batch");
    std::optional<json> inUse = acc.waitForMessage();
    ASSERT_TRUE(inUse);
    EXPECT_EQ(inUse->value("title", ""), "Batch In Use");
    EXPECT_NE(inUse->value("text", "").find("by user ADM."), std::string::npos) << inUse->value("text", "");
    acc.answer(*inUse, 1);  // Cancel

    // ADM's worker is killed: ADM's browser is asked to sign in, ACC works on, the company is whole.
    ASSERT_EQ(::kill(admWorker, SIGKILL), 0);
    ASSERT_TRUE(qrvtest::waitForProcessEnd(admWorker, kWorkerEnd));
    adm.get("/api/menu");
    EXPECT_EQ(adm.lastStatus(), 401);
    EXPECT_EQ(acc.get("/api/session").value("user", ""), "ACC");
    expectCompanyWhole(office);

    // ADM signs in again, in a new worker; the killed session's mark holds no one up.
    ASSERT_TRUE(adm.signIn("ADM").value("ok", false));
    EXPECT_NE(workerOf(office, "ADM"), admWorker);
    EXPECT_EQ(office.signedIn().size(), 2u);
    insertEntryIn(acc, "Office Batch");
    EXPECT_TRUE(acc.waitForWindow(kNewEntry));
    EXPECT_EQ(office.batchInUseBy(1), "ACC");

    // Signing out ends each worker.
    closeEverything(acc);
    EXPECT_TRUE(acc.post("/api/signout", json::object()).value("ok", false));
    EXPECT_TRUE(adm.post("/api/signout", json::object()).value("ok", false));
    EXPECT_TRUE(qrvtest::waitForProcessEnd(accWorker, kWorkerEnd));
    EXPECT_EQ(office.batchInUseBy(1), "");
    expectCompanyWhole(office);
    EXPECT_EQ(office.stop(), 0);
}

TEST(OfficeServer, FiveUsersAtOnceEachWithAWorkerAndASecondBrowserIsOfferedTheSession) {
    const std::vector<std::string> users{"ADM", "ACC", "CLK", "U04", "U05"};
    qrvtest::OfficeSetup setup;
    setup.extraUsers = {"U04", "U05"};
    OfficeUnderTest office(setup);
    ASSERT_TRUE(office.running());
    std::vector<OfficeBrowser> browsers;
    for (size_t i = 0; i < users.size(); ++i) browsers.emplace_back(office.port(), "127.0.0." + std::to_string(i + 1));

    // All sign in and open the desk at once.
    std::vector<std::thread> at;
    std::vector<int> opened(users.size(), 0);
    for (size_t i = 0; i < users.size(); ++i)
        at.emplace_back([&, i] {
            if (!browsers[i].signIn(users[i]).value("ok", false)) return;
            browsers[i].start("BROWSEGLBATCH");
            opened[i] = browsers[i].waitForWindow(kDesk).has_value();
        });
    for (std::thread& t : at) t.join();
    EXPECT_EQ(opened, std::vector<int>(users.size(), 1));
    std::set<pid_t> workers;
    for (const qrvtest::SignedInRow& r : office.signedIn()) workers.insert(r.pid);
    EXPECT_EQ(workers.size(), users.size());
    for (size_t i = 0; i < users.size(); ++i) EXPECT_EQ(browsers[i].get("/api/session").value("user", ""), users[i]);

    // Each worker weighs its own user's rights: CLK may not change an account, ACC may.
    std::optional<json> clkList = openChartOfAccounts(browsers[2]);
    ASSERT_TRUE(clkList);
    browsers[2].act(*clkList, "press", "?CHANGE:2");
    std::optional<json> denied = browsers[2].waitForMessage();
    ASSERT_TRUE(denied);
    EXPECT_EQ(denied->value("text", ""),
              "Your user access level is insufficient to make changes to the Chart of Accounts.");
    browsers[2].answer(*denied, 1);
    EXPECT_TRUE(changeAccount(browsers[1], 3));

    // ACC signs in from another browser: offered the session, which moves there windows and all.
    const pid_t accWorker = workerOf(office, "ACC");
    OfficeBrowser second(office.port(), "127.0.0.9");
    json offer = second.signIn("ACC");
    EXPECT_FALSE(offer.value("ok", true));
    EXPECT_TRUE(offer.value("takeOver", false));
    browsers[1].get("/api/menu");
    EXPECT_EQ(browsers[1].lastStatus(), 200) << "an offer takes nothing away";
    // The first browser waits for its next state meanwhile: the take-over answers it, saying why.
    const long version = browsers[1].get("/api/state").value("version", 0L);
    std::future<std::pair<int, json>> waiting = std::async(std::launch::async, [old = browsers[1], version]() mutable {
        json answer = old.get("/api/state?since=" + std::to_string(version));
        return std::make_pair(old.lastStatus(), answer);
    });
    ASSERT_TRUE(second.signIn("ACC", true).value("ok", false));
    const auto [pollStatus, pollAnswer] = waiting.get();
    EXPECT_EQ(pollStatus, 401);
    EXPECT_EQ(pollAnswer.value("refusal", ""),
              "Your session was taken over in another browser. Sign in again to take it back.");
    EXPECT_TRUE(second.waitForWindow(kDesk));
    json refused = browsers[1].get("/api/menu");
    EXPECT_EQ(browsers[1].lastStatus(), 401);
    EXPECT_EQ(refused.value("refusal", ""),
              "Your session was taken over in another browser. Sign in again to take it back.");
    EXPECT_EQ(workerOf(office, "ACC"), accWorker);
    browsers[1] = second;

    // Each closes the desk and signs out: every worker ends and no one is left signed in.
    for (size_t i = 0; i < users.size(); ++i) {
        closeEverything(browsers[i]);
        EXPECT_TRUE(browsers[i].post("/api/signout", json::object()).value("ok", false)) << users[i];
    }
    for (pid_t w : workers) EXPECT_TRUE(qrvtest::waitForProcessEnd(w, kWorkerEnd));
    EXPECT_TRUE(office.signedIn().empty());
    EXPECT_EQ(office.stop(), 0);
}

TEST(OfficeServer, ASessionLeftUnusedEndsClosingItsWindowsAndReleasingItsBatch) {
    qrvtest::OfficeSetup setup;
    setup.webSettings = "SessionIdleMinutes=0.25";  // 15 seconds
    OfficeUnderTest office(setup);
    ASSERT_TRUE(office.running());
    OfficeBrowser adm(office.port()), acc(office.port(), "127.0.0.2");
    ASSERT_TRUE(adm.signIn("ADM").value("ok", false));
    addBatch(adm, "Left Open");
    insertEntryIn(adm, "Left Open");
    ASSERT_TRUE(adm.waitForWindow(kNewEntry));
    const pid_t worker = workerOf(office, "ADM");
    EXPECT_EQ(office.batchInUseBy(1), "ADM");

    // The browser is left as it is (closed without signing out): the session ends by itself.
    ASSERT_TRUE(qrvtest::waitForProcessEnd(worker, kWorkerEnd));
    EXPECT_EQ(office.batchInUseBy(1), "");
    EXPECT_TRUE(office.signedIn().empty());
    adm.get("/api/state");
    EXPECT_EQ(adm.lastStatus(), 401);

    // It blocks nobody: another user enters in the batch, and the user signs in again.
    ASSERT_TRUE(acc.signIn("ACC").value("ok", false));
    ASSERT_TRUE(acc.start("BROWSEGLBATCH").value("ok", false));
    insertEntryIn(acc, "Left Open");
    EXPECT_TRUE(acc.waitForWindow(kNewEntry));
    ASSERT_TRUE(adm.signIn("ADM").value("ok", false));
    expectCompanyWhole(office);
}

// Signing in without a company where the installation has several offers them once the password
// is right (and only then); the one chosen opens.
TEST(OfficeServer, ASignInWithoutACompanyAmongSeveralIsOfferedThemToChoose) {
    qrvtest::OfficeSetup setup;
    setup.demoGroup = true;
    OfficeUnderTest office(setup);
    ASSERT_TRUE(office.running());
    OfficeBrowser b(office.port());
    json wrong = b.post("/api/signin", json{{"user", "ACC"}, {"password", "not-the-password"}, {"company", ""}});
    EXPECT_FALSE(wrong.value("ok", true));
    EXPECT_FALSE(wrong.contains("companies"));

    json answer = b.post("/api/signin", json{{"user", "ACC"}, {"password", qrvtest::kOfficePassword}, {"company", ""}});
    EXPECT_FALSE(answer.value("ok", true));
    EXPECT_EQ(answer.value("refusal", ""), "Choose the company to work in.");
    std::vector<std::string> ids;
    for (const json& c : answer["companies"]) ids.push_back(c.value("id", ""));
    EXPECT_EQ(ids, (std::vector<std::string>{"DEMO", "EQUIP", "PROP"}));
    EXPECT_EQ(answer["companies"][0].value("name", ""), "Summit Ridge Builders, Inc.");

    json chosen =
        b.post("/api/signin", json{{"user", "ACC"}, {"password", qrvtest::kOfficePassword}, {"company", "EQUIP"}});
    EXPECT_TRUE(chosen.value("ok", false)) << chosen.dump();
    EXPECT_EQ(b.get("/api/session").value("company", ""), "EQUIP");
}

// A folder of the installation that leads outside while the server serves: the user signing in is
// told the installation's folders need the administrator; the server's log names the folder.
TEST(OfficeServer, ASignInWhileAFolderLeadsOutsideSaysWhomToAskAndTheLogNamesTheFolder) {
    qrv::test::ScratchFolder outside;
    qrvtest::OfficeSetup setup;
    setup.keepErrors = true;
    OfficeUnderTest office(setup);
    ASSERT_TRUE(office.running());
    std::filesystem::rename(office.home() / "settings", outside.path() / "settings");
    std::filesystem::create_directory_symlink(outside.path() / "settings", office.home() / "settings");
    OfficeBrowser adm(office.port());
    const json refused = adm.signIn("ADM");
    EXPECT_FALSE(refused.value("ok", true));
    EXPECT_EQ(refused.value("refusal", ""),
              "The server cannot start your session: the installation's folders need the administrator's attention. "
              "The server's log names the folder.");
    const std::string log = office.errorOutput();
    EXPECT_NE(log.find("The installation's folder \"settings\" leads outside the installation"), std::string::npos)
        << log;
}

// The control database's pages damaged while the server serves: the right password is told the
// database's own failure, its file named as the installation shows it, not a wrong password; the
// server's log says it of the user, naming the file whole.
TEST(OfficeServer, ASignInOnADamagedControlDatabaseIsToldTheDatabasesFailureAndTheLogSaysIt) {
    qrvtest::OfficeSetup setup;
    setup.keepErrors = true;
    OfficeUnderTest office(setup);
    ASSERT_TRUE(office.running());
    const std::filesystem::path control = office.home() / "control" / "control.sqlite";
    ASSERT_TRUE(qrvtest::damageTables(control, {"USERFILE"}));
    OfficeBrowser adm(office.port());
    const json refused = adm.signIn("ADM");
    EXPECT_FALSE(refused.value("ok", true));
    const std::string failure = "attempting to access a record from the USERFILE file.";
    EXPECT_EQ(refused.value("refusal", ""),
              "Error: (database disk image is malformed (11) in control/control.sqlite) " + failure);
    const std::string log = office.errorOutput();
    EXPECT_NE(log.find("office server: the sign-in of ADM could not be checked: Error: (database disk image is "
                       "malformed (11) in " +
                       control.string() + ") " + failure),
              std::string::npos)
        << log;
}

// What the server's processes keep in `temporary`: each process's own folder ("qrvgl-..."), and
// nothing else of theirs.
std::set<std::filesystem::path> temporaryEntries(const std::filesystem::path& temporary) {
    std::set<std::filesystem::path> entries;
    for (const auto& e : std::filesystem::directory_iterator(temporary)) entries.insert(e.path());
    return entries;
}

// A trial balance format added by the user and printed to the preview, which stays open: its pages
// and the preview's page images wait in the worker's temporary folder. Answers what was made in
// `temporary` meanwhile.
std::set<std::filesystem::path> trialBalanceInPreview(OfficeBrowser& b, const std::filesystem::path& temporary) {
    const std::set<std::filesystem::path> before = temporaryEntries(temporary);
    if (!b.start("BROWSEGLTRIALBALANCELIMITS").value("ok", false)) return {};
    std::optional<json> list = b.waitForWindow("Trial Balance Listing");
    if (!list) return {};
    b.act(*list, "press", "?Insert");
    std::optional<json> set = b.waitForWindow("Trial Balance Listing  (");
    if (!set) return {};
    b.act(*set, "type", "?GLL:ReportTitle", json{{"text", "Pages in the preview"}});
    b.act(*set, "press", "?SaveAndPrint");
    if (!b.waitFor(
            [](const json& s) { return !s["dialogs"].empty() && s["dialogs"][0].value("kind", "") == "preview"; }))
        return {};
    std::set<std::filesystem::path> made;
    for (const std::filesystem::path& f : temporaryEntries(temporary))
        if (!before.contains(f)) made.insert(f);
    return made;
}

// A print queue program ("lp") that tells its process by a file `told` and waits there until it is
// ended: a print under way for as long as the test wants.
std::filesystem::path printQueueThatWaits(const std::filesystem::path& folder, const std::filesystem::path& told) {
    const std::filesystem::path lp = folder / "lp";
    std::ofstream(lp) << "#!/bin/sh\necho $$ > '" << told.string() << ".new' && mv '" << told.string() << ".new' '"
                      << told.string() << "'\nexec sleep 3600\n";
    std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
    return lp;
}

// The process the print queue program told in `told`, once it has; 0 when none did within the limit.
pid_t printUnderWay(const std::filesystem::path& told) {
    for (const auto until = std::chrono::steady_clock::now() + kWorkerEnd; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
        pid_t pid = 0;
        if (std::ifstream(told) >> pid) return pid;
    }
    return 0;
}

// A worker killed while its report's pages wait in the preview, or while they are printed, cannot
// remove its temporary folder: the next worker to start removes it, and leaves the folder of a
// worker still at work as it is. Everything a worker makes there lies in its own folder (a print
// job's document too), so nothing of the killed worker's is left.
TEST(OfficeServer, AKilledWorkersTemporaryFolderGoesAtTheNextStartAndARunningWorkersStays) {
    qrv::test::ScratchFolder temporary, queue;
    const std::filesystem::path told = queue.path() / "printing";
    printQueueThatWaits(queue.path(), told);
    qrvtest::OfficeSetup setup;
    setup.environment = {"TMPDIR=" + temporary.path().string(),
                         "PATH=" + queue.path().string() + ":" + std::string(std::getenv("PATH"))};
    OfficeUnderTest office(setup);
    ASSERT_TRUE(office.running());
    OfficeBrowser adm(office.port()), acc(office.port(), "127.0.0.2");
    ASSERT_TRUE(acc.signIn("ACC").value("ok", false));
    const std::set<std::filesystem::path> accMade = trialBalanceInPreview(acc, temporary.path());
    ASSERT_EQ(accMade.size(), 1u) << "beside the worker's own folder: " << testing::PrintToString(accMade);
    const std::filesystem::path accFolder = *accMade.begin();
    ASSERT_TRUE(accFolder.filename().string().starts_with("qrvgl-")) << accFolder;
    ASSERT_TRUE(adm.signIn("ADM").value("ok", false));
    ASSERT_EQ(trialBalanceInPreview(adm, temporary.path()).size(), 1u);

    // ADM prints from the preview; the worker is killed while the print queue has the job.
    std::optional<json> admPreview = adm.waitFor(
        [](const json& s) { return !s["dialogs"].empty() && s["dialogs"][0].value("kind", "") == "preview"; });
    ASSERT_TRUE(admPreview);
    adm.post("/api/answer", json{{"dialog", (*admPreview)["dialogs"][0]["id"]}, {"print", true}});
    const pid_t printing = printUnderWay(told);
    ASSERT_NE(printing, 0) << "the print never reached the print queue";
    std::set<std::filesystem::path> admLeft = temporaryEntries(temporary.path());
    for (const std::filesystem::path& f : accMade) admLeft.erase(f);
    const pid_t admWorker = workerOf(office, "ADM");
    ASSERT_EQ(::kill(admWorker, SIGKILL), 0);
    ::kill(printing, SIGKILL);
    ASSERT_TRUE(qrvtest::waitForProcessEnd(admWorker, kWorkerEnd));
    for (const std::filesystem::path& f : admLeft)
        ASSERT_TRUE(std::filesystem::exists(f)) << f;  // the killed worker could not remove them
    adm.get("/api/menu");  // the server learns of the worker's end as the browser next asks it
    EXPECT_EQ(adm.lastStatus(), 401);

    const json again = adm.signIn("ADM");
    ASSERT_TRUE(again.value("ok", false)) << again.dump();
    for (const std::filesystem::path& f : admLeft)
        EXPECT_FALSE(std::filesystem::exists(f)) << "the killed worker's files stay in " << f;
    EXPECT_TRUE(std::filesystem::exists(accFolder));
    EXPECT_FALSE(std::filesystem::is_empty(accFolder)) << "a running worker's pages were taken";
    // The running worker's preview is closed as ever.
    std::optional<json> preview = acc.waitFor(
        [](const json& s) { return !s["dialogs"].empty() && s["dialogs"][0].value("kind", "") == "preview"; });
    ASSERT_TRUE(preview);
    acc.post("/api/answer", json{{"dialog", (*preview)["dialogs"][0]["id"]}, {"print", false}});
    EXPECT_TRUE(acc.waitFor([](const json& s) { return !s.value("busy", true) && s["dialogs"].empty(); }));
    EXPECT_EQ(office.stop(), 0);
    EXPECT_EQ(temporaryEntries(temporary.path()), std::set<std::filesystem::path>{}) << "left by workers that ended";
}

}  // namespace
