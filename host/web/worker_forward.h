#pragma once
// A browser's request passed on to its session's worker (session_worker.h): sent to the worker on
// 127.0.0.1 as a page of the worker's own would send it (its Host, its Origin when the browser
// named one) with the worker's token as the session cookie, and the worker's answer taken back
// whole, less its cookie (the office server keeps the browser's).

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/web/http_message.h"

namespace qrv {

// Nothing when the worker cannot be reached or has not answered within `limit` (it has ended or
// hangs).
std::optional<HttpResponse> forwardToWorker(uint16_t port, const std::string& workerToken, const HttpRequest& request,
                                            std::chrono::seconds limit);

// A request passed on while its body is still coming (a file brought in): the head with the first
// piece, then each piece as it comes (from any thread), then the answer; each wait at most `limit`.
// The body is sent as long as the request's bodyLength says, or in chunks when it said none.
class WorkerStream {
public:
    // `thisThreadOnly`: the stream is used on the calling thread alone, and shares the descriptors
    // of its other streams.
    WorkerStream(uint16_t port, const std::string& workerToken, const HttpRequest& head, std::chrono::seconds limit,
                 bool thisThreadOnly = false);
    ~WorkerStream();
    WorkerStream(const WorkerStream&) = delete;
    WorkerStream& operator=(const WorkerStream&) = delete;

    // Sends the next piece; false when the worker cannot be reached or no longer reads.
    bool send(std::string_view piece);
    // Whether the worker has answered (or ended) already, before the body's end: it refused it.
    bool answered() const;
    // The body ends; the worker's answer, nothing when it ended or did not answer in time.
    std::optional<HttpResponse> answer();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qrv
