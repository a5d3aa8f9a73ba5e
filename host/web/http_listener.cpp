#include "host/web/http_listener.h"

#include <atomic>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <variant>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/http/basic_parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

namespace qrv {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// The whole connection closes when nothing is left to write after a stop.
constexpr auto kStopGrace = std::chrono::seconds(1);
// Waits before accepting again when the process is out of sockets.
constexpr auto kAcceptRetry = std::chrono::milliseconds(50);
// What a refused request may still send, read and dropped, before its connection closes: a client
// that is still sending when the refusal comes reads it then, where a connection closed at once
// would reset it unread.
constexpr size_t kDrainChunk = 16 * 1024;

// Reads a request into an HttpRequest, keeping only the fields the routes read and counting
// every field, so a head of many small fields is cut off as early as one long one.
class RequestParser : public http::basic_parser<true> {
public:
    RequestParser(HttpRequest& out, const HttpLimits& limits) : out_(out), maxFields_(limits.maxHeaderFields) {
        header_limit(static_cast<std::uint32_t>(limits.maxHeaderBytes));
        body_limit(std::numeric_limits<std::uint64_t>::max());  // each route's own, from its head
    }
    void takeBody(size_t limit) { bodyLimit_ = limit; }
    // The body's bytes go to `pieces` (emptied by the caller as it hands them on), not the request.
    void piecesTo(std::string& pieces) { pieces_ = &pieces; }
    bool tooManyFields() const { return fields_ > maxFields_; }
    bool twoHosts() const { return hosts_ > 1; }

private:
    void on_request_impl(http::verb, beast::string_view method, beast::string_view target, int,
                         beast::error_code&) override {
        out_.method = std::string(method);
        std::string_view t(target.data(), target.size());
        size_t q = t.find('?');
        out_.target = std::string(t);
        out_.path = std::string(t.substr(0, q));
        if (q != std::string_view::npos) out_.query = decodeQuery(t.substr(q + 1));
    }
    void on_response_impl(int, beast::string_view, int, beast::error_code&) override {}
    void on_field_impl(http::field name, beast::string_view, beast::string_view value, beast::error_code& ec) override {
        if (++fields_ > maxFields_) {
            ec = http::error::header_limit;
            return;
        }
        std::string v(value);
        switch (name) {
            case http::field::host:
                ++hosts_;
                out_.host = std::move(v);
                break;
            case http::field::origin: out_.origin = std::move(v); break;
            case http::field::content_type: out_.contentType = std::move(v); break;
            case http::field::cookie: out_.cookie += (out_.cookie.empty() ? "" : "; ") + v; break;
            default: break;
        }
    }
    void on_header_impl(beast::error_code&) override {}
    void on_body_init_impl(const boost::optional<std::uint64_t>&, beast::error_code&) override {}
    size_t on_body_impl(beast::string_view body, beast::error_code& ec) override {
        if (bodyBytes_ + body.size() > bodyLimit_) {
            ec = http::error::body_limit;
            return 0;
        }
        bodyBytes_ += body.size();
        (pieces_ ? *pieces_ : out_.body).append(body.data(), body.size());
        return body.size();
    }
    void on_chunk_header_impl(std::uint64_t, beast::string_view, beast::error_code&) override {}
    size_t on_chunk_body_impl(std::uint64_t, beast::string_view body, beast::error_code& ec) override {
        return on_body_impl(body, ec);
    }
    void on_finish_impl(beast::error_code&) override {}

    HttpRequest& out_;
    size_t maxFields_;
    size_t fields_ = 0;
    int hosts_ = 0;
    size_t bodyLimit_ = 0;
    size_t bodyBytes_ = 0;
    std::string* pieces_ = nullptr;
};

}  // namespace

class Connection;

struct HttpListener::Impl : std::enable_shared_from_this<HttpListener::Impl> {
    Impl(HttpLimits l, HttpHandler& h) : limits(l), handler(h), acceptor(io) {}

