// Files brought in from the browsers' machines at the office server: a user's file goes to that
// user's worker only, for a question of that user's own, written as it comes, up to the limits of
// the settings; what is refused says why; and the session's files go with its worker, even one that
// was killed, or the whole server with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_folder.h"
#include "tests/web/condition_wait.h"
#include "tests/web/office_client.h"

extern char** environ;

namespace {

using nlohmann::json;
using qrvtest::OfficeBrowser;
using qrvtest::OfficeSetup;
using qrvtest::OfficeUnderTest;
using qrvtest::workerOf;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr size_t kMiB = 1024 * 1024;

// Every file under the installation's folder of the sessions' files.
std::vector<std::string> filesBroughtIn(const OfficeUnderTest& office) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(office.home() / "uploads", ec))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), office.home()).generic_string());
    return out;
}

// The bytes of every file under the installation's folder of the sessions' files, those still
// coming among them.
size_t bytesBroughtIn(const OfficeUnderTest& office) {
    size_t bytes = 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(office.home() / "uploads", ec))
        if (e.is_regular_file()) bytes += e.file_size();
    return bytes;
}

// The files still coming (written under a hidden name until whole).
size_t filesComing(const OfficeUnderTest& office) {
    size_t n = 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(office.home() / "uploads", ec))
        n += e.path().filename().string().ends_with(".partial");
    return n;
}

// The report designer's Open (the designer started when it is not open yet): a file question.
std::optional<json> designerOpen(OfficeBrowser& b) {
    std::optional<json> s = b.waitFor([](const json& st) { return !st.value("busy", true); });
    if (!s) return std::nullopt;
    if ((*s)["windows"].empty() && !b.start("PRINTGLTRANSSC/DESIGN").value("ok", false)) return std::nullopt;
    std::optional<json> designer = b.waitForWindow("Report Designer");
    if (!designer) return std::nullopt;
    b.act(*designer, "press", "?Open");
    s = b.waitFor([](const json& st) { return !st["dialogs"].empty(); });
    return s ? std::optional<json>((*s)["dialogs"][0]) : std::nullopt;
}

std::string refusalIn(const std::string& body) {
    const json answer = json::parse(body, nullptr, false);
    return answer.is_object() ? answer.value("refusal", "") : "(not an answer of the API: " + body + ")";
}

std::string uploadFor(const json& question, const std::string& name) {
    return "/api/upload?dialog=" + std::to_string(question["id"].get<long>()) + "&name=" + name;
}

// The question closed without an answer, as Cancel closes it.
void cancel(OfficeBrowser& b, const json& question) {
    ASSERT_TRUE(b.post("/api/answer", json{{"dialog", question["id"]}}).value("ok", false));
    ASSERT_TRUE(b.waitFor([](const json& s) { return s["dialogs"].empty(); }));
}

// A process that has ended: its number names no running process (until it is given again).
pid_t anEndedProcess() {
    pid_t pid = -1;
    char program[] = "true";
    char* argv[] = {program, nullptr};
    if (::posix_spawnp(&pid, "true", nullptr, nullptr, argv, environ) != 0) return -1;
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A session's folder as a process `pid` left it, holding one file.
fs::path plantSessionFolder(const OfficeUnderTest& office, pid_t pid, int session) {
    const fs::path folder = office.home() / "uploads" / (std::to_string(pid) + "-" + std::to_string(session));
    fs::create_directories(folder / "1");
    std::ofstream(folder / "1" / "left.ofx") << "<OFX>";
    return folder;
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
    EXPECT_TRUE(qrvtest::waitForProcessEnd(admWorker, qrv::test::kNeverAnswered));
    // The browser learns that its session ended; signing in again waits for the end of the session
    // that was, and its files went before it did.
    adm.get("/api/menu");
    EXPECT_EQ(adm.lastStatus(), 401);
    ASSERT_TRUE(adm.signIn("ADM").value("ok", false));
    EXPECT_EQ(filesBroughtIn(office), std::vector<std::string>{});
}

}  // namespace

