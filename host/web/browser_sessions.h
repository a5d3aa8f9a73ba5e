#pragma once
// The browser sessions of the web display. The host has one signed-in user at a time, so one
// browser session holds the sign-in: its token (random, 256 bits) goes to the browser in a cookie
// that scripts cannot read (HttpOnly) and other sites cannot send (SameSite=Strict). Signing in
// again starts a new token; the old one no longer counts.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace qrv {

inline constexpr const char* kSessionCookie = "qrvsession";

// A random token for a session (256 bits, in hex).
std::string newSessionToken();

class BrowserSessions {
public:
    // A new session's token; the session that held the sign-in before ends.
    std::string begin();
    // The session of a token made elsewhere (the office server's, for its worker).
    void adopt(std::string token);
    void end();
    // Whether a Cookie header carries the current session's token.
    bool holds(std::string_view cookieHeader) const;
    bool active() const;

    // The Set-Cookie value for a token (empty token: the cookie is cleared); a secure cookie goes
    // only over HTTPS.
    static std::string setCookie(const std::string& token, bool secure = false);
    // The value of the session cookie in a Cookie header; empty when absent.
    static std::string cookieValue(std::string_view cookieHeader);

private:
    mutable std::mutex mu_;
    std::optional<std::string> token_;
};

}  // namespace qrv