    void accept();
    void admit(tcp::socket socket);
    // Closes the connection of `client` (any client when empty) that has waited longest for its
    // next request among those that never carried the session; false when there is none.
    bool closeOneFor(const std::string& client);
    void forget(Connection* c);
    void stopNow();

    HttpLimits limits;
    HttpHandler& handler;
    std::optional<asio::ssl::context> tls;  // every connection speaks TLS when set
    asio::io_context io;
    tcp::acceptor acceptor;
    std::map<Connection*, std::shared_ptr<Connection>> connections;  // the listener's thread only
    std::unordered_map<std::string, size_t> perClient;
    bool stopping = false;
    std::atomic<bool> ended{false};
    std::atomic<size_t> count{0};
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(HttpListener::Impl& owner, tcp::socket socket, std::string client)
        : owner_(owner),
          stream_(plainOrTls(std::move(socket), owner.tls)),
          buffer_(owner.limits.maxHeaderBytes + 4096),
          client_(std::move(client)) {}

    // A TLS connection shakes hands first, within the time a request's head has; a client that
    // speaks plain HTTP to it fails the handshake and is closed.
    void start() {
        if (stream_.index() == 0) return readRequest();
        lowest().expires_after(owner_.limits.requestTimeout);
        std::get<1>(stream_).async_handshake(asio::ssl::stream_base::server,
                                             [self = shared_from_this()](beast::error_code ec) {
                                                 if (ec) return self->finish();
                                                 self->readRequest();
                                             });
    }

    const std::string& client() const { return client_; }
    bool holdsSession() const { return holdsSession_ && phase_ != Phase::Draining; }
    bool waitingForRequest() const { return phase_ == Phase::Reading; }
    Clock::time_point waitingSince() const { return waitingSince_; }

    void readRequest() {
        request_ = HttpRequest{};
        request_.client = client_;
        parser_.emplace(request_, owner_.limits);
        pieces_.clear();
        bodyTime_ = owner_.limits.bodyTimeout;
        phase_ = Phase::Reading;
        waitingSince_ = Clock::now();
        lowest().expires_after(owner_.limits.requestTimeout);
        onStream([&](auto& stream) {
            http::async_read_header(stream, buffer_, *parser_,
                                    [self = shared_from_this()](beast::error_code ec, size_t) { self->onHead(ec); });
        });
    }

    // The routes' answer, on the listener's thread.
    void respond(HttpResponse r, bool close = false) {
        if (finished_ || phase_ == Phase::Writing || phase_ == Phase::Draining) return;
        // A body still coming after a head that was read whole is drained; a head that floods or
        // cannot be read is cut off.
        drainAfter_ = close && phase_ == Phase::Reading && parser_ && parser_->is_header_done() && !parser_->is_done();
        response_ = {};
        response_.version(11);
        response_.result(static_cast<unsigned>(r.status));
        response_.set(http::field::content_type, r.contentType);
        for (auto& [name, value] : r.headers) response_.insert(name, value);
        response_.body() = std::move(r.body);
        response_.keep_alive(keepAlive_ && !close && !owner_.stopping);
        response_.prepare_payload();
        phase_ = Phase::Writing;
        lowest().expires_after(owner_.limits.writeTimeout);
        onStream([&](auto& stream) {
            http::async_write(stream, response_,
                              [self = shared_from_this()](beast::error_code ec, size_t) { self->onWritten(ec); });
        });
    }

    void finish() {
        if (finished_) return;
        auto self = shared_from_this();
        finished_ = true;
        beast::error_code ec;
        lowest().socket().shutdown(tcp::socket::shutdown_both, ec);
        lowest().close();
        owner_.forget(this);
    }

    HttpReply reply();

private:
    enum class Phase { Reading, Handling, Writing, Draining };

    using Stream = std::variant<beast::tcp_stream, beast::ssl_stream<beast::tcp_stream>>;

