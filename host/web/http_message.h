#pragma once
// One HTTP request as the web display's routes see it, and the answer they give: only what the
// routes read, taken from the request by the listener (http_listener.h).

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qrv {

struct HttpRequest {
    std::string method;  // "GET", "POST"
    std::string target;  // the target as sent, query and all
    std::string path;  // the target before "?", as sent
    std::map<std::string, std::string> query;  // decoded; the first of a repeated name
    std::string host;  // the Host header
    std::string origin;  // empty when absent
    std::string contentType;  // empty when absent
    std::string cookie;  // the Cookie headers, joined by "; "
    std::string body;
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

// What every answer of the web display says about itself: never cached, never framed, its type
// never guessed, scripts and styles only from the server itself.
void addSafetyHeaders(HttpResponse& r);

// A plain-text answer of the status.
HttpResponse plainResponse(int status, std::string text);

// The query of a request target ("a=1&b=x%2Fy") decoded: %XX and '+' for a blank.
std::map<std::string, std::string> decodeQuery(std::string_view query);

}  // namespace qrv
