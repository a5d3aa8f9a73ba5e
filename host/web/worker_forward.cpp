#include "host/web/worker_forward.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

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

}  // namespace

std::optional<HttpResponse> forwardToWorker(uint16_t port, const std::string& workerToken, const HttpRequest& request,
                                            std::chrono::seconds limit) {
    try {
        // Sockets of this thread's forwards only ever block: one context (with its descriptors)
        // serves them all.
        thread_local asio::io_context io;
        tcp::socket socket(io);
        socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
        limitWaits(socket, limit);
        const std::string self = "127.0.0.1:" + std::to_string(port);
        http::request<http::string_body> out{http::string_to_verb(request.method), request.target, 11};
        out.set(http::field::host, self);
        if (!request.origin.empty()) out.set(http::field::origin, "http://" + self);
        if (!request.contentType.empty()) out.set(http::field::content_type, request.contentType);
        out.set(http::field::cookie, std::string(kSessionCookie) + "=" + workerToken);
        out.keep_alive(false);
        out.body() = request.body;
        out.prepare_payload();
        http::write(socket, out);

        beast::flat_buffer buffer;
        buffer.reserve(kReadChunk);
        http::response_parser<http::string_body> parser;
        parser.body_limit(kLargestAnswer);
        http::read(socket, buffer, parser);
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

}  // namespace qrv
