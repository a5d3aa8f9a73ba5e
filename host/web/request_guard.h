#pragma once
// Which requests the web display answers: only those a page of its own sent. The browser names
// the server it talks to (Host) and, for anything but a plain page load, the page it came from
// (Origin). A Host other than this server's (a rebound name) and an Origin of another site are
// refused; so is a request that changes something without an Origin, or without a JSON body type
// (which a form of another site cannot send without the browser asking first). A file brought in
// from the browser's machine (POST /api/upload) comes as application/octet-stream, which a form of
// another site cannot send either.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

struct RequestHeaders {
    std::string method;  // "GET", "POST"
    std::string host;  // the Host header
    std::string origin;  // the Origin header; empty when absent
    std::string contentType;  // empty when absent
    std::string path;  // the target before "?"
};

// The names a browser knows the server by: its scheme and each "host:port" it answers to.
struct ServedAs {
    std::string scheme = "http";
    std::vector<std::string> hosts;
};

// On this machine: 127.0.0.1 and localhost at the port, plain HTTP.
ServedAs servedLocally(int port);
// To the office's network: the configured name over HTTPS (also without the port when it is 443).
ServedAs servedSecurelyAs(const std::string& name, int port);

// Why the request may not be answered (for the log; the browser gets 403); nothing when it may.
std::optional<std::string> refuseRequest(const RequestHeaders& r, const ServedAs& as);
inline std::optional<std::string> refuseRequest(const RequestHeaders& r, int port) {
    return refuseRequest(r, servedLocally(port));
}

}  // namespace qrv
