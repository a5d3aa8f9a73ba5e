#pragma once
// The web display's HTTP transport: one thread waits on every connection at once (Asio), so a
// connection that trickles or idles costs a socket and a small buffer, never a thread. The routes
// (an HttpHandler) get whole requests and answer whenever they are ready, from any thread. A
// request refused while its body is still coming is answered, then the rest of the body is read and
// dropped (for as long as the body may take), so that the client reads the refusal.
//
// What no client can do to it:
//   - take long over a request: its head must arrive within requestTimeout of the connection
//     becoming ready for it (however slowly it trickles), its body within bodyTimeout (or the
//     route's own), and the answer must be taken within writeTimeout; the connection closes
//     otherwise;
//   - flood it with headers: a head over maxHeaderBytes or with more than maxHeaderFields fields
//     is answered 431 and the connection closed, without keeping more than that;
//   - send a body the route does not take (413); a body a route takes as it comes (a BodySink) is
//     never held whole, only a piece of it at a time;
//   - crowd others out: at most maxConnections connections in all and maxConnectionsPerClient
//     from one address. A new connection beyond either cap closes the connection (of that client,
//     or of anyone) that has waited longest for its next request, among those that never carried
//     the session: the signed-in browser's connections are never the ones closed.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/web/http_message.h"
#include "runtime/values/result.h"

namespace qrv {

struct HttpLimits {
    size_t maxConnections = 256;
    size_t maxConnectionsPerClient = 64;
    size_t maxHeaderBytes = 8 * 1024;
    size_t maxHeaderFields = 50;
    std::chrono::milliseconds requestTimeout{10000};
    std::chrono::milliseconds bodyTimeout{10000};
    std::chrono::milliseconds writeTimeout{10000};
};

// What the listener learns from the routes once a request's head is in.
struct HeadVerdict {
    std::optional<HttpResponse> refusal;  // answered at once; the body is never read
    size_t bodyLimit = 0;  // the most body bytes taken; a longer body is refused (413)
    std::optional<HttpResponse> tooLarge;  // that refusal when the route words it (else a plain 413)
    std::optional<std::chrono::milliseconds> bodyTimeout;  // the route's own, in place of the limits'
    std::shared_ptr<BodySink> sink;  // where the body goes as it arrives (then in the request's `sink`)
    bool holdsSession = false;  // the connection carries the session: never closed to admit others
};

class HttpReply;

class HttpHandler {
public:
    virtual ~HttpHandler() = default;
    // On the listener's thread, before the body is read; must not wait.
    virtual HeadVerdict onHead(const HttpRequest& head) = 0;
    // On the listener's thread with the whole request; must not wait. The reply may be sent from
    // any thread, now or later.
    virtual void onRequest(HttpRequest request, HttpReply reply) = 0;
};

// The answer still owed to one request. Copies share it; the first send() counts. When the last
// copy goes without a send, the client gets 500.
class HttpReply {
public:
    struct State;
    explicit HttpReply(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void send(HttpResponse response) const;

private:
    std::shared_ptr<State> state_;
};

class HttpListener {
public:
    HttpListener(HttpLimits limits, HttpHandler& handler);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Before listen(): every connection speaks TLS (1.2 or later) with the certificate chain and
    // private key of the PEM files; a failure says why they do not serve.
    Result useTls(const std::string& certificateFile, const std::string& keyFile);
    // Binds to address:port (port 0: any free one); false when it cannot.
    bool listen(const std::string& address, uint16_t port);
    uint16_t port() const;
    // Serves on the calling thread until stop() has closed every connection.
    void run();
    // From any thread: no new connections; connections close once their answers are written (a
    // second at most); then run() returns.
    void stop();

    // Runs `f` on the listener's thread: soon, or after `delay` without any thread waiting.
    void post(std::function<void()> f);
    void after(std::chrono::milliseconds delay, std::function<void()> f);

    size_t connectionCount() const;

    struct Impl;  // the transport's state, in http_listener.cpp

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace qrv
