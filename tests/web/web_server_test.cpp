// The web server as a hostile local client meets it: while other clients hold idle and trickling
// connections, keep busy with requests, flood headers and guess passwords, the signed-in browser's
// requests (and its long polls) are still answered, and its session stays. The tests wait for
// answers and never bound how long one takes (a held try is only seen to wait no less than its
// pause); what the server holds, and the crowd, stay held until the test has its answers.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "host/installation/display_server.h"
#include "host/web/web_server.h"
#include "support/scratch_folder.h"
#include "tests/web/condition_wait.h"
#include "tests/web/http_test_client.h"

namespace {

using namespace qrv;
using namespace std::chrono_literals;
using test::HttpAnswer;
using test::kNeverAnswered;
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

std::string loopbackAddress(int n) { return "127.0.0." + std::to_string(n); }

class WebServerTest : public ::testing::Test {
protected:
    explicit WebServerTest(RouteHolds holds = {}) : server(holds) {}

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
        test::waitUntil([this] { return server.port() != 0; });
        port = server.port();
        ASSERT_NE(port, 0) << "the server did not start";
    }
    void TearDown() override {
        server.stop();
        serving.join();
    }

    // The answer to a sign-in from `from`.
    std::optional<HttpAnswer> signInAnswer(const char* body, const std::string& from = "127.0.0.1") {
        return test::fetch(port, "POST", "/api/signin", "", body, from);
    }
    // Signs in from `from`; the session cookie ("qrvsession=...") or "" when refused.
    std::string signIn(const char* body, const std::string& from = "127.0.0.1") {
        std::optional<HttpAnswer> a = signInAnswer(body, from);
        if (!a || a->body != R"({"ok":true})") return "";
        std::string cookie = a->field("Set-Cookie");
        return cookie.substr(0, cookie.find(';'));
    }

