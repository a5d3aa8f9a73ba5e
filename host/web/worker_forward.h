#pragma once
// A browser's request passed on to its session's worker (session_worker.h): sent to the worker on
// 127.0.0.1 as a page of the worker's own would send it (its Host, its Origin when the browser
// named one) with the worker's token as the session cookie, and the worker's answer taken back
// whole, less its cookie (the office server keeps the browser's).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "host/web/http_message.h"

namespace qrv {

// Nothing when the worker cannot be reached or has not answered within `limit` (it has ended or
// hangs).
std::optional<HttpResponse> forwardToWorker(uint16_t port, const std::string& workerToken, const HttpRequest& request,
                                            std::chrono::seconds limit);

}  // namespace qrv