    static Stream plainOrTls(tcp::socket socket, std::optional<asio::ssl::context>& tls) {
        if (!tls) return Stream(std::in_place_index<0>, std::move(socket));
        return Stream(std::in_place_index<1>, std::move(socket), *tls);
    }
    template <class F>
    void onStream(F f) {
        std::visit(f, stream_);
    }
    beast::tcp_stream& lowest() {
        return std::visit([](auto& s) -> beast::tcp_stream& { return beast::get_lowest_layer(s); }, stream_);
    }

    void onHead(beast::error_code ec) {
        if (finished_) return;
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow || parser_->tooManyFields())
            return respond(plainResponse(431, "The request's header is too large."), true);
        if (ec) return badOrGone(ec);
        if (parser_->twoHosts()) return respond(plainResponse(400, "The request names two hosts."), true);
        keepAlive_ = parser_->keep_alive();
        if (auto length = parser_->content_length()) request_.bodyLength = *length;
        HeadVerdict verdict = owner_.handler.onHead(request_);
        holdsSession_ = holdsSession_ || verdict.holdsSession;
        bodyTime_ = verdict.bodyTimeout.value_or(owner_.limits.bodyTimeout);
        if (verdict.refusal) return respond(std::move(*verdict.refusal), !parser_->is_done());
        tooLarge_ = verdict.tooLarge ? std::move(verdict.tooLarge)
                                     : std::optional(plainResponse(413, "The request's body is too large."));
        if (auto length = parser_->content_length(); length && *length > verdict.bodyLimit)
            return respond(*tooLarge_, true);
        parser_->takeBody(verdict.bodyLimit);
        // A body for a sink goes there, an empty one (a file of 0 bytes) as well.
        if (verdict.sink) request_.sink = std::move(verdict.sink);
        if (parser_->is_done()) return onBody({});
        lowest().expires_after(bodyTime_);
        if (request_.sink) {
            parser_->piecesTo(pieces_);
            return readPiece();
        }
        onStream([&](auto& stream) {
            http::async_read(stream, buffer_, *parser_,
                             [self = shared_from_this()](beast::error_code e, size_t) { self->onBody(e); });
        });
    }

    // A body that goes to its sink: read a piece at a time, the next only once the sink has taken
    // the last.
    void readPiece() {
        onStream([&](auto& stream) {
            http::async_read_some(stream, buffer_, *parser_,
                                  [self = shared_from_this()](beast::error_code e, size_t) { self->onPiece(e); });
        });
    }

    void onPiece(beast::error_code ec) {
        if (finished_) return;
        if (ec == http::error::body_limit) return respond(*tooLarge_, true);
        if (ec) return badOrGone(ec);
        if (pieces_.empty()) return parser_->is_done() ? onBody({}) : readPiece();
        const std::string piece = std::move(pieces_);
        pieces_.clear();
        request_.sink->take(piece, pieceTaken());
    }

    BodySink::Taken pieceTaken() {
        return [owner = owner_.weak_from_this(), self = weak_from_this()](std::optional<HttpResponse> answer) {
            std::shared_ptr<HttpListener::Impl> o = owner.lock();
            if (!o || o->ended) return;
            asio::post(o->io, [self, answer = std::move(answer)]() mutable {
                std::shared_ptr<Connection> c = self.lock();
                if (!c || c->finished_) return;
                if (answer) return c->respond(std::move(*answer), true);
                if (c->parser_->is_done()) return c->onBody({});
                c->readPiece();
            });
        };
    }

    void onBody(beast::error_code ec) {
        if (finished_) return;
        if (ec == http::error::body_limit) return respond(*tooLarge_, true);
        if (ec) return badOrGone(ec);
        phase_ = Phase::Handling;
        lowest().expires_never();
        owner_.handler.onRequest(std::move(request_), reply());
    }

    // A request that does not parse gets 400; a connection that ended or timed out just closes.
    void badOrGone(beast::error_code ec) {
        if (ec.category() == http::make_error_code(http::error::bad_method).category() &&
            ec != http::error::end_of_stream && ec != http::error::partial_message)
            return respond(plainResponse(400, "The request cannot be read."), true);
        finish();
    }

    void onWritten(beast::error_code ec) {
        if (finished_) return;
        if (!ec && drainAfter_) return drain();
        if (ec || !response_.keep_alive()) return finish();
        readRequest();
    }

    // After refusing a request whose body is still coming: no more is sent, and what comes is read
    // and dropped until the client stops sending (or the body's time is up), so that the refusal is
    // read rather than lost to a reset.
    void drain() {
        phase_ = Phase::Draining;
        beast::error_code ec;
        lowest().socket().shutdown(tcp::socket::shutdown_send, ec);
        request_ = HttpRequest{};  // a sink that was taking the body lets it go now
        drained_.resize(kDrainChunk);
        lowest().expires_after(bodyTime_);
        drainMore();
    }

    void drainMore() {
        lowest().async_read_some(asio::buffer(drained_), [self = shared_from_this()](beast::error_code e, size_t) {
            if (self->finished_) return;
            if (e) return self->finish();
            self->drainMore();
        });
    }

    HttpListener::Impl& owner_;
    Stream stream_;  // plain, or TLS over TCP
    beast::flat_buffer buffer_;
    std::string client_;
    HttpRequest request_;
    std::optional<RequestParser> parser_;
    http::response<http::string_body> response_;
    Phase phase_ = Phase::Reading;
    Clock::time_point waitingSince_ = Clock::now();
    bool holdsSession_ = false;
    bool keepAlive_ = false;
    bool drainAfter_ = false;  // the answer refuses a body still coming
    std::chrono::milliseconds bodyTime_{0};
    std::string pieces_;  // the body's bytes read but not yet handed to its sink
    std::string drained_;
    std::optional<HttpResponse> tooLarge_;  // the answer to a body over the route's limit
    bool finished_ = false;
};