    // One request of the signed-in browser; fails the test when it is never answered.
    std::optional<HttpAnswer> answered(const std::string& method, const std::string& target,
                                       const std::string& body = "") {
        std::optional<HttpAnswer> a = test::fetch(port, method, target, cookie, body);
        EXPECT_TRUE(a) << method << " " << target << " was not answered";
        return a;
    }
    bool signedIn() {
        std::optional<HttpAnswer> session = answered("GET", "/api/session");
        return session && session->body.find("\"signedIn\":true") != std::string::npos;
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

// Clients that hold the server every way they can until the test releases them: connections that
// say nothing, heads sent a byte at a time that never end, requests as fast as they are answered.
// What the server's own limits cut off comes straight back. A client ends early only when it
// cannot connect (the server has stopped).
class Crowd {
public:
    explicit Crowd(uint16_t port) : port_(port) {}
    ~Crowd() { release(); }

    // Connections that say nothing, from several addresses.
    void idle(int count) {
        enlist([this, count] {
            std::vector<TestConnection> held;
            for (int i = 0; i < count; ++i) held.emplace_back(port_, loopbackAddress(1 + i % 6));
            gathered();
            do {
                for (size_t i = 0; i < held.size(); ++i) {
                    if (!held[i].closedByServer(0ms)) continue;
                    held[i] = TestConnection(port_, loopbackAddress(1 + static_cast<int>(i) % 6));
                    if (!held[i].connected()) return;
                }
            } while (pause(1s));
        });
    }
    // Connections that send a head a byte at a time, one of whose fields never ends.
    void trickle(int count) {
        for (int i = 0; i < count; ++i)
            enlist([this, from = loopbackAddress(1 + i % 3)] {
                const std::string request = test::httpRequest(port_, "GET", "/app.js");
                const std::string head = request.substr(0, request.size() - 2) + "X-Trickle: ";
                bool first = true;
                do {
                    TestConnection c(port_, from);
                    if (!c.connected()) return;
                    for (size_t at = 0; c.send(std::string(1, at < head.size() ? head[at] : 't')); ++at) {
                        if (std::exchange(first, false)) gathered();
                        if (!pause(50ms)) return;
                    }
                } while (!released());
            });
    }
    // Clients that ask for pages and the session as fast as they are answered.
    void busy(int count) {
        static const char* targets[] = {"/", "/app.js", "/api/session", "/api/menu", "/nothing"};
        for (int i = 0; i < count; ++i)
            enlist([this, i] {
                for (int n = 0; !released(); ++n) {
                    TestConnection c(port_, loopbackAddress(2 + i % 4));
                    if (!c.connected()) return;
                    c.send(test::httpRequest(port_, "GET", targets[(i + n) % 5]));
                    if (n == 0) gathered();
                    c.read(10s);
                }
            });
    }
    // Long polls of the signed-in browser that wait for a change that does not come.
    void longPolls(int count, const std::string& cookie) {
        cookie_ = cookie;
        for (int i = 0; i < count; ++i) {
            polls_.emplace_back(port_);
            polls_.back().send(pollRequest());
        }
    }
    // Whether every long poll is still waiting for its answer.
    bool pollsHeld() {
        return std::all_of(polls_.begin(), polls_.end(), [](TestConnection& poll) { return poll.silent(); });
    }
    std::vector<TestConnection>& polls() { return polls_; }

    // Until every client has its connection (or one has failed to make one).
    bool waitUntilGathered() {
        std::unique_lock lock(mu_);
        return changed_.wait_for(lock, kNeverAnswered, [this] { return gathered_ == size() || ended_ > 0; });
    }
    // The clients still at it.
    size_t atWork() {
        std::lock_guard lock(mu_);
        return size() - ended_;
    }
    size_t size() const { return threads_.size(); }

    void release() {
        {
            std::lock_guard lock(mu_);
            released_ = true;
        }
        changed_.notify_all();
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
    }

private:
    void enlist(std::function<void()> client) {
        threads_.emplace_back([this, client = std::move(client)] {
            client();
            std::lock_guard lock(mu_);
            ++ended_;
            changed_.notify_all();
        });
    }
    void gathered() {  // once for each client
        std::lock_guard lock(mu_);
        ++gathered_;
        changed_.notify_all();
    }
    bool released() {
        std::lock_guard lock(mu_);
        return released_;
    }
    // Waits a moment between a client's goes; false once the crowd is released.
    bool pause(std::chrono::milliseconds moment) {
        std::unique_lock lock(mu_);
        return !changed_.wait_for(lock, moment, [this] { return released_; });
    }
    std::string pollRequest() const { return test::httpRequest(port_, "GET", "/api/state?since=1000000", cookie_); }

    uint16_t port_;
    std::string cookie_;
    std::mutex mu_;
    std::condition_variable changed_;
    bool released_ = false;
    size_t gathered_ = 0, ended_ = 0;
    std::vector<std::thread> threads_;
    std::vector<TestConnection> polls_;
};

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
        std::optional<HttpAnswer> refused = c.read(kNeverAnswered);  // none when the close came first
        if (refused) { EXPECT_EQ(refused->status, 431); }
        EXPECT_TRUE(c.closedByServer(kNeverAnswered)) << "the server kept reading the flood";
    }
    EXPECT_LT(sent, 4u * (16u << 20)) << "the server took each flood whole";
    EXPECT_LT(test::residentKiB() - before, 32 * 1024) << "the server grew with the flood";
    EXPECT_TRUE(signedIn());
}

// A server that pauses a guesser for longer than its answers to failed sign-ins take, so that a held
// try shows by the time its answer took.
class PausingServerTest : public WebServerTest {
protected:
    static constexpr auto kPause = 2s;
    PausingServerTest() : WebServerTest({.firstSignInPause = kPause}) {}
};

TEST_F(PausingServerTest, FailedSignInsFromAnotherClientLeaveTheSessionAndItsNextTryWaitsItsPause) {
    cookie = signIn(kRightSignIn);
    ASSERT_FALSE(cookie.empty());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(signIn(kWrongSignIn, "127.0.0.2"), "") << "a wrong password was taken";
    const auto thirdSent = std::chrono::steady_clock::now();  // before the third failure, whence the pause runs
    EXPECT_EQ(signIn(kWrongSignIn, "127.0.0.2"), "") << "a wrong password was taken";
    EXPECT_EQ(signOuts, 0);
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(answered("GET", "/api/menu")->status, 200);
    // The guesser's next try waits its pause, then is checked and refused like the others.
    std::optional<HttpAnswer> held = signInAnswer(kWrongSignIn, "127.0.0.2");
    ASSERT_TRUE(held);
    EXPECT_GE(std::chrono::steady_clock::now() - thirdSent, kPause) << "the try did not wait its pause";
    EXPECT_NE(held->body.find("not correct"), std::string::npos) << held->body;
    EXPECT_EQ(signInChecks, 5);
    EXPECT_TRUE(signedIn());
}

