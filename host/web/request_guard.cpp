#include "host/web/request_guard.h"

namespace qrv {
namespace {

bool isOwnHost(std::string_view host, int port) {
    std::string p = ":" + std::to_string(port);
    return host == "127.0.0.1" + p || host == "localhost" + p;
}

bool isOwnOrigin(std::string_view origin, int port) {
    return origin.starts_with("http://") && isOwnHost(origin.substr(7), port);
}

}  // namespace

std::string refuseRequest(const RequestHeaders& r, int port) {
    if (!isOwnHost(r.host, port)) return "the request names another server (" + r.host + ")";
    if (!r.origin.empty() && !isOwnOrigin(r.origin, port)) return "the request comes from another site (" + r.origin + ")";
    if (r.method != "GET" && r.method != "HEAD") {
        if (r.origin.empty()) return "a request that changes something must name its origin";
        if (!r.contentType.starts_with("application/json")) return "a request that changes something must send JSON";
    }
    return "";
}

}  // namespace qrv