namespace {

// A file up to the limit of the settings arrives, however much larger it is than any other body the
// server takes; a larger one is refused before its body is read, naming the limit, and a browser
// that sends it all the same reads that refusal. Every other refusal of the route says why with a
// status that is not success.
TEST(OfficeUploads, FilesUpToTheLimitArriveAndWhatIsRefusedSaysWhy) {
    OfficeUnderTest office;
    ASSERT_TRUE(office.running());
    OfficeBrowser adm(office.port());
    ASSERT_TRUE(adm.signIn("ADM").value("ok", false));

    // Questions that are not (or no longer) open, and requests that name none.
    const std::string notOpen = "No file question of yours is open: the file was not taken.";
    adm.upload("/api/upload?dialog=1&name=a.ofx", "x");
    EXPECT_EQ(adm.lastStatus(), 409) << "no question open at all";
    std::optional<json> closed = designerOpen(adm);
    ASSERT_TRUE(closed);
    cancel(adm, *closed);
    std::optional<json> question = designerOpen(adm);
    ASSERT_TRUE(question);
    const long id = (*question)["id"].get<long>();
    struct Case {
        const char* what;
        std::string target;
        int status;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"a closed question", uploadFor(*closed, "a.ofx"), 409, notOpen},
        {"a made-up question", "/api/upload?dialog=" + std::to_string(id + 100) + "&name=a.ofx", 409, notOpen},
        {"a window not open", "/api/upload?window=9999&name=a.ofx", 409, "That window is not open."},
        {"no question", "/api/upload?name=a.ofx", 400, "Name the file question or the window the file is for."},
        {"a name that climbs", uploadFor(*question, "..%2Fcontrol%2Fx"), 400,
         "That file name cannot be used: a name may not climb out of its folder (\"..\")."},
    };
    for (const Case& c : cases) {
        json refused = adm.upload(c.target, "x");
        EXPECT_EQ(adm.lastStatus(), c.status) << c.what;
        EXPECT_EQ(refused.value("refusal", ""), c.refusal) << c.what;
    }

    const std::string tooLarge = "The file is larger than 20 MB, the limit for a file brought in from this computer.";
    {
        qrv::test::TestConnection c = adm.connect();
        ASSERT_TRUE(c.send(adm.uploadHead(uploadFor(*question, "big.ofx"), 20 * kMiB + 1)));  // and none of it
        std::optional<qrv::test::HttpAnswer> a = c.read(120s);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->status, 413);
        EXPECT_EQ(refusalIn(a->body), tooLarge);
    }
    json refused = adm.upload(uploadFor(*question, "big.ofx"), std::string(20 * kMiB + 1, 'b'));
    EXPECT_EQ(adm.lastStatus(), 413);
    EXPECT_EQ(refused.value("refusal", ""), tooLarge);
    EXPECT_EQ(filesBroughtIn(office), std::vector<std::string>{});

    json kept = adm.upload(uploadFor(*question, "statement.ofx"), std::string(18 * kMiB, 's'));
    ASSERT_TRUE(kept.value("ok", false)) << adm.lastStatus() << " " << kept.dump();
    std::vector<std::string> files = filesBroughtIn(office);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(fs::file_size(office.home() / files[0]), 18 * kMiB);

    // A file of no bytes arrives as any other, empty.
    json empty = adm.upload(uploadFor(*question, "empty.txt"), "");
    ASSERT_TRUE(empty.value("ok", false)) << adm.lastStatus() << " " << empty.dump();
    EXPECT_EQ(empty.value("name", ""), "empty.txt");
    files = filesBroughtIn(office);
    ASSERT_EQ(files.size(), 2u);
    const auto emptyFile =
        std::find_if(files.begin(), files.end(), [](const std::string& f) { return f.ends_with("/empty.txt"); });
    ASSERT_NE(emptyFile, files.end());
    EXPECT_EQ(fs::file_size(office.home() / *emptyFile), 0u);
}