// A server that holds long polls, and guessers from their third failure on, for an hour: what it
// holds stays held for as long as the test looks at it, however slow the machine.
class HoldingServerTest : public WebServerTest {
protected:
    HoldingServerTest() : WebServerTest({.firstSignInPause = 1h, .longPoll = 1h}) {}
};

TEST_F(HoldingServerTest, TheSignedInBrowserIsAnsweredWhileOthersHoldTheServer) {
    cookie = signIn(kRightSignIn);
    ASSERT_FALSE(cookie.empty());
    Crowd crowd(port);
    crowd.longPolls(8, cookie);
    crowd.idle(500);
    crowd.trickle(24);
    crowd.busy(48);
    ASSERT_TRUE(crowd.waitUntilGathered()) << "the crowd did not gather";
    ASSERT_EQ(crowd.atWork(), crowd.size()) << "some of the crowd could not connect";
    // A server that took its connections one after another, or let a held one hold up the rest,
    // would not answer before the crowd lets go, and the crowd holds on until the test is done.
    for (int round = 0; round < 5; ++round) {
        std::optional<HttpAnswer> menu = answered("GET", "/api/menu");
        ASSERT_TRUE(menu) << "round " << round;
        EXPECT_EQ(menu->status, 200);
        EXPECT_NE(menu->body.find("BROWSEGLMASTER"), std::string::npos);
        std::optional<HttpAnswer> state = answered("GET", "/api/state");
        ASSERT_TRUE(state);
        EXPECT_NE(state->body.find("\"version\""), std::string::npos);
        std::optional<HttpAnswer> act = answered("POST", "/api/act", R"({"window":999,"type":"press"})");
        ASSERT_TRUE(act);
        EXPECT_EQ(act->body.rfind(R"({"ok":false,"refusal":"That window is not open.")", 0), 0u) << act->body;
        EXPECT_EQ(crowd.atWork(), crowd.size()) << "the crowd let go before the browser was answered";
        EXPECT_TRUE(crowd.pollsHeld()) << "the long polls let go before the browser was answered";
    }
    // Stopping answers the parked long polls, every one, while the crowd still holds on (the
    // browser's answers, to requests sent after the polls, show the server has parked them).
    server.stop();
    for (TestConnection& poll : crowd.polls()) {
        std::optional<HttpAnswer> a = poll.read(kNeverAnswered);
        ASSERT_TRUE(a) << "a long poll was not released";
        EXPECT_EQ(a->status, 200);
    }
    crowd.release();
}

TEST_F(HoldingServerTest, AGuessersHeldTryHoldsUpNoOtherClient) {
    cookie = signIn(kRightSignIn);
    ASSERT_FALSE(cookie.empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(signIn(kWrongSignIn, "127.0.0.2"), "") << "a wrong password was taken";

    // Two more tries of the guesser at once: the one the server takes first is held, the other is
    // refused at once without a check.
    TestConnection first(port, "127.0.0.2"), second(port, "127.0.0.2");
    ASSERT_TRUE(first.send(test::httpRequest(port, "POST", "/api/signin", "", kWrongSignIn)));
    ASSERT_TRUE(second.send(test::httpRequest(port, "POST", "/api/signin", "", kWrongSignIn)));
    std::optional<HttpAnswer> refused;
    TestConnection* held = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        if ((refused = first.read(0ms))) held = &second;
        else if ((refused = second.read(0ms))) held = &first;
        return held != nullptr;
    })) << "neither try was answered";
    EXPECT_EQ(refused->status, 429) << refused->body;

    // Another client's try is checked and answered while the guesser's is still held.
    std::optional<HttpAnswer> other = signInAnswer(kWrongSignIn, "127.0.0.3");
    ASSERT_TRUE(other) << "another client's sign-in waited for the guesser";
    EXPECT_NE(other->body.find("not correct"), std::string::npos) << other->body;
    EXPECT_TRUE(held->silent()) << "the guesser's try was not held";
    EXPECT_EQ(signInChecks, 5) << "the right one, the guesser's three and the other client's";
    EXPECT_TRUE(signedIn());
}

}  // namespace
