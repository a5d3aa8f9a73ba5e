/*
 * Decides whether a request may be answered by comparing its headers with a scheme and a list of
 * "host:port" names. servedLocally() or servedSecurelyAs() builds that list. refuseRequest() then
 * tests Host, Origin and, for methods other than GET and HEAD, the content type, and answers with
 * the first reason it finds.
 */
#include "host/web/request_guard.h"

#include <algorithm>

namespace qrv {
namespace {

bool isOwnHost(std::string_view host, const ServedAs& as) {
    return std::find(as.hosts.begin(), as.hosts.end(), host) != as.hosts.end();
}

bool isOwnOrigin(std::string_view origin, const ServedAs& as) {
    const std::string prefix = as.scheme + "://";
    return origin.starts_with(prefix) && isOwnHost(origin.substr(prefix.size()), as);
}

}  // namespace

ServedAs servedLocally(int port) {
    const std::string p = ":" + std::to_string(port);
    return ServedAs{"http", {"127.0.0.1" + p, "localhost" + p}};
}

ServedAs servedSecurelyAs(const std::string& name, int port) {
    ServedAs as{"https", {name + ":" + std::to_string(port)}};
    if (port == 443) as.hosts.push_back(name);
    return as;
}

std::optional<std::string> refuseRequest(const RequestHeaders& r, const ServedAs& as) {
    if (!isOwnHost(r.host, as)) return "the request names another server (" + r.host + ")";
    if (!r.origin.empty() && !isOwnOrigin(r.origin, as))
        return "the request comes from another site (" + r.origin + ")";
    if (r.method != "GET" && r.method != "HEAD") {
        if (r.origin.empty()) return "a request that changes something must name its origin";
        const bool upload = r.method == "POST" && r.path == "/api/upload";
        // Only the start is compared, so "application/json; charset=utf-8" passes.
        if (upload ? !r.contentType.starts_with("application/octet-stream")
                   : !r.contentType.starts_with("application/json"))
            return upload ? "a file brought in must be sent as application/octet-stream"
                          : "a request that changes something must send JSON";
    }
    return std::nullopt;
}

}  // namespace qrv