// A file is written to the server's disk as it comes, never held whole, and a session has only a
// few on their way at once. A file that leaves the session's folder (its question closed while it
// came, or the browser went away midway) no longer counts against the session's limit.
TEST(OfficeUploads, AFileIsWrittenAsItComesAFewAtATimeAndWhatLeavesTheFolderNoLongerCounts) {
    OfficeSetup setup;
    setup.webSettings = "UploadLimitMB=1\nUploadSessionLimitMB=2";
    OfficeUnderTest office(setup);
    ASSERT_TRUE(office.running());
    OfficeBrowser adm(office.port());
    ASSERT_TRUE(adm.signIn("ADM").value("ok", false));
    const size_t size = 900 * 1024;  // three do not fit the session's 2 MB
    const std::string half(size / 2, 'h');

    std::optional<json> question = designerOpen(adm);
    ASSERT_TRUE(question);
    qrv::test::TestConnection coming = adm.connect();
    ASSERT_TRUE(coming.send(adm.uploadHead(uploadFor(*question, "first.ofx"), size) + half));
    ASSERT_TRUE(qrv::test::waitUntil([&] { return bytesBroughtIn(office) == half.size(); }))
        << "half the file is on the disk before the rest is sent";
    // The question closes while the file comes: the file is refused once whole, and leaves.
    cancel(adm, *question);
    ASSERT_TRUE(coming.send(half));
    std::optional<qrv::test::HttpAnswer> a = coming.read(120s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 409);
    EXPECT_EQ(refusalIn(a->body), "No file question of yours is open: the file was not taken.");
    EXPECT_EQ(bytesBroughtIn(office), 0u);

    // The browser goes away midway: what came leaves.
    question = designerOpen(adm);
    ASSERT_TRUE(question);
    {
        qrv::test::TestConnection cut = adm.connect();
        ASSERT_TRUE(cut.send(adm.uploadHead(uploadFor(*question, "cut.ofx"), size) + half));
        ASSERT_TRUE(qrv::test::waitUntil([&] { return bytesBroughtIn(office) == half.size(); }));
    }
    EXPECT_TRUE(qrv::test::waitUntil([&] { return filesComing(office) == 0; }));

    // Four files on their way at once, the fifth is refused at once; once they have gone another
    // may come.
    std::vector<qrv::test::TestConnection> stalled;
    for (int i = 0; i < 4; ++i) {
        stalled.push_back(adm.connect());
        ASSERT_TRUE(stalled.back().send(adm.uploadHead(uploadFor(*question, "slow.ofx"), 10) + "s"));
    }
    ASSERT_TRUE(qrv::test::waitUntil([&] { return filesComing(office) == 4; }));
    json refused = adm.upload(uploadFor(*question, "fifth.ofx"), "x");
    EXPECT_EQ(adm.lastStatus(), 429);
    EXPECT_EQ(refused.value("refusal", ""),
              "4 files of this session are still on their way from this computer: send this one once they have "
              "arrived.");
    stalled.clear();
    EXPECT_TRUE(qrv::test::waitUntil([&] { return filesComing(office) == 0; }));

    // Nothing counts of what left: two files of 900 KB fit the session's 2 MB.
    for (const char* name : {"one.ofx", "two.ofx"}) {
        json kept = adm.upload(uploadFor(*question, name), std::string(size, 'k'));
        EXPECT_TRUE(kept.value("ok", false)) << name << ": " << adm.lastStatus() << " " << kept.dump();
    }
    EXPECT_EQ(filesBroughtIn(office).size(), 2u);
}

