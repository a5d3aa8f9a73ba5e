// The web server as a hostile local client meets it: while other clients hold idle and trickling
// connections, keep busy with requests, flood headers and guess passwords, the signed-in browser's
// requests (and its long polls) are still answered at once, and its session stays.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <thread>
#include <vector>

#include "host/installation/display_server.h"
#include "host/web/web_server.h"
#include "support/scratch_folder.h"
#include "tests/web/http_test_client.h"

namespace {

using namespace qrv;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::HttpAnswer;
using test::TestConnection;

constexpr const char* kRightSignIn = R"({"user":"ADM","password":"right","company":"DEMO"})";
constexpr const char* kWrongSignIn = R"({"user":"ADM","password":"wrong","company":"DEMO"})";

// Room for the connections these tests hold, both ends in this process.
void raiseOpenFileLimit() {
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
        r.rlim_cur = std::min<rlim_t>(r.rlim_max, 8192);
        setrlimit(RLIMIT_NOFILE, &r);
    }
}

class WebServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        raiseOpenFileLimit();
        folders = std::make_unique<InstallationFolders>(home.path());
        context.folders = folders.get();
        context.port = 0;
        context.menu = {{"Set-up", "Chart of Accounts", "BROWSEGLMASTER"}};
        context.signIn = [this](std::string_view user, std::string_view password,
                                std::string_view) -> std::optional<SessionInfo> {
            ++signInChecks;
            if (user != "ADM" || password != "right") return std::nullopt;
            SessionInfo s;
            s.userId = "ADM";
            s.companyId = "DEMO";
            s.companyName = "Demo Builders";
            return s;
        };
        context.signOut = [this] { ++signOuts; };
        context.startProcedure = [](std::string_view, Display*) {};
        serving = std::thread([this] { server.serve(context); });
        for (auto end = Clock::now() + 10s; !server.port() && Clock::now() < end;) std::this_thread::sleep_for(10ms);
        port = server.port();
        ASSERT_NE(port, 0) << "the server did not start";
    }
    void TearDown() override {
        server.stop();
        serving.join();
    }

    // Signs in from `from`; the session cookie ("qrvsession=...") or "" when refused.
    std::string signIn(const char* body, const std::string& from = "127.0.0.1") {
        std::optional<HttpAnswer> a = test::fetch(port, "POST", "/api/signin", "", body, from);
        if (!a || a->body != R"({"ok":true})") return "";
        std::string cookie = a->field("Set-Cookie");
        return cookie.substr(0, cookie.find(';'));
    }

    // One request of the signed-in browser; fails the test when it takes a second or more.
    std::optional<HttpAnswer> promptly(const std::string& method, const std::string& target,
                                       const std::string& body = "") {
        const auto began = Clock::now();
        std::optional<HttpAnswer> a = test::fetch(port, method, target, cookie, body, "127.0.0.1", 5s);
        EXPECT_LT(Clock::now() - began, 1s) << method << " " << target << " was answered late";
        return a;
    }

    test::ScratchFolder home;
    std::unique_ptr<InstallationFolders> folders;
    DisplayServerContext context;
    WebServer server;
    std::thread serving;
    uint16_t port = 0;
    std::string cookie;
    std::atomic<int> signInChecks{0}, signOuts{0};
};

// Clients that misbehave while the test runs; all stop when it ends.
class Crowd {
public:
    explicit Crowd(uint16_t port) : port_(port) {}
    ~Crowd() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }
    // Connections that say nothing, from several addresses.
    void idle(int count) {
        for (int i = 0; i < count; ++i) held_.emplace_back(port_, "127.0.0." + std::to_string(1 + i % 6));
    }
    // Connections that send their head a byte at a time.
    void trickle(int count) {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this, i] {
                TestConnection c(port_, "127.0.0." + std::to_string(1 + i % 3));
                const std::string head = test::httpRequest(port_, "GET", "/app.js");
                for (size_t at = 0; !stop_ && at < head.size() - 2; ++at) {
                    if (!c.send(head.substr(at, 1))) return;
                    std::this_thread::sleep_for(50ms);
                }
            });
    }
    // Clients that ask for pages and the session as fast as they are answered.
    void busy(int count) {
        static const char* targets[] = {"/", "/app.js", "/api/session", "/api/menu", "/nothing"};
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this, i] {
                for (int n = 0; !stop_; ++n)
                    test::fetch(port_, "GET", targets[(i + n) % 5], "", "", "127.0.0." + std::to_string(2 + i % 4), 2s);
            });
    }
    // Long polls of the signed-in browser that wait for a change that does not come.
    void longPolls(int count, const std::string& cookie) {
        for (int i = 0; i < count; ++i) {
            polls_.emplace_back(port_);
            polls_.back().send(test::httpRequest(port_, "GET", "/api/state?since=1000000", cookie));
        }
    }
    std::vector<TestConnection>& polls() { return polls_; }

private:
    uint16_t port_;
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
    std::vector<TestConnection> held_, polls_;
};

