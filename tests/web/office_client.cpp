/*
 * Runs the host program as a child process on a scratch home folder and drives it over HTTP as
 * browsers would. OfficeUnderTest prepares the home with the program's own commands, adds users
 * and settings, then spawns the server and reads its standard output until it announces its
 * address. OfficeBrowser sends requests on connections of their own, carrying the cookie, the last
 * status and the last state version from call to call; its waits ask for the state until a
 * condition holds. The free functions pick controls and cells out of the window JSON those waits
 * return. Some checks bypass the server and read its SQLite databases directly.
 */
#include "tests/web/office_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>
#include <regex>
#include <stdexcept>

#include <openssl/ssl.h>
#include <sqlite3.h>
#include <sys/time.h>

#include "host/installation/record_work.h"
#include "runtime/records/file_manager.h"
#include "suite/records/installation_files.h"
#include "support/run_command.h"
#include "tests/web/condition_wait.h"
#include "tests/web/http_test_client.h"

extern char** environ;

namespace qrvtest {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The users given, each a copy of ACC under another id.
void addUsers(const std::filesystem::path& control, const std::vector<std::string>& ids) {
    if (ids.empty()) return;
    qrv::runRecordWork(qrv::Store::Control, control.string(), [&] {
        qrv::FileManager& f = qrv::access(qrv::USR);
        f.clearBuffer();
        qrv::USR.USERID = "ACC";
        if (f.tryFetch("KEYUSERID") != 0) throw std::runtime_error("no user ACC");
        // Copied out of the shared record buffer, which the loop overwrites for each new user.
        const qrv::USERFILERecord acc = qrv::USR;
        for (const std::string& id : ids) {
            // The whole record is restored each time, so nothing an earlier insert left in the
            // buffer reaches the next user.
            qrv::USR = acc;
            qrv::USR.USERID = id;
            if (f.tryInsert() != 0) throw std::runtime_error("cannot add user " + id);
        }
    });
}

// Rows of a query on a database of the installation, read with a connection of the test's own.
std::vector<std::vector<std::string>> query(const std::string& database, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed as
        // well; closing null does nothing.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + database);
    }
    // The server may be writing to the same database, so a lock is waited out for up to 10
    // seconds.
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const unsigned char* t = sqlite3_column_text(stmt, c);
                // SQL NULL comes back as a null pointer and is given as an empty string, so
                // callers cannot tell the two apart.
                row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
            }
            rows.push_back(std::move(row));
        }
    }
    // Finalizing accepts the null statement that a failed prepare leaves.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Joins the lines with single blanks: "Not" and "found" give "Not found".
std::string textOfMessage(const json& dialog) {
    std::string text;
    for (const json& line : dialog.value("lines", json::array()))
        text += (text.empty() ? "" : " ") + line.get<std::string>();
    return text;
}

}  // namespace

// ---- the server ---------------------------------------------------------------------------------------

OfficeUnderTest::OfficeUnderTest(const OfficeSetup& setup)
    : arguments_(setup.arguments),
      environment_(setup.environment),
      keepErrors_(setup.keepErrors),
      home_(scratch_.path() / "home") {
    // The home must be initialised before the steps below open its control folder and settings.
    // All of them come before start(), so the server finds users and settings in place when it
    // launches.
    qrv::test::CommandResult made =
        qrv::test::runCommand({QRV_HOST_PROGRAM, "--home", home_.string(), "--password", kOfficePassword, "init"});
    if (made.status != 0) throw std::runtime_error("init failed: " + made.output);
    if (setup.demoGroup) {
        made = qrv::test::runCommand({QRV_HOST_PROGRAM, "--home", home_.string(), "demo-group"});
        if (made.status != 0) throw std::runtime_error("demo-group failed: " + made.output);
    }
    addUsers(home_ / "control", setup.extraUsers);
    if (!setup.webSettings.empty()) {
        // Appended under a section heading of its own, so webSettings holds just the lines of that
        // section.
        std::ofstream ini(home_ / "settings" / "Quorvel.ini", std::ios::app);
        ini << "\n[Web]\n" << setup.webSettings << "\n";
    }
    start();
}

