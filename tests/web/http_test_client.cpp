/*
 * Speaks HTTP/1.1 over loopback TCP sockets. A connection holds a descriptor and the bytes
 * received but not yet handed out; read() takes one whole answer off the front of those bytes and
 * calls recv() while they hold none, so answers that arrive together come out one per call. A
 * failed connect leaves the descriptor at -1, which makes send() give false and read() give
 * nothing once the kept bytes are used up. fetch() runs the whole path: connect, send the built
 * request, read one answer.
 */
#include "tests/web/http_test_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <strings.h>
#include <utility>

namespace qrv::test {
namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in loopback(const std::string& address, uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    return a;
}

// Clamped at 0 because poll() takes a negative timeout as no limit at all.
int remainingMs(Clock::time_point end) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

std::string HttpAnswer::field(const std::string& name) const {
    size_t at = 0;
    // Starting at the first line break steps over the status line.
    while ((at = head.find("\r\n", at)) != std::string::npos) {
        at += 2;
        size_t colon = head.find(':', at);
        size_t end = head.find("\r\n", at);
        // The colon found may belong to a later line; this line then has none and is passed over.
        if (colon == std::string::npos || colon > end) continue;
        if (colon - at == name.size() && strncasecmp(head.data() + at, name.data(), name.size()) == 0) {
            size_t v = colon + 1;
            while (v < end && head[v] == ' ') ++v;
            return head.substr(v, end - v);
        }
    }
    return "";
}

TestConnection::TestConnection(uint16_t port, const std::string& from) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    // Port 0 lets the system choose the source port.
    sockaddr_in source = loopback(from, 0);
    sockaddr_in server = loopback("127.0.0.1", port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        ::close(fd);
        return;
    }
    // Small writes go out at once instead of waiting for earlier ones to be acknowledged.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    fd_ = fd;
}

TestConnection::~TestConnection() {
    if (fd_ >= 0) ::close(fd_);
}

TestConnection& TestConnection::operator=(TestConnection&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        // The source is left at -1 so that its destructor does not close the descriptor now held
        // here.
        fd_ = std::exchange(o.fd_, -1);
        pending_ = std::move(o.pending_);
    }
    return *this;
}

bool TestConnection::send(const std::string& bytes) {
    size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
        // The kernel may take part of the bytes, hence the loop. MSG_NOSIGNAL turns a broken
        // connection into an error return; SIGPIPE would end the test process.
        ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return fd_ >= 0;
}

std::optional<HttpAnswer> TestConnection::read(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    char chunk[16384];
    for (;;) {
        size_t headEnd = pending_.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            HttpAnswer a;
            // Keeps the line break of the last field, which field() needs to find where its value
            // ends.
            a.head = pending_.substr(0, headEnd + 2);
            // In "HTTP/1.1 200 OK" the code starts at offset 9, after "HTTP/1.1 ".
            if (a.head.size() > 12) a.status = std::atoi(a.head.c_str() + 9);
            size_t length = std::strtoul(a.field("Content-Length").c_str(), nullptr, 10);
            if (pending_.size() >= headEnd + 4 + length) {
                a.body = pending_.substr(headEnd + 4, length);
                // What follows the body belongs to the next answer and stays for the next read().
                pending_.erase(0, headEnd + 4 + length);
                return a;
            }
        }
        if (fd_ < 0) return std::nullopt;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, remainingMs(end)) <= 0) return std::nullopt;
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return std::nullopt;
        pending_.append(chunk, static_cast<size_t>(n));
    }
}

// Bytes that still arrive are thrown away, not added to pending_. A receive error such as a reset
// counts as closed too.
bool TestConnection::closedByServer(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    char chunk[4096];
    while (fd_ >= 0) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, remainingMs(end)) <= 0) return false;
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return true;
    }
    return true;
}

bool TestConnection::silent() {
    if (fd_ < 0 || !pending_.empty()) return false;
    pollfd p{fd_, POLLIN, 0};
    // A close also makes the descriptor readable, so 0 means neither data nor an end has come.
    return ::poll(&p, 1, 0) == 0;
}

std::string httpRequest(uint16_t port, const std::string& method, const std::string& target, const std::string& cookie,
                        const std::string& body) {
    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    std::string r = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n";
    if (method != "GET") r += "Origin: " + origin + "\r\nContent-Type: application/json\r\n";
    if (!cookie.empty()) r += "Cookie: " + cookie + "\r\n";
    if (method != "GET") r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

std::optional<HttpAnswer> fetch(uint16_t port, const std::string& method, const std::string& target,
                                const std::string& cookie, const std::string& body, const std::string& from,
                                std::chrono::milliseconds limit) {
    TestConnection c(port, from);
    if (!c.send(httpRequest(port, method, target, cookie, body))) return std::nullopt;
    return c.read(limit);
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace qrv::test
