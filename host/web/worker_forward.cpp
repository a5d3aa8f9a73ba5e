#include "host/web/worker_forward.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <array>
#include <cstdio>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>

#include "host/web/browser_sessions.h"

namespace qrv {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

constexpr uint64_t kLargestAnswer = 1ull << 30;  // a download of a large report
// What one read takes at most: a display's state in one or two reads rather than twenty.
constexpr size_t kReadChunk = 64 * 1024;

// What the worker's answer carries that the office server sets itself, or that belongs to the
// connection to the worker.
bool keptFromWorker(http::field f) {
    return f != http::field::set_cookie && f != http::field::content_type && f != http::field::content_length &&
           f != http::field::connection && f != http::field::keep_alive && f != http::field::transfer_encoding &&
           f != http::field::server && f != http::field::date;
}

void limitWaits(tcp::socket& socket, std::chrono::seconds limit) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(limit.count());
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// The request's head as the worker is sent it.
std::string headFor(uint16_t port, const std::string& workerToken, const HttpRequest& r) {
    const std::string self = "127.0.0.1:" + std::to_string(port);
    std::string head = r.method + " " + r.target + " HTTP/1.1\r\nHost: " + self + "\r\n";
    if (!r.origin.empty()) head += "Origin: http://" + self + "\r\n";
    if (!r.contentType.empty()) head += "Content-Type: " + r.contentType + "\r\n";
    head += "Cookie: " + std::string(kSessionCookie) + "=" + workerToken + "\r\nConnection: close\r\n";
    if (r.bodyLength && (*r.bodyLength > 0 || r.method != "GET"))
        head += "Content-Length: " + std::to_string(*r.bodyLength) + "\r\n";
    else if (r.method != "GET") head += "Transfer-Encoding: chunked\r\n";
    return head + "\r\n";
}

std::string hexSize(size_t n) {
    char text[24];
    std::snprintf(text, sizeof text, "%zx", n);
    return text;
}

}  // namespace

struct WorkerStream::Impl {
    // Sockets of this thread's forwards only ever block: one context (with its descriptors) serves
    // them all.
    static asio::io_context& thisThreads() {
        thread_local asio::io_context context;
        return context;
    }

    Impl(bool thisThreadOnly, std::string h, bool c)
        : own(thisThreadOnly ? nullptr : std::make_unique<asio::io_context>()),
          socket(own ? *own : thisThreads()),
          head(std::move(h)),
          chunked(c) {}

    std::unique_ptr<asio::io_context> own;  // a stream used from several threads has its own
    tcp::socket socket;
    std::string head;  // until sent with the first piece
    bool chunked;
    bool reached = false;
};

WorkerStream::WorkerStream(uint16_t port, const std::string& workerToken, const HttpRequest& head,
                           std::chrono::seconds limit, bool thisThreadOnly)
    : impl_(std::make_unique<Impl>(thisThreadOnly, headFor(port, workerToken, head),
                                   !head.bodyLength && head.method != "GET")) {
    beast::error_code ec;
    impl_->socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), ec);
    if (ec) return;
    impl_->socket.set_option(tcp::no_delay(true), ec);
    limitWaits(impl_->socket, limit);
    impl_->reached = true;
}

WorkerStream::~WorkerStream() = default;

bool WorkerStream::send(std::string_view piece) {
    if (!impl_->reached) return false;
    if (impl_->chunked && piece.empty() && impl_->head.empty()) return true;  // an empty chunk would end the body
    const bool chunk = impl_->chunked && !piece.empty();
    const std::string size = chunk ? hexSize(piece.size()) + "\r\n" : "";
    const std::array<asio::const_buffer, 4> buffers{asio::buffer(impl_->head), asio::buffer(size),
                                                    asio::buffer(piece.data(), piece.size()),
                                                    asio::buffer("\r\n", chunk ? 2 : 0)};
    beast::error_code ec;
    asio::write(impl_->socket, buffers, ec);
    impl_->head.clear();
    impl_->reached = !ec;
    return !ec;
}

bool WorkerStream::answered() const {
    if (!impl_->reached) return true;
    pollfd p{impl_->socket.native_handle(), POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

std::optional<HttpResponse> WorkerStream::answer() {
    if (!impl_->head.empty() && !send({})) return std::nullopt;  // no piece came: the head alone
    if (impl_->chunked && impl_->reached) {
        beast::error_code ec;  // a worker that refused early reads no more
        asio::write(impl_->socket, asio::buffer("0\r\n\r\n", 5), ec);
    }
    try {
        beast::flat_buffer buffer;
        buffer.reserve(kReadChunk);
        http::response_parser<http::string_body> parser;
        parser.body_limit(kLargestAnswer);
        http::read(impl_->socket, buffer, parser);
        http::response<http::string_body>& in = parser.get();
        HttpResponse answer;
        answer.status = static_cast<int>(in.result_int());
        answer.contentType = std::string(in[http::field::content_type]);
        for (const auto& f : in)
            if (keptFromWorker(f.name()))
                answer.headers.emplace_back(std::string(f.name_string()), std::string(f.value()));
        answer.body = std::move(in.body());
        return answer;
    } catch (const std::exception&) { return std::nullopt; }
}

std::optional<HttpResponse> forwardToWorker(uint16_t port, const std::string& workerToken, const HttpRequest& request,
                                            std::chrono::seconds limit) {
    HttpRequest whole = request;  // the body is at hand: sent as long as it is
    whole.bodyLength = request.body.size();
    WorkerStream stream(port, workerToken, whole, limit, true);
    if (!stream.send(request.body)) return std::nullopt;
    return stream.answer();
}

}  // namespace qrv
