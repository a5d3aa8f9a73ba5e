#include "suite/services/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

#include "runtime/values/field_types.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr size_t kHashBytes = 32;
constexpr size_t kSystemPasswordWidth = 20;
// Bounds on what a stored form may ask for, so that a damaged or planted record cannot make a check
// run for minutes.
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 10000000;
constexpr size_t kMaxSaltBytes = 64;

using Bytes = std::vector<unsigned char>;

bool isBlank(std::string_view s) { return clipView(s).empty(); }

std::string toHex(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool fromHex(std::string_view hex, Bytes& out) {
    if (hex.empty() || hex.size() % 2 != 0) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = hexValue(hex[i]), lo = hexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi << 4 | lo));
    }
    return true;
}

Bytes derive(std::string_view password, const Bytes& salt, int iterations) {
    Bytes hash(kHashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(hash.size()),
                          hash.data()) != 1)
        throw std::runtime_error("the password hash could not be computed");
    return hash;
}

struct StoredForm {
    int iterations = 0;
    Bytes salt, hash;
};

// Splits "scheme$iterations$salt$hash"; false for anything else.
bool parse(std::string_view stored, StoredForm& form) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (size_t at; (at = stored.find('$', from)) != std::string_view::npos; from = at + 1)
        parts.push_back(stored.substr(from, at - from));
    parts.push_back(stored.substr(from));
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    auto [end, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), form.iterations);
    if (ec != std::errc() || end != parts[1].data() + parts[1].size()) return false;
    if (form.iterations < kMinIterations || form.iterations > kMaxIterations) return false;
    return fromHex(parts[2], form.salt) && form.salt.size() <= kMaxSaltBytes && fromHex(parts[3], form.hash) &&
           form.hash.size() == kHashBytes;
}

}  // namespace

std::string hashPassword(std::string_view password, int iterations) {
    if (isBlank(password)) throw std::invalid_argument("a blank password cannot be stored");
    if (iterations < kMinIterations || iterations > kMaxIterations)
        throw std::invalid_argument("password hash iterations out of range");
    Bytes salt(kPasswordSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("no random salt for the password hash");
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + toHex(salt) + "$" +
           toHex(derive(password, salt, iterations));
}

bool verifyPassword(std::string_view password, std::string_view stored) {
    StoredForm form;
    if (isBlank(password) || !parse(stored, form)) return false;
    Bytes hash = derive(password, form.salt, form.iterations);
    return CRYPTO_memcmp(hash.data(), form.hash.data(), kHashBytes) == 0;
}

std::string systemPasswordText(std::string_view typed) { return upper(clip(cutToChars(typed, kSystemPasswordWidth))); }

std::string hashSystemPassword(std::string_view typed) { return hashPassword(systemPasswordText(typed)); }

bool verifySystemPassword(std::string_view typed, std::string_view stored) {
    return verifyPassword(systemPasswordText(typed), stored);
}

}  // namespace qrv