// The server and its worker end together, as at a power loss: neither removes the session's files,
// so the server does when it starts again. It also removes, whenever it finds a worker's end, the
// folders of sessions whose process no longer runs, or whose process number was given again to a
// process that started after the folder was written; a session that may still run keeps its own.
TEST(OfficeUploads, TheFilesOfSessionsThatEndedUntidiedGoAtTheNextStartAndAtAWorkersEnd) {
    OfficeUnderTest office;
    ASSERT_TRUE(office.running());
    OfficeBrowser adm(office.port());
    ASSERT_TRUE(adm.signIn("ADM").value("ok", false));
    std::optional<json> question = designerOpen(adm);
    ASSERT_TRUE(question);
    ASSERT_TRUE(adm.upload(uploadFor(*question, "kept.ofx"), "<OFX>").value("ok", false));
    const pid_t worker = workerOf(office, "ADM");
    ASSERT_GT(worker, 0);
    ASSERT_EQ(::kill(worker, SIGSTOP), 0);  // it can tidy up nothing from here on
    office.kill();
    ASSERT_EQ(::kill(worker, SIGKILL), 0);
    ASSERT_TRUE(qrvtest::waitForProcessEnd(worker, 60s));
    ASSERT_EQ(filesBroughtIn(office).size(), 1u) << "the files outlived their session";

    const fs::path ended = plantSessionFolder(office, anEndedProcess(), 1);
    const fs::path given = plantSessionFolder(office, ::getpid(), 2);
    fs::last_write_time(given, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 30));
    const fs::path running = plantSessionFolder(office, ::getpid(), 3);
    office.start();
    ASSERT_TRUE(office.running());
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_FALSE(fs::exists(given));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_EQ(filesBroughtIn(office),
              std::vector<std::string>{"uploads/" + running.filename().string() + "/1/left.ofx"});

    // A worker's end: a session signs out.
    OfficeBrowser again(office.port());
    ASSERT_TRUE(again.signIn("ADM").value("ok", false));
    const pid_t next = workerOf(office, "ADM");
    const fs::path endedSince = plantSessionFolder(office, anEndedProcess(), 4);
    ASSERT_TRUE(again.post("/api/signout", json::object()).value("ok", false));
    ASSERT_TRUE(qrvtest::waitForProcessEnd(next, 60s));
    EXPECT_TRUE(qrv::test::waitUntil([&] { return !fs::exists(endedSince); }));
    EXPECT_TRUE(fs::exists(running));
}

// The installation's own folders are held to it: a folder of files brought in, and one of backups,
// made links to a folder outside are named when the server starts, and nothing is swept from or
// written into the folder outside: a session's folder an ended process seems to have left there
// stays, and a file brought in is refused.
TEST(OfficeUploads, AnOwnFolderLeadingOutsideTheInstallationIsNeitherSweptNorWrittenThrough) {
    qrv::test::ScratchFolder outside;
    OfficeSetup setup;
    setup.keepErrors = true;
    OfficeUnderTest office(setup);
    ASSERT_TRUE(office.running());
    office.stop();
    const fs::path leftThere = outside.path() / (std::to_string(anEndedProcess()) + "-1") / "1" / "theirs.ofx";
    fs::create_directories(leftThere.parent_path());
    std::ofstream(leftThere) << "<OFX> the outside folder's own";
    for (const char* own : {"uploads", "backups"}) {
        fs::remove_all(office.home() / own);
        fs::create_directory_symlink(outside.path(), office.home() / own);
    }
    office.start();
    ASSERT_TRUE(office.running());
    EXPECT_TRUE(fs::exists(leftThere)) << "swept through the link";
    const std::string said = office.errorOutput();
    EXPECT_NE(said.find("The installation's folder \"uploads\" leads outside the installation"), std::string::npos)
        << said;
    EXPECT_NE(said.find("The installation's folder \"backups\" leads outside the installation"), std::string::npos)
        << said;

    OfficeBrowser adm(office.port());
    ASSERT_TRUE(adm.signIn("ADM").value("ok", false));
    const std::optional<json> question = designerOpen(adm);
    ASSERT_TRUE(question);
    const json refused = adm.upload(uploadFor(*question, "brought.ofx"), "<OFX>");
    EXPECT_FALSE(refused.value("ok", true)) << refused.dump();
    EXPECT_NE(refused.dump().find("uploads"), std::string::npos) << refused.dump();
    std::vector<std::string> there;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(outside.path()))
        if (e.is_regular_file()) there.push_back(fs::relative(e.path(), outside.path()).generic_string());
    EXPECT_EQ(there, std::vector<std::string>{fs::relative(leftThere, outside.path()).generic_string()});
}

}  // namespace
