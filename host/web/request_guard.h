#pragma once
// Which requests the web display answers: only those a page of its own sent. The browser names
// the server it talks to (Host) and, for anything but a plain page load, the page it came from
// (Origin). A Host other than this server's (a rebound name) and an Origin of another site are
// refused; so is a request that changes something without an Origin, or without a JSON body type
// (which a form of another site cannot send without the browser asking first).

#include <string>
#include <string_view>

namespace qrv {

struct RequestHeaders {
    std::string method;        // "GET", "POST"
    std::string host;          // the Host header
    std::string origin;        // the Origin header; empty when absent
    std::string contentType;   // empty when absent
};

// "" when the request may be answered, else why not (for the log; the browser gets 403).
std::string refuseRequest(const RequestHeaders& r, int port);

}  // namespace qrv