// Spawns the server and waits for its announcement. port_ and servedAt_ are set only once that has
// been read; without it the call still returns, and pid_ lets stop() or kill() end the process.
void OfficeUnderTest::start() {
    int out[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 makes as its
    // standard output does not inherit the flag.
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string errors = (scratch_.path() / "errors.txt").string();
    // Appending keeps the errors of an earlier run when the server is started again on the same
    // scratch folder.
    if (keepErrors_) posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // A free port, found as the browser test finds one.
    const uint16_t wanted = [] {
        // Binding to port 0 makes the system pick a free port, getsockname() reads it back, and
        // closing the socket frees it for the server.
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(s);
        return ntohs(a.sin_port);
    }();
    std::vector<std::string> args{QRV_HOST_PROGRAM, "--home", home_.string(), "--port", std::to_string(wanted)};
    args.insert(args.end(), arguments_.begin(), arguments_.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of args, which must not change or go away before the
    // spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables(environment_);
    // Tells whether the setup gives this variable itself, in which case the inherited value is
    // left out. Names are compared up to and including "=", so "LANG=" does not match "LANGUAGE=".
    auto setHere = [this](std::string_view variable) {
        for (const std::string& v : environment_)
            if (variable.substr(0, variable.find('=') + 1) == v.substr(0, v.find('=') + 1)) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!setHere(*e)) variables.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    const int rc = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    // The parent's write end is closed next: while it stayed open, reading the pipe would not
    // report the end of output if the child died.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start the host program");
    }
    std::string said;
    const auto until = Clock::now() + qrv::test::kNeverAnswered;
    while (said.find("is served at") == std::string::npos && Clock::now() < until) {
        pollfd p{out[0], POLLIN, 0};
        // Waking at least once a second lets the loop check its deadline while the server is
        // quiet.
        if (::poll(&p, 1, 1000) <= 0) continue;
        char buf[512];
        ssize_t n = ::read(out[0], buf, sizeof buf);
        // End of output before the announcement means the server has closed it, usually by
        // exiting, so waiting longer is pointless.
        if (n <= 0) break;
        said.append(buf, static_cast<size_t>(n));
    }
    output_ = out[0];  // kept open for the server's last lines
    if (size_t at = said.find("is served at "); at != std::string::npos) {
        port_ = wanted;
        // "is served at " is 13 characters long, and the address runs to the next blank: "is
        // served at X now" gives "X".
        servedAt_ = said.substr(at + 13, said.find(' ', at + 13) - at - 13);
    }
}

OfficeUnderTest::~OfficeUnderTest() { stop(); }

std::string OfficeUnderTest::errorOutput() const {
    std::ifstream in(scratch_.path() / "errors.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Ends the server without letting it tidy up, so its records stay as they were at that moment.
// Waiting reaps the child, and pid_ at -1 turns a later stop(), the destructor's included, into a
// no-op.
void OfficeUnderTest::kill() {
    if (pid_ < 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ::close(output_);
    pid_ = -1;
    port_ = 0;
}

// Asks the server to end and waits without a limit until it has. Returns the raw wait status, to
// be taken apart with WIFEXITED and its kin, or -1 when no server was running.
int OfficeUnderTest::stop() {
    if (pid_ < 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ::close(output_);
    pid_ = -1;
    port_ = 0;
    return status;
}

std::string OfficeUnderTest::companyDatabase() const {
    return (home_ / "companies" / "DEMO" / "company.sqlite").string();
}

std::vector<SignedInRow> OfficeUnderTest::signedIn() const {
    std::vector<SignedInRow> rows;
    for (const auto& r :
         query((home_ / "control" / "control.sqlite").string(), "SELECT UserID, Process FROM NETUSER")) {
        SignedInRow row;
        row.user = r[0];
        std::smatch m;
        static const std::regex pidOf(":([0-9]+):");
        // The process id stands between two colons in the Process column: "a:123:b" gives 123. A
        // row without that pattern keeps the default pid of SignedInRow.
        if (std::regex_search(r[1], m, pidOf)) row.pid = static_cast<pid_t>(std::stol(m[1]));
        rows.push_back(row);
    }
    return rows;
}

std::string OfficeUnderTest::batchInUseBy(int batchId) const {
    auto rows = query(companyDatabase(), "SELECT InUseBy FROM GLBATCH WHERE BATCHID = " + std::to_string(batchId));
    // The result is empty both for a batch that does not exist and for one whose InUseBy is empty
    // or NULL.
    return rows.empty() ? "" : rows[0][0];
}

// The certificate is self-signed, so cert.pem can itself serve as the caFile of requestOverTls(),
// with "localhost" as the name. The key is written without a passphrase, so it loads without a
// prompt.
bool makeTestCertificate(const std::filesystem::path& folder) {
    qrv::test::CommandResult made = qrv::test::runCommand(
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
         (folder / "key.pem").string(), "-out", (folder / "cert.pem").string(), "-days", "2", "-subj", "/CN=localhost",
         "-addext", "subjectAltName=DNS:localhost"});
    return made.status == 0 && std::filesystem::exists(folder / "cert.pem");
}

// Gives nothing when the connection, the handshake or the write fails, and an empty string when
// the server took the request but sent nothing back.
std::optional<std::string> requestOverTls(uint16_t port, const std::string& caFile, const std::string& name,
                                          const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    // Limits each wait for data to 30 seconds, the handshake's included.
    timeval tv{30, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    SSL_CTX_load_verify_locations(ctx, caFile.c_str(), nullptr);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    SSL* ssl = SSL_new(ctx);
    // The first call tells the server which name is wanted; the second makes the handshake fail
    // unless the certificate is valid for that name.
    SSL_set_tlsext_host_name(ssl, name.c_str());
    SSL_set1_host(ssl, name.c_str());
    SSL_set_fd(ssl, fd);
    std::optional<std::string> answer;
    if (SSL_connect(ssl) == 1 && SSL_write(ssl, request.data(), static_cast<int>(request.size())) > 0) {
        answer.emplace();
        char buf[4096];
        // Reads until the server closes or a read fails, so a request that leaves the connection
        // open runs into the receive limit before the answer is returned.
        for (int n; (n = SSL_read(ssl, buf, sizeof buf)) > 0;) answer->append(buf, static_cast<size_t>(n));
    }
    SSL_free(ssl);
    SSL_CTX_free(ctx);
    ::close(fd);
    return answer;
}

// A pidfd becomes readable when its process ends. It also works for processes that are not
// children of the test, such as the server's workers, which waitpid() cannot wait for.
bool waitForProcessEnd(pid_t pid, std::chrono::milliseconds limit) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return errno == ESRCH;  // already gone
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(limit.count()));
    ::close(fd);
    return ready > 0;
}

// ---- a browser ----------------------------------------------------------------------------------------

json OfficeBrowser::request(const std::string& method, const std::string& target, const std::string& body) {
    std::optional<qrv::test::HttpAnswer> a =
        qrv::test::fetch(port_, method, target, cookie_, body, from_, qrv::test::kNeverAnswered);
    // Status 0 stands for no answer at all, which callers can tell from an HTTP error.
    status_ = a ? a->status : 0;
    if (!a) return json();
    std::string setCookie = a->field("Set-Cookie");
    // Only the name and value go back to the server: "sid=abc; Path=/" is kept as "sid=abc". An
    // answer without the field leaves the cookie as it was.
    if (!setCookie.empty()) cookie_ = setCookie.substr(0, setCookie.find(';'));
    // Parsing without exceptions yields a discarded value for a body that is not JSON; callers get
    // null instead.
    json j = json::parse(a->body, nullptr, false);
    return j.is_discarded() ? json() : j;
}

// Takes the length rather than the bytes, so the head can be sent apart from its body.
std::string OfficeBrowser::uploadHead(const std::string& target, size_t length) const {
    const std::string self = "127.0.0.1:" + std::to_string(port_);
    return "POST " + target + " HTTP/1.1\r\nHost: " + self + "\r\nOrigin: http://" + self +
           "\r\nContent-Type: application/octet-stream\r\nCookie: " + cookie_ +
           "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

json OfficeBrowser::upload(const std::string& target, const std::string& bytes) {
    // Does not go through request(), which would label the bytes as JSON. The cookie is sent but
    // not updated from the answer.
    qrv::test::TestConnection c = connect();
    if (!c.send(uploadHead(target, bytes.size()) + bytes)) {
        status_ = 0;
        return json();
    }
    std::optional<qrv::test::HttpAnswer> a = c.read(qrv::test::kNeverAnswered);
    status_ = a ? a->status : 0;
    json j = a ? json::parse(a->body, nullptr, false) : json();
    return j.is_discarded() ? json() : j;
}

json OfficeBrowser::signIn(const std::string& user, bool takeOver) {
    json body{{"user", user}, {"password", kOfficePassword}, {"company", "DEMO"}};
    if (takeOver) body["takeOver"] = true;
    // request() keeps the cookie the answer sets, so later calls on this browser belong to the new
    // session.
    return post("/api/signin", body);
}

json OfficeBrowser::get(const std::string& target) { return request("GET", target, ""); }
json OfficeBrowser::post(const std::string& target, const json& body) { return request("POST", target, body.dump()); }

// Asks for the state, then asks again with the last version seen until the condition holds. A
// status other than 200 ends the wait early. The limit is checked between requests, so one slow
// answer can outlast it.
std::optional<json> OfficeBrowser::waitFor(const std::function<bool(const json&)>& holds,
                                           std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    json state = get("/api/state");
    while (status_ == 200 && Clock::now() < until) {
        version_ = state.value("version", version_);
        if (holds(state)) return state;
        state = get("/api/state?since=" + std::to_string(version_));
    }
    return std::nullopt;
}

std::optional<json> OfficeBrowser::waitForWindow(const std::string& title) {
    json found;
    auto open = [&](const json& s) {
        // A state that does not say whether it is busy counts as busy. An open dialog also rules
        // the state out, so a message nobody answers makes this wait run to its limit.
        if (s.value("busy", true) || !s["dialogs"].empty()) return false;
        for (const json& w : s["windows"])
            if (w.value("title", "").find(title) != std::string::npos) {
                found = w;
                return true;
            }
        return false;
    };
    if (!waitFor(open)) return std::nullopt;
    return found;
}

std::optional<json> OfficeBrowser::waitForMessage() {
    json found;
    // Unlike waitForWindow(), this ignores the busy flag. The copy gains a "text" member with the
    // joined lines, so tests can compare one string.
    auto shows = [&](const json& s) {
        for (const json& d : s["dialogs"])
            if (d.value("kind", "") == "message") {
                found = d;
                found["text"] = textOfMessage(d);
                return true;
            }
        return false;
    };
    if (!waitFor(shows)) return std::nullopt;
    return found;
}

json OfficeBrowser::start(const std::string& procedure) { return post("/api/start", json{{"procedure", procedure}}); }

// The ids come from the window as it was when fetched, so it should be a recent copy. A control
// that is not in it is sent as id -1.
json OfficeBrowser::act(const json& window, const std::string& type, const std::string& equate, json more) {
    more["window"] = window["id"];
    more["type"] = type;
    more["control"] = controlId(window, equate);
    return post("/api/act", more);
}

json OfficeBrowser::answer(const json& dialog, int choice) {
    return post("/api/answer", json{{"dialog", dialog["id"]}, {"choice", choice}});
}

long controlId(const json& window, const std::string& equate) {
    for (const json& c : window["controls"])
        if (c.value("equate", "") == equate) return c.value("id", -1L);
    return -1;
}

// Rows and columns count from 1: row 2, column 1 reads rows[1][0]. A row out of range gives an
// empty string, but the column is not checked and must exist.
std::string cellOf(const json& window, const std::string& equate, int row, int column) {
    for (const json& c : window["controls"])
        if (c.value("equate", "") == equate && c.contains("rows") && row >= 1 &&
            row <= static_cast<int>(c["rows"].size()))
            return c["rows"][row - 1][column - 1].get<std::string>();
    return "";
}

// Returns the first row with a cell containing the text, counted from 1 as cellOf() expects, or 0
// when there is none.
int rowWith(const json& window, const std::string& equate, const std::string& text) {
    for (const json& c : window["controls"]) {
        if (c.value("equate", "") != equate || !c.contains("rows")) continue;
        for (size_t r = 0; r < c["rows"].size(); ++r)
            for (const json& cell : c["rows"][r])
                if (cell.get<std::string>().find(text) != std::string::npos) return static_cast<int>(r + 1);
    }
    return 0;
}

// Gives the process of the user's first sign-in row, or -1 when the user has none.
pid_t workerOf(const OfficeUnderTest& office, const std::string& user) {
    for (const SignedInRow& r : office.signedIn())
        if (r.user == user) return r.pid;
    return -1;
}

// Waits until the batch desk is the only window, idle and without dialogs, and lists the batch.
// Requiring a single window means a form opened over the desk has closed again.
std::optional<json> deskShowing(OfficeBrowser& b, const std::string& batch) {
    json desk;
    bool shown = b.waitFor([&](const json& s) {
                      if (s.value("busy", true) || !s["dialogs"].empty() || s["windows"].size() != 1) return false;
                      desk = s["windows"][0];
                      return desk.value("title", "").find(kBatchDesk) != std::string::npos &&
                             rowWith(desk, "?BROWSE:1", batch) > 0;
                  }).has_value();
    return shown ? std::optional<json>(desk) : std::nullopt;
}

// A failed ASSERT returns from this function alone, and the macros need it to return void; a
// caller that depends on the batch has to check for a fatal failure itself.
void addBatch(OfficeBrowser& b, const std::string& description) {
    ASSERT_TRUE(b.start("BROWSEGLBATCH").value("ok", false));
    std::optional<json> desk = b.waitForWindow(kBatchDesk);
    ASSERT_TRUE(desk);
    b.act(*desk, "press", "?INSERT:3");
    std::optional<json> form = b.waitForWindow("Adding a GL Batch");
    ASSERT_TRUE(form);
    b.act(*form, "type", "?GLB:DESCRIPTION", json{{"text", description}});
    b.act(*form, "press", "?OK");
    // The form closing is not enough: the new batch must also appear in the list before this
    // returns.
    ASSERT_TRUE(deskShowing(b, description));
}

}  // namespace qrvtest