TEST_F(WebServerTest, TheSignedInBrowserIsAnsweredWithinASecondWhileOthersHoldTheServer) {
    cookie = signIn(kRightSignIn);
    ASSERT_FALSE(cookie.empty());
    Crowd crowd(port);
    crowd.longPolls(8, cookie);
    crowd.idle(500);
    crowd.trickle(24);
    crowd.busy(48);
    std::this_thread::sleep_for(300ms);
    for (int round = 0; round < 5; ++round) {
        std::optional<HttpAnswer> menu = promptly("GET", "/api/menu");
        ASSERT_TRUE(menu) << "round " << round;
        EXPECT_EQ(menu->status, 200);
        EXPECT_NE(menu->body.find("BROWSEGLMASTER"), std::string::npos);
        std::optional<HttpAnswer> state = promptly("GET", "/api/state");
        ASSERT_TRUE(state);
        EXPECT_NE(state->body.find("\"version\""), std::string::npos);
        std::optional<HttpAnswer> act = promptly("POST", "/api/act", R"({"window":999,"type":"press"})");
        ASSERT_TRUE(act);
        EXPECT_EQ(act->body.rfind(R"({"ok":false,"refusal":"That window is not open.")", 0), 0u) << act->body;
        std::this_thread::sleep_for(100ms);
    }
    // Stopping answers the parked long polls at once.
    const auto stopped = Clock::now();
    server.stop();
    for (TestConnection& poll : crowd.polls()) {
        std::optional<HttpAnswer> a = poll.read(3s);
        ASSERT_TRUE(a) << "a long poll was not released";
        EXPECT_EQ(a->status, 200);
    }
    EXPECT_LT(Clock::now() - stopped, 2s);
}

TEST_F(WebServerTest, HeaderFloodsAreCutOffWithoutTheServerGrowing) {
    cookie = signIn(kRightSignIn);
    ASSERT_FALSE(cookie.empty());
    const std::string line = "X-Flood: " + std::string(1000, 'f') + "\r\n";
    std::string block;
    while (block.size() < (1 << 20)) block += line;
    const long before = test::residentKiB();
    size_t sent = 0;
    for (int flood = 0; flood < 4; ++flood) {
        TestConnection c(port, "127.0.0.2");
        const std::string head = test::httpRequest(port, "GET", "/");
        c.send(head.substr(0, head.size() - 2));  // the head's lines without the blank line that ends it
        for (int mib = 0; mib < 64 && c.send(block); ++mib) sent += block.size();
        std::optional<HttpAnswer> refused = c.read(2s);
        if (refused) { EXPECT_EQ(refused->status, 431); }
        EXPECT_TRUE(c.closedByServer(2s)) << "the server kept reading the flood";
    }
    EXPECT_LT(sent, 4u * (16u << 20)) << "the server took each flood whole";
    EXPECT_LT(test::residentKiB() - before, 32 * 1024) << "the server grew with the flood";
    std::optional<HttpAnswer> session = promptly("GET", "/api/session");
    ASSERT_TRUE(session);
    EXPECT_NE(session->body.find("\"signedIn\":true"), std::string::npos);
}

TEST_F(WebServerTest, AFailedSignInFromAnotherClientLeavesTheSessionAndSlowsOnlyThatClient) {
    cookie = signIn(kRightSignIn);
    ASSERT_FALSE(cookie.empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(signIn(kWrongSignIn, "127.0.0.2"), "") << "a wrong password was taken";
    EXPECT_EQ(signOuts, 0);
    std::optional<HttpAnswer> session = promptly("GET", "/api/session");
    ASSERT_TRUE(session);
    EXPECT_NE(session->body.find("\"signedIn\":true"), std::string::npos) << session->body;
    EXPECT_EQ(promptly("GET", "/api/menu")->status, 200);

    // The guesser's next try waits; another client's try meanwhile does not, and a second try of
    // the guesser while its first is held is refused without a check.
    TestConnection guesser(port, "127.0.0.2"), again(port, "127.0.0.2");
    guesser.send(test::httpRequest(port, "POST", "/api/signin", "", kWrongSignIn));
    std::this_thread::sleep_for(100ms);
    again.send(test::httpRequest(port, "POST", "/api/signin", "", kWrongSignIn));
    std::optional<HttpAnswer> refusedAtOnce = again.read(2s);
    ASSERT_TRUE(refusedAtOnce);
    EXPECT_EQ(refusedAtOnce->status, 429);
    const auto began = Clock::now();
    EXPECT_EQ(signIn(kWrongSignIn, "127.0.0.3"), "");
    EXPECT_LT(Clock::now() - began, 1500ms) << "another client's sign-in waited for the guesser";
    std::optional<HttpAnswer> held = guesser.read(5s);
    ASSERT_TRUE(held);
    EXPECT_NE(held->body.find("not correct"), std::string::npos);
    EXPECT_EQ(promptly("GET", "/api/session")->body.find("\"signedIn\":true") != std::string::npos, true);
}

}  // namespace
