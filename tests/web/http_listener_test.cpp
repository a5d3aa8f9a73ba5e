// The web display's HTTP transport under clients that trickle, idle, flood and crowd: with small
// caps, so each rule shows with a few connections. The tests wait for what the listener does, never
// for a time: only the test of the request time limit meets a timer, and it waits for it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "host/web/http_listener.h"
#include "tests/web/condition_wait.h"
#include "tests/web/http_test_client.h"

namespace {

using namespace qrv;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::HttpAnswer;
using test::kNeverAnswered;
using test::TestConnection;

// Echoes what the routes would see; "/later" answers from another thread, "/drop" never answers.
class EchoRoutes : public HttpHandler {
public:
    ~EchoRoutes() override {
        for (std::thread& t : later) t.join();
    }
    HeadVerdict onHead(const HttpRequest& head) override {
        HeadVerdict v;
        v.bodyLimit = 1000;
        v.holdsSession = head.cookie == "s=1";
        if (head.path == "/forbidden") v.refusal = HttpResponse{403, "text/plain", "no", {}};
        return v;
    }
    void onRequest(HttpRequest r, HttpReply reply) override {
        if (r.path == "/drop") return;
        HttpResponse out;
        out.body = r.method + " " + r.path + " [" + r.param("q") + "] " + r.body + " from " + r.client;
        if (r.path == "/later") {
            later.emplace_back([reply, out] {
                std::this_thread::sleep_for(100ms);
                reply.send(out);
            });
            return;
        }
        reply.send(out);
    }
    std::vector<std::thread> later;  // the listener's thread only
};

class HttpListenerTest : public ::testing::Test {
protected:
    void start(HttpLimits limits) {
        listener = std::make_unique<HttpListener>(limits, routes);
        ASSERT_TRUE(listener->listen("127.0.0.1", 0));
        port = listener->port();
        thread = std::thread([this] { listener->run(); });
    }
    void TearDown() override {
        if (!listener) return;
        listener->stop();
        thread.join();
        listener.reset();
    }
    std::string get(const std::string& target, const std::string& cookie = "") {
        return test::httpRequest(port, "GET", target, cookie);
    }

    // Small caps, and time limits that no test reaches however slow the machine.
    static HttpLimits small() {
        HttpLimits l;
        l.maxConnections = 8;
        l.maxConnectionsPerClient = 4;
        l.maxHeaderBytes = 2048;
        l.maxHeaderFields = 20;
        l.requestTimeout = 1h;
        l.bodyTimeout = 1h;
        l.writeTimeout = 1h;
        return l;
    }
    // Waits until the listener holds `count` connections: it has taken the ones made so far.
    bool holds(size_t count) {
        return test::waitUntil([&] { return listener->connectionCount() == count; });
    }

    EchoRoutes routes;
    std::unique_ptr<HttpListener> listener;
    std::thread thread;
    uint16_t port = 0;
};

TEST_F(HttpListenerTest, AnswersEachRequestOnAKeptConnectionFromAnyThread) {
    start(HttpLimits{});
    TestConnection c(port, "127.0.0.2");
    ASSERT_TRUE(c.send(get("/one?q=a%2Fb+c&q=second")));
    std::optional<HttpAnswer> a = c.read(kNeverAnswered);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 200);
    EXPECT_EQ(a->body, "GET /one [a/b c]  from 127.0.0.2");
    ASSERT_TRUE(c.send(test::httpRequest(port, "POST", "/two", "", "{\"x\":1}")));
    a = c.read(kNeverAnswered);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->body, "POST /two [] {\"x\":1} from 127.0.0.2");
    ASSERT_TRUE(c.send(get("/later")));
    a = c.read(kNeverAnswered);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->body, "GET /later []  from 127.0.0.2");
    ASSERT_TRUE(c.send(get("/drop")));
    a = c.read(kNeverAnswered);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 500) << "a request the routes dropped";
    ASSERT_TRUE(c.send(get("/forbidden")));
    a = c.read(kNeverAnswered);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 403);
    EXPECT_EQ(a->body, "no");
}