struct HttpReply::State {
    State(std::weak_ptr<HttpListener::Impl> o, std::weak_ptr<Connection> c)
        : owner(std::move(o)), connection(std::move(c)) {}
    ~State() {
        if (!sent) deliver(plainResponse(500, "The request could not be answered."));
    }
    void deliver(HttpResponse r) {
        std::shared_ptr<HttpListener::Impl> o = owner.lock();
        if (!o || o->ended) return;
        asio::post(o->io, [c = connection, r = std::move(r)]() mutable {
            if (auto conn = c.lock()) conn->respond(std::move(r));
        });
    }
    std::weak_ptr<HttpListener::Impl> owner;
    std::weak_ptr<Connection> connection;
    std::atomic<bool> sent{false};
};

void HttpReply::send(HttpResponse response) const {
    if (state_->sent.exchange(true)) return;
    state_->deliver(std::move(response));
}

HttpReply Connection::reply() {
    return HttpReply(std::make_shared<HttpReply::State>(owner_.weak_from_this(), weak_from_this()));
}

void HttpListener::Impl::accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (stopping) return;
        if (ec) {
            // Out of sockets: make room and try again shortly rather than spin.
            closeOneFor("");
            auto timer = std::make_shared<asio::steady_timer>(io, kAcceptRetry);
            timer->async_wait([this, timer](beast::error_code e) {
                if (!e && !stopping) accept();
            });
            return;
        }
        admit(std::move(socket));
        accept();
    });
}

void HttpListener::Impl::admit(tcp::socket socket) {
    beast::error_code ec;
    tcp::endpoint peer = socket.remote_endpoint(ec);
    if (ec) return;
    std::string client = peer.address().to_string();
    auto held = perClient.find(client);
    if (held != perClient.end() && held->second >= limits.maxConnectionsPerClient && !closeOneFor(client)) return;
    if (connections.size() >= limits.maxConnections && !closeOneFor("")) return;
    socket.set_option(tcp::no_delay(true), ec);
    auto c = std::make_shared<Connection>(*this, std::move(socket), client);
    connections.emplace(c.get(), c);
    ++perClient[client];
    count = connections.size();
    c->start();
}

