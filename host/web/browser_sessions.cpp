/*
 * Keeps the one token that signs a browser in, and writes and reads the cookie that carries it.
 * begin and adopt replace the token and end drops it, each under the mutex, so a cookie with an
 * earlier token stops matching at once. holds takes the value out of the header with cookieValue
 * and compares it with the stored token.
 */
#include "host/web/browser_sessions.h"

#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace qrv {

std::string newSessionToken() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random numbers for a session");
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        // High half first: byte 0xAF becomes "af", so 32 bytes give 64 characters.
        token += hex[b >> 4];
        token += hex[b & 15];
    }
    return token;
}

std::string BrowserSessions::begin() {
    std::string token = newSessionToken();
    std::lock_guard lk(mu_);
    token_ = token;
    return token;
}

void BrowserSessions::adopt(std::string token) {
    std::lock_guard lk(mu_);
    token_ = std::move(token);
}

void BrowserSessions::end() {
    std::lock_guard lk(mu_);
    token_.reset();
}

bool BrowserSessions::active() const {
    std::lock_guard lk(mu_);
    return token_.has_value();
}

bool BrowserSessions::holds(std::string_view cookieHeader) const {
    std::string given = cookieValue(cookieHeader);
    std::lock_guard lk(mu_);
    // CRYPTO_memcmp reads the same count from both buffers, so the lengths must agree first; its
    // time does not tell where the bytes differ.
    if (!token_ || given.size() != token_->size()) return false;
    return CRYPTO_memcmp(given.data(), token_->data(), given.size()) == 0;
}

std::string BrowserSessions::setCookie(const std::string& token, bool secure) {
    std::string cookie = std::string(kSessionCookie) + "=" + token + "; Path=/; HttpOnly; SameSite=Strict";
    if (secure) cookie += "; Secure";
    if (token.empty()) cookie += "; Max-Age=0";
    return cookie;
}

std::string BrowserSessions::cookieValue(std::string_view header) {
    std::string_view name = kSessionCookie;
    size_t at = 0;
    while (at < header.size()) {
        size_t end = header.find(';', at);
        if (end == std::string_view::npos) end = header.size();
        std::string_view part = header.substr(at, end - at);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        // The '=' must follow the name directly, so "qrvsession2=x" is passed over; the first
        // match wins.
        if (part.size() > name.size() && part.starts_with(name) && part[name.size()] == '=')
            return std::string(part.substr(name.size() + 1));
        at = end + 1;
    }
    return "";
}

}  // namespace qrv