TEST_F(HttpListenerTest, ClosesConnectionsThatIdleOrTrickleButWaitsForAnHonestOne) {
    HttpLimits limits = small();
    limits.requestTimeout = 1s;
    start(limits);
    const Clock::time_point connected = Clock::now();
    TestConnection idle(port), trickler(port);
    // A head a byte at a time whose last field never ends: were the time limit counted from the last
    // byte, it would be answered (431) once the head passed its cap.
    std::atomic<size_t> trickled{0};
    std::atomic<bool> cut{false};
    std::thread trickle([&] {
        const std::string head = get("/slow");
        const std::string endless = head.substr(0, head.size() - 2) + "X-Trickle: ";
        for (size_t i = 0; !cut; ++i) {
            if (!trickler.send(std::string(1, i < endless.size() ? endless[i] : 't'))) return;
            ++trickled;
            std::this_thread::sleep_for(40ms);
        }
    });
    ASSERT_TRUE(test::waitUntil([&] { return trickled > 0; }));
    // Its head sent as it connects: only a stall of the whole test longer than the time limit could
    // keep it from the listener in time.
    TestConnection honest(port);
    ASSERT_TRUE(honest.send(get("/honest")));
    std::optional<HttpAnswer> a = honest.read(kNeverAnswered);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 200);
    EXPECT_TRUE(idle.closedByServer(kNeverAnswered)) << "an idle connection stays open";
    EXPECT_FALSE(trickler.read(kNeverAnswered)) << "a connection that sends a byte now and then was answered";
    EXPECT_TRUE(trickler.closedByServer(kNeverAnswered)) << "a connection that sends a byte now and then stays open";
    EXPECT_GE(Clock::now() - connected, limits.requestTimeout) << "closed before its time was up";
    cut = true;
    trickle.join();
}

TEST_F(HttpListenerTest, RefusesHeaderFloodsAndBodiesBeyondTheRoutesLimit) {
    start(small());
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
    std::string manyFields = "GET / HTTP/1.1\r\n" + host;
    for (int i = 0; i < 30; ++i) manyFields += "X-" + std::to_string(i) + ": 1\r\n";
    const std::vector<Case> cases{
        {"a long header", "GET / HTTP/1.1\r\n" + host + "X-Long: " + std::string(4000, 'a') + "\r\n\r\n", 431},
        {"too many fields", manyFields + "\r\n", 431},
        {"a long body", test::httpRequest(port, "POST", "/", "", std::string(2000, 'b')), 413},
        {"a long chunked body",
         "POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n7d0\r\n" + std::string(2000, 'c') +
             "\r\n0\r\n\r\n",
         413},
        {"two hosts", "GET / HTTP/1.1\r\n" + host + host + "\r\n", 400},
        {"no HTTP", "HELLO\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        TestConnection conn(port);
        conn.send(c.request);
        std::optional<HttpAnswer> a = conn.read(kNeverAnswered);
        ASSERT_TRUE(a) << c.what;
        EXPECT_EQ(a->status, c.status) << c.what;
        EXPECT_TRUE(conn.closedByServer(kNeverAnswered)) << c.what;
    }
}

TEST_F(HttpListenerTest, StaysWithinItsCapsAndNeverClosesTheSessionsConnection) {
    start(small());
    TestConnection session(port);
    ASSERT_TRUE(session.send(get("/", "s=1")));
    ASSERT_TRUE(session.read(kNeverAnswered));
    // Each is made once the listener has taken the one before, so they wait in the order made.
    std::vector<TestConnection> mine;
    for (size_t i = 0; i < 3; ++i) {
        mine.emplace_back(port);
        ASSERT_TRUE(holds(2 + i));
    }
    // Four per client: the two that waited longest make room for the next two.
    mine.emplace_back(port);
    EXPECT_TRUE(mine[0].closedByServer(kNeverAnswered));
    mine.emplace_back(port);
    EXPECT_TRUE(mine[1].closedByServer(kNeverAnswered));
    EXPECT_FALSE(mine[2].closedByServer(100ms)) << "more than one made room for one";
    ASSERT_TRUE(holds(4));
    std::vector<TestConnection> others;
    for (size_t i = 0; i < 4; ++i) {
        others.emplace_back(port, "127.0.0." + std::to_string(2 + i % 2));
        ASSERT_TRUE(holds(5 + i));
    }
    others.emplace_back(port, "127.0.0.2");
    EXPECT_TRUE(mine[2].closedByServer(kNeverAnswered)) << "eight in all: the one that waited longest goes";
    // The client sees the close as the listener makes it; the new connection is counted just after.
    EXPECT_TRUE(holds(8)) << "the listener holds " << listener->connectionCount();
    ASSERT_TRUE(session.send(get("/still", "s=1")));
    std::optional<HttpAnswer> a = session.read(kNeverAnswered);
    ASSERT_TRUE(a) << "the session's connection was closed";
    EXPECT_EQ(a->status, 200);
}

TEST_F(HttpListenerTest, StopClosesEveryConnectionAndEndsTheRun) {
    start(small());
    TestConnection idle(port);
    ASSERT_TRUE(idle.connected());
    ASSERT_TRUE(holds(1));
    listener->stop();
    thread.join();
    EXPECT_TRUE(idle.closedByServer(kNeverAnswered));
    listener.reset();
}

}  // namespace
