#pragma once
// A plain-socket HTTP client for the server tests: connections from a chosen loopback address
// (127.0.0.2 is another client than 127.0.0.1), requests written whole or a byte at a time, and
// answers read with a limit for a server that never answers.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/web/condition_wait.h"

namespace qrv::test {

struct HttpAnswer {
    int status = 0;
    std::string head;  // status line and fields
    std::string body;
    std::string field(const std::string& name) const;  // the first field of that name, "" when absent
};

class TestConnection {
public:
    // Connects to 127.0.0.1:port from `from`; connected() says whether it worked.
    explicit TestConnection(uint16_t port, const std::string& from = "127.0.0.1");
    ~TestConnection();
    TestConnection(TestConnection&& o) noexcept : fd_(o.fd_), pending_(std::move(o.pending_)) { o.fd_ = -1; }
    TestConnection& operator=(TestConnection&& o) noexcept;

    bool connected() const { return fd_ >= 0; }
    // Writes all of `bytes`; false when the connection broke.
    bool send(const std::string& bytes);
    // Reads one answer; nothing when none came whole within `limit`.
    std::optional<HttpAnswer> read(std::chrono::milliseconds limit);
    // Whether the server has closed the connection (waits up to `limit` for it).
    bool closedByServer(std::chrono::milliseconds limit);
    // Whether the server has so far neither answered nor closed the connection (does not wait).
    bool silent();

private:
    int fd_ = -1;
    std::string pending_;
};

// A request as a browser page of this server sends it.
std::string httpRequest(uint16_t port, const std::string& method, const std::string& target,
                        const std::string& cookie = "", const std::string& body = "");

// One request on a connection of its own.
std::optional<HttpAnswer> fetch(uint16_t port, const std::string& method, const std::string& target,
                                const std::string& cookie = "", const std::string& body = "",
                                const std::string& from = "127.0.0.1",
                                std::chrono::milliseconds limit = kNeverAnswered);

// The process's resident memory in KiB (VmRSS).
long residentKiB();

}  // namespace qrv::test
