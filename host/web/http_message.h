#pragma once
// One HTTP request as the web display's routes see it, and the answer they give: only what the
// routes read, taken from the request by the listener (http_listener.h).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qrv {

class BodySink;

struct HttpRequest {
    std::string method;  // "GET", "POST"
    std::string target;  // the target as sent, query and all
    std::string path;  // the target before "?", as sent
    std::map<std::string, std::string> query;  // decoded; the first of a repeated name
    std::string host;  // the Host header
    std::string origin;  // empty when absent
    std::string contentType;  // empty when absent
    std::string cookie;  // the Cookie headers, joined by "; "
    std::optional<uint64_t> bodyLength;  // the Content-Length, when the request gave one
    std::string body;  // empty when the body went to a sink
    std::shared_ptr<BodySink> sink;  // where the body went as it came (a file brought in), if anywhere
    std::string client;  // the peer's address ("127.0.0.1")

    std::string param(const std::string& name) const;
    bool hasParam(const std::string& name) const { return query.count(name) != 0; }
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // besides Content-Type and Content-Length
};

// Where a body goes as it arrives, in place of the request (a file brought in is never held whole):
// its chunks in order, each taken before the next is read. Dropped unfinished when the body is cut
// off, the sink removes what it kept.
class BodySink {
public:
    // Called once a piece is taken: nothing to go on reading, or the answer that ends the request
    // (the rest of the body is not read).
    using Taken = std::function<void(std::optional<HttpResponse>)>;
    virtual ~BodySink() = default;
    // On the listener's thread; `piece` lasts for the call only. `taken` may be called from any
    // thread, now or later.
    virtual void take(std::string_view piece, Taken taken) = 0;
};

// What every answer of the web display says about itself: never cached, never framed, its type
// never guessed, scripts and styles only from the server itself.
void addSafetyHeaders(HttpResponse& r);

// A plain-text answer of the status.
HttpResponse plainResponse(int status, std::string text);

// The query of a request target ("a=1&b=x%2Fy") decoded: %XX and '+' for a blank.
std::map<std::string, std::string> decodeQuery(std::string_view query);

}  // namespace qrv
