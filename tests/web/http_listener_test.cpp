// The web display's HTTP transport under clients that trickle, idle, flood and crowd: with small
// limits, so each rule shows within a second.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "host/web/http_listener.h"
#include "tests/web/http_test_client.h"

namespace {

using namespace qrv;
using namespace std::chrono_literals;
using test::HttpAnswer;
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

    static HttpLimits small() {
        HttpLimits l;
        l.maxConnections = 8;
        l.maxConnectionsPerClient = 4;
        l.maxHeaderBytes = 2048;
        l.maxHeaderFields = 20;
        l.requestTimeout = 300ms;
        l.bodyTimeout = 300ms;
        l.writeTimeout = 300ms;
        return l;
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
    std::optional<HttpAnswer> a = c.read(5s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 200);
    EXPECT_EQ(a->body, "GET /one [a/b c]  from 127.0.0.2");
    ASSERT_TRUE(c.send(test::httpRequest(port, "POST", "/two", "", "{\"x\":1}")));
    a = c.read(5s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->body, "POST /two [] {\"x\":1} from 127.0.0.2");
    ASSERT_TRUE(c.send(get("/later")));
    a = c.read(5s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->body, "GET /later []  from 127.0.0.2");
    ASSERT_TRUE(c.send(get("/drop")));
    a = c.read(5s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 500) << "a request the routes dropped";
    ASSERT_TRUE(c.send(get("/forbidden")));
    a = c.read(5s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 403);
    EXPECT_EQ(a->body, "no");
}

TEST_F(HttpListenerTest, ClosesConnectionsThatIdleOrTrickleButWaitsForAnHonestOne) {
    start(small());
    TestConnection idle(port), trickler(port), honest(port);
    std::atomic<bool> cut{false};
    std::thread trickle([&] {
        const std::string head = get("/slow");
        for (size_t i = 0; i < head.size() && !cut; ++i) {
            if (!trickler.send(head.substr(i, 1))) return;
            std::this_thread::sleep_for(40ms);
        }
    });
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(honest.send(get("/honest")));
    std::optional<HttpAnswer> a = honest.read(2s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 200);
    EXPECT_TRUE(idle.closedByServer(2s)) << "an idle connection stays open";
    EXPECT_TRUE(trickler.closedByServer(2s)) << "a connection that sends a byte now and then stays open";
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
        std::optional<HttpAnswer> a = conn.read(2s);
        ASSERT_TRUE(a) << c.what;
        EXPECT_EQ(a->status, c.status) << c.what;
        EXPECT_TRUE(conn.closedByServer(2s)) << c.what;
    }
}

TEST_F(HttpListenerTest, StaysWithinItsCapsAndNeverClosesTheSessionsConnection) {
    HttpLimits limits = small();
    limits.requestTimeout = 30s;
    start(limits);
    TestConnection session(port);
    ASSERT_TRUE(session.send(get("/", "s=1")));
    ASSERT_TRUE(session.read(2s));
    std::vector<TestConnection> mine;
    for (int i = 0; i < 5; ++i) {
        mine.emplace_back(port);
        std::this_thread::sleep_for(20ms);  // the server sees them in this order
    }
    // Four per client: the two that waited longest made room for the last two.
    EXPECT_TRUE(mine[0].closedByServer(2s));
    EXPECT_TRUE(mine[1].closedByServer(2s));
    EXPECT_FALSE(mine[2].closedByServer(100ms));
    std::vector<TestConnection> others;
    for (int i = 0; i < 5; ++i) {
        others.emplace_back(port, "127.0.0." + std::to_string(2 + i % 2));
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_LE(listener->connectionCount(), 8u);
    EXPECT_TRUE(mine[2].closedByServer(2s)) << "eight in all: the one that waited longest goes";
    ASSERT_TRUE(session.send(get("/still", "s=1")));
    std::optional<HttpAnswer> a = session.read(2s);
    ASSERT_TRUE(a) << "the session's connection was closed";
    EXPECT_EQ(a->status, 200);
}

TEST_F(HttpListenerTest, StopClosesEveryConnectionAndEndsTheRun) {
    start(small());
    TestConnection idle(port);
    ASSERT_TRUE(idle.connected());
    std::this_thread::sleep_for(50ms);
    listener->stop();
    thread.join();
    EXPECT_TRUE(idle.closedByServer(2s));
    listener.reset();
}

}  // namespace
