/*
 * Builds the plain and safety-header parts of an answer and turns a request's query string into
 * the map that param() looks names up in. decodeQuery splits the raw text first and has
 * decodeComponent decode each name and value afterwards, so an encoded %26 or %3D stays data and
 * never separates anything.
 */
#include "host/web/http_message.h"

namespace qrv {

// Appends without looking for headers already there, so a second call on the same response would
// repeat them.
void addSafetyHeaders(HttpResponse& r) {
    r.headers.emplace_back("Cache-Control", "no-store");
    r.headers.emplace_back("X-Content-Type-Options", "nosniff");
    r.headers.emplace_back("X-Frame-Options", "DENY");
    r.headers.emplace_back("Referrer-Policy", "no-referrer");
    r.headers.emplace_back("Content-Security-Policy",
                           "default-src 'self'; img-src 'self' data:; style-src 'self'; script-src 'self'; "
                           "frame-ancestors 'none'");
}

HttpResponse plainResponse(int status, std::string text) {
    HttpResponse r;
    r.status = status;
    r.body = std::move(text);
    return r;
}
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decodeComponent(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            // For "%2F" this gives 2 * 16 + 15 = 47, a slash; a '%' without two hex digits after
            // it is kept as it stands.
            out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

// An absent name and an empty value both give ""; hasParam tells them apart.
std::string HttpRequest::param(const std::string& name) const {
    auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

std::map<std::string, std::string> decodeQuery(std::string_view query) {
    std::map<std::string, std::string> out;
    while (!query.empty()) {
        size_t end = query.find('&');
        std::string_view pair = query.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and the loop would never finish.
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        std::string name = decodeComponent(pair.substr(0, eq));
        std::string value = eq == std::string_view::npos ? std::string() : decodeComponent(pair.substr(eq + 1));
        // emplace leaves an existing entry alone, so "a=1&a=2" yields 1.
        out.emplace(std::move(name), std::move(value));
    }
    return out;
}

}  // namespace qrv
