// The web server's rules that stand between the browser and the ledger: which requests are
// answered, the session cookie, which files the client and the file dialogs may reach.
#include <gtest/gtest.h>

#include <fstream>

#include "host/web/browser_sessions.h"
#include "host/web/file_dialog_folder.h"
#include "host/web/http_message.h"
#include "host/web/request_guard.h"
#include "host/web/sign_in_throttle.h"
#include "host/web/static_files.h"
#include "runtime/files/installation_folder.h"
#include "runtime/files/output_file.h"
#include "support/scratch_folder.h"

namespace {

using namespace qrv;

// refuseRequest returns something that tests as true when it refuses, hence the negation below.
// The port passed in is the server's own, and both host and origin are held against it.
TEST(RequestGuard, AnswersOnlyRequestsFromItsOwnPages) {
    struct Case {
        RequestHeaders request;
        bool answered;
    };
    const std::string json = "application/json", octets = "application/octet-stream";
    std::vector<Case> cases{
        {{"GET", "127.0.0.1:8080", "", "", "/"}, true},
        {{"GET", "localhost:8080", "", "", "/api/act"}, true},
        {{"POST", "127.0.0.1:8080", "http://127.0.0.1:8080", json, "/api/act"}, true},
        {{"POST", "127.0.0.1:8080", "http://localhost:8080", json + "; charset=utf-8", "/api/act"}, true},
        {{"GET", "evil.example:8080", "", "", "/api/act"}, false},  // a rebound host name
        {{"GET", "127.0.0.1:9090", "", "", "/api/act"}, false},  // another port
        {{"GET", "127.0.0.1:8080", "http://evil.example", "", "/api/act"}, false},
        {{"POST", "127.0.0.1:8080", "", json, "/api/act"}, false},  // no origin
        {{"POST", "127.0.0.1:8080", "http://127.0.0.1:8080", "application/x-www-form-urlencoded", "/api/act"}, false},
        {{"POST", "127.0.0.1:8080", "https://127.0.0.1:8080", json, "/api/act"}, false},
        {{"POST", "127.0.0.1:8080", "http://127.0.0.1:8080.evil.example", json, "/api/act"}, false},
        // A file brought in comes as bytes, which a form of another site cannot send either; only there.
        {{"POST", "127.0.0.1:8080", "http://127.0.0.1:8080", octets, "/api/upload"}, true},
        {{"POST", "127.0.0.1:8080", "", octets, "/api/upload"}, false},  // no origin
        {{"POST", "127.0.0.1:8080", "http://evil.example", octets, "/api/upload"}, false},
        {{"POST", "127.0.0.1:8080", "http://127.0.0.1:8080", "multipart/form-data; boundary=x", "/api/upload"}, false},
        {{"POST", "127.0.0.1:8080", "http://127.0.0.1:8080", "text/plain", "/api/upload"}, false},
        {{"POST", "127.0.0.1:8080", "http://127.0.0.1:8080", octets, "/api/act"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!refuseRequest(c.request, 8080), c.answered)
            << c.request.method << " host " << c.request.host << " origin " << c.request.origin;
}

// There is one session at most: begin makes a new token of 64 characters, which puts the earlier
// one out of use, and holds takes the whole Cookie header and looks for qrvsession among its
// cookies.
TEST(BrowserSessions, OnlyTheLatestSignInsCookieHoldsTheSession) {
    BrowserSessions sessions;
    EXPECT_FALSE(sessions.holds(""));
    std::string first = sessions.begin();
    EXPECT_EQ(first.size(), 64u);
    EXPECT_TRUE(sessions.holds("theme=dark; qrvsession=" + first));
    // The token must match in full, here it lacks its first character. The cookie's name must
    // match in full too: xqrvsession merely ends in the right name.
    EXPECT_FALSE(sessions.holds("qrvsession=" + first.substr(1)));
    EXPECT_FALSE(sessions.holds("xqrvsession=" + first));
    std::string second = sessions.begin();
    EXPECT_NE(first, second);
    EXPECT_FALSE(sessions.holds("qrvsession=" + first));
    EXPECT_TRUE(sessions.holds("qrvsession=" + second));
    sessions.end();
    EXPECT_FALSE(sessions.holds("qrvsession=" + second));
    EXPECT_EQ(BrowserSessions::setCookie("abc"), "qrvsession=abc; Path=/; HttpOnly; SameSite=Strict");
    // An empty token is the form that takes the cookie back, since Max-Age=0 makes the browser
    // drop it at once.
    EXPECT_EQ(BrowserSessions::setCookie(""), "qrvsession=; Path=/; HttpOnly; SameSite=Strict; Max-Age=0");
}

TEST(StaticFiles, ServesOnlyTheClientsOwnFiles) {
    test::ScratchFolder root;
    std::ofstream(root.path() / "index.html") << "<html>";
    std::ofstream(root.path() / "secret.txt") << "no";
    std::optional<StaticFile> index = readStaticFile(root.path(), "/");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->body, "<html>");
    EXPECT_EQ(index->contentType, "text/html; charset=utf-8");
    // secret.txt lies in the root and is refused all the same, so being there is not enough.
    // /../index.html is refused although its last part names a file that is served, and app.js,
    // which this root lacks, gives an empty result.
    for (const char* path : {"/secret.txt", "/../index.html", "/web/../secret.txt", "//etc/passwd", "/app.js"})
        EXPECT_FALSE(readStaticFile(root.path(), path)) << path;
}

TEST(StaticFiles, EveryClientFileIsInTheClientFolder) {
    const std::filesystem::path web = std::filesystem::path(QRV_SOURCE_DIR) / "web";
    // Ties the list of names to the real source folder: a name in clientFileNames whose file is
    // missing from web fails here.
    for (const std::string& name : clientFileNames()) EXPECT_TRUE(readStaticFile(web, name)) << name;
    EXPECT_EQ(readStaticFile(web, "/icons/sendto.svg")->contentType, "image/svg+xml");
}

TEST(FileDialogFolder, StaysInsideItsRoot) {
    test::ScratchFolder scratch;
    std::filesystem::path home = scratch.path() / "home";
    std::filesystem::create_directories(home / "reports" / "DEMO");
    std::filesystem::create_directories(scratch.path() / "outside");
    std::ofstream(home / "reports" / "DEMO" / "Report.TXT") << "x";
    std::ofstream(home / "reports" / "DEMO" / "data.sqlite") << "x";
    // The path reports/away looks like any folder inside the root, so its text alone does not show
    // that it leads out; the link has to be followed.
    std::filesystem::create_directory_symlink(scratch.path() / "outside", home / "reports" / "away");
    FileDialogFolder files(home);
    EXPECT_TRUE(files.resolve("reports/DEMO/Report.TXT"));
    EXPECT_TRUE(files.resolve("reports/DEMO/new.txt"));  // a file to save
    EXPECT_FALSE(files.resolve("../outside"));
    EXPECT_FALSE(files.resolve("reports/../../outside"));
    EXPECT_FALSE(files.resolve("/etc/passwd"));
    EXPECT_FALSE(files.resolve("reports/away/x.txt"));  // a link that leads out
    // A file to save need not exist yet, but the folder it goes into must.
    EXPECT_FALSE(files.resolve("reports/NOFOLDER/x.txt"));
    std::optional<nlohmann::json> listing = files.list("reports", {}, false);
    ASSERT_TRUE(listing);
    // The link away lies in reports as well, yet the listing leaves it out.
    EXPECT_EQ((*listing)["entries"], nlohmann::json::parse(R"([{"name":"DEMO","folder":true}])"));
    listing = files.list("reports/DEMO", {"*.txt"}, false);
    ASSERT_TRUE(listing);
    // The pattern ignores case, so *.txt takes Report.TXT, and data.sqlite is left out.
    EXPECT_EQ((*listing)["entries"], nlohmann::json::parse(R"([{"name":"Report.TXT","folder":false}])"));
    // A folder that may not be reached gives no listing at all, which a caller can tell from an
    // empty one.
    EXPECT_FALSE(files.list("reports/away", {}, false));
}

// The one rule for every file a user names, through the dialog or typed into a field: inside the
// root, links followed, never in its control or settings folders nor among the sessions' files
// brought in.
TEST(FileDialogFolder, RefusesWhatTheUserMayNotName) {
    using Refusal = FileDialogFolder::Refusal;
    test::ScratchFolder scratch;
    const std::filesystem::path home = scratch.path() / "home";
    for (const char* folder : {"companies/DEMO", "control", "settings", "uploads/77-1/1", "bank"})
        std::filesystem::create_directories(home / folder);
    std::filesystem::create_directories(scratch.path() / "outside");
    std::filesystem::create_directory_symlink(scratch.path() / "outside", home / "away");
    std::filesystem::create_directory_symlink(home / "control", home / "bank" / "inward");
    // Neither this link's target nor the next one's is ever created. A check that only asks
    // whether the path exists would take such a link for a new file inside the root, so the
    // refusal must go by where the link points.
    std::filesystem::create_symlink(scratch.path() / "outside" / "new.txt", home / "notes.txt");
    std::filesystem::create_symlink(home / "settings" / "new.ini", home / "bank" / "options.ini");
    const FileDialogFolder files(home);
    const std::vector<std::pair<std::filesystem::path, std::optional<Refusal>>> cases = {
        {home / "bank" / "dec.ofx", std::nullopt},
        {home / "new.txt", std::nullopt},
        {scratch.path() / "outside" / "x.txt", Refusal::Outside},
        {home / ".." / "outside" / "x.txt", Refusal::Outside},
        {home / "away" / "x.txt", Refusal::Outside},  // a link that leads out
        {"bank/dec.ofx", Refusal::Outside},  // a name that is no full path
        {home / "companies" / "DEMO" / "notes.txt", std::nullopt},  // its databases are refused as files
        {home / "control" / "control.sqlite", Refusal::OwnFolder},
        {home / "settings" / "Quorvel.ini", Refusal::OwnFolder},
        {home / "bank" / "inward" / "control.sqlite", Refusal::OwnFolder},  // a link into one
        {home / "notes.txt", Refusal::Outside},  // a link to a file outside not there yet
        {home / "bank" / "options.ini", Refusal::OwnFolder},  // a link to a file not there yet in one
        {home / "uploads" / "77-1" / "1" / "x.ofx", Refusal::SessionFiles},
        {home / "uploads", Refusal::SessionFiles},
    };
    // An allowed name gives nullopt and a refused one its reason, so a refusal for the wrong
    // reason fails here too.
    for (const auto& [file, refused] : cases) EXPECT_EQ(files.refusal(file), refused) << file;
    // A full path typed whole names the file the path inside the root names.
    ASSERT_TRUE(files.resolve("bank/dec.ofx"));
    // The assertion before this keeps the comparison from passing with two empty results.
    EXPECT_EQ(files.resolve((home / "bank" / "dec.ofx").string()), files.resolve("bank/dec.ofx"));
    EXPECT_FALSE(files.resolve((home / "control" / "x.txt").string()));
    EXPECT_FALSE(files.resolve((scratch.path() / "outside" / "x.txt").string()));
    // A file inside the root is shown by its path from the root, one outside by its full path
    // unchanged.
    EXPECT_EQ(files.shown(home / "bank" / "dec.ofx"), "bank/dec.ofx");
    EXPECT_EQ(files.shown(scratch.path() / "outside" / "x.txt"), (scratch.path() / "outside" / "x.txt").string());
}

TEST(FileDialogFolder, ASaveDialogOffersNoneOfTheInstallationsOwnFiles) {
    test::ScratchFolder scratch;
    const std::filesystem::path home = scratch.path();
    for (const char* folder : {"control", "settings", "companies/DEMO", "outbox"})
        std::filesystem::create_directories(home / folder);
    std::ofstream(home / "company.sqlite-wal") << "x";
    std::ofstream(home / "list.txt") << "x";
    // This setting lives outside the FileDialogFolder, so it has to be in place before the
    // listings are made.
    setInstallationFolder(home);
    FileDialogFolder files(home);
    std::optional<nlohmann::json> saving = files.list("", {}, false, true);
    std::optional<nlohmann::json> opening = files.list("", {}, false, false);
    // Cleared before the first assertion, because a failed ASSERT returns from the test at once
    // and would leave the setting behind for the tests that follow.
    setInstallationFolder({});
    ASSERT_TRUE(saving && opening);
    // Folders come before files. control and settings are missing from both listings, while
    // company.sqlite-wal is missing only when saving.
    EXPECT_EQ((*saving)["entries"], nlohmann::json::parse(R"([{"name":"companies","folder":true},
        {"name":"outbox","folder":true},{"name":"list.txt","folder":false}])"));
    // Opening lists the files a user may read, but not the installation's own folders either.
    EXPECT_EQ((*opening)["entries"], nlohmann::json::parse(R"([{"name":"companies","folder":true},
        {"name":"outbox","folder":true},{"name":"company.sqlite-wal","folder":false},
        {"name":"list.txt","folder":false}])"));
}

TEST(FileDialogFolder, PatternsMatchAsTheDialogsFiltersMean) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A question mark stands for exactly one character: in REPORT12.PDF it takes the 1, and the
    // pattern's dot then meets the 2. A star takes a run of any length, dots included, so in a.b.c
    // it takes "a.b".
    std::vector<Case> cases{
        {"REPORT.TXT", "*.txt", true},        {"report.csv", "*.TXT", false}, {"REPORT1.PDF", "REPORT?.*", true},
        {"REPORT12.PDF", "REPORT?.*", false}, {"a.b.c", "*.c", true},         {"README", "*", true}};
    for (const Case& c : cases) EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(SignInThrottle, SlowsOnlyTheClientThatKeepsFailing) {
    using namespace std::chrono_literals;
    using Outcome = SignInThrottle::Outcome;
    SignInThrottle throttle;
    const auto t0 = SignInThrottle::Clock::time_point{} + 1h;
    // One failed try: the throttle says how long to wait, and the failure is reported at the
    // moment that wait would be over. The times are passed in, so nothing sleeps.
    auto failOnce = [&](const std::string& client, SignInThrottle::Clock::time_point at) {
        SignInThrottle::Admission a = throttle.admit(client, at);
        EXPECT_TRUE(a.admitted);
        throttle.finished(client, Outcome::Failed, at + a.wait);
        return a.wait;
    };
    EXPECT_EQ(failOnce("127.0.0.2", t0), 0s);
    EXPECT_EQ(failOnce("127.0.0.2", t0), 0s);
    EXPECT_EQ(failOnce("127.0.0.2", t0), 0s);
    // The third failure came at t0, so this try waits until t0 + 1s and fails then, which sets a
    // pause of 2s. The next, made at t0 + 1s, waits until t0 + 3s and sets 4s, so a try at t0 + 4s
    // has 3s left.
    EXPECT_EQ(failOnce("127.0.0.2", t0), 1s);  // from the third failure on, the pause doubles
    EXPECT_EQ(failOnce("127.0.0.2", t0 + 1s), 2s);
    EXPECT_EQ(throttle.admit("127.0.0.2", t0 + 4s).wait, 4s - 1s);
    EXPECT_FALSE(throttle.admit("127.0.0.2", t0 + 4s).admitted) << "one check of a client at a time";
    EXPECT_EQ(throttle.admit("127.0.0.1", t0 + 4s).wait, 0s) << "another client waits for nothing";
    throttle.finished("127.0.0.1", Outcome::Succeeded, t0 + 4s);
    // Ends the admission given to this client at t0 + 4s, which was the reason for turning down
    // its second try.
    throttle.finished("127.0.0.2", Outcome::NotChecked, t0 + 4s);
    EXPECT_EQ(throttle.admit("127.0.0.2", t0 + 20min).wait, 0s) << "failures are forgotten after a quarter hour";
    throttle.finished("127.0.0.2", Outcome::Succeeded, t0 + 20min);
    EXPECT_EQ(throttle.pause(100), 30s);
    // With a first pause of one minute, three failures give 1min and four give 2min. The ceiling
    // scales as well: 30 first pauses, so 30s by default and 30min here.
    EXPECT_EQ(SignInThrottle(1min).pause(4), 2min) << "the pauses are counted in first pauses";
    EXPECT_EQ(SignInThrottle(1min).pause(100), 30min);
}

TEST(HttpRequestQuery, DecodesAsBrowsersEncode) {
    // A plus sign becomes a space in names and values alike, a broken escape such as %zz stays as
    // it is, and of two values for one name the first is kept, so since is 12 and not 13.
    std::map<std::string, std::string> q =
        decodeQuery("folder=companies%2FDEMO&since=12&a+b=c+d&bad=%zz&empty&since=13");
    EXPECT_EQ(q["folder"], "companies/DEMO");
    EXPECT_EQ(q["since"], "12");
    EXPECT_EQ(q["a b"], "c d");
    EXPECT_EQ(q["bad"], "%zz");
    // Counted and not read with [], which would itself add the missing name to the map and hide
    // the failure.
    EXPECT_EQ(q.count("empty"), 1u);
}

}  // namespace