bool HttpListener::Impl::closeOneFor(const std::string& client) {
    Connection* victim = nullptr;
    auto before = [](const Connection* a, const Connection* b) {
        if (a->waitingForRequest() != b->waitingForRequest()) return a->waitingForRequest();
        return a->waitingSince() < b->waitingSince();
    };
    for (const auto& [raw, c] : connections)
        if (!c->holdsSession() && (client.empty() || c->client() == client) && (!victim || before(raw, victim)))
            victim = raw;
    if (!victim) return false;
    victim->finish();
    return true;
}

void HttpListener::Impl::forget(Connection* c) {
    auto it = connections.find(c);
    if (it == connections.end()) return;
    std::shared_ptr<Connection> keep = std::move(it->second);
    connections.erase(it);
    if (auto pc = perClient.find(keep->client()); pc != perClient.end() && --pc->second == 0) perClient.erase(pc);
    count = connections.size();
    if (stopping && connections.empty()) io.stop();
}

void HttpListener::Impl::stopNow() {
    if (stopping) return;
    stopping = true;
    beast::error_code ec;
    acceptor.close(ec);
    std::vector<Connection*> idle;
    for (const auto& [raw, c] : connections)
        if (c->waitingForRequest()) idle.push_back(raw);
    for (Connection* c : idle) c->finish();
    if (connections.empty()) return io.stop();
    auto timer = std::make_shared<asio::steady_timer>(io, kStopGrace);
    timer->async_wait([this, timer](beast::error_code) { io.stop(); });
}

HttpListener::HttpListener(HttpLimits limits, HttpHandler& handler) : impl_(std::make_shared<Impl>(limits, handler)) {}

HttpListener::~HttpListener() {
    impl_->ended = true;
    // Connections and pending handlers go with the I/O context; nothing may post to it meanwhile.
    impl_->connections.clear();
}

bool HttpListener::listen(const std::string& address, uint16_t port) {
    beast::error_code ec;
    tcp::endpoint at(asio::ip::make_address(address, ec), port);
    if (ec) return false;
    impl_->acceptor.open(at.protocol(), ec);
    if (!ec) impl_->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) impl_->acceptor.bind(at, ec);
    if (!ec) impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        impl_->acceptor.close(ec);
        return false;
    }
    return true;
}

Result HttpListener::useTls(const std::string& certificateFile, const std::string& keyFile) {
    try {
        asio::ssl::context tls(asio::ssl::context::tls_server);
        tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                        asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1 |
                        asio::ssl::context::single_dh_use);
        tls.use_certificate_chain_file(certificateFile);
        tls.use_private_key_file(keyFile, asio::ssl::context::pem);
        impl_->tls.emplace(std::move(tls));
    } catch (const std::exception& e) { return Result::failed(e.what()); }
    return {};
}

uint16_t HttpListener::port() const {
    beast::error_code ec;
    tcp::endpoint at = impl_->acceptor.local_endpoint(ec);
    return ec ? 0 : at.port();
}

void HttpListener::run() {
    impl_->accept();
    impl_->io.run();
    impl_->ended = true;
}

void HttpListener::stop() {
    asio::post(impl_->io, [impl = impl_.get()] { impl->stopNow(); });
}

void HttpListener::post(std::function<void()> f) {
    if (!impl_->ended) asio::post(impl_->io, std::move(f));
}

void HttpListener::after(std::chrono::milliseconds delay, std::function<void()> f) {
    post([impl = impl_.get(), delay, f = std::move(f)]() mutable {
        auto timer = std::make_shared<asio::steady_timer>(impl->io, delay);
        timer->async_wait([timer, f = std::move(f)](beast::error_code ec) {
            if (!ec) f();
        });
    });
}

size_t HttpListener::connectionCount() const { return impl_->count; }

}  // namespace qrv
