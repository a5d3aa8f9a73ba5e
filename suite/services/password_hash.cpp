#include "suite/services/password_hash.h"

// The plain SHA-256 functions, whose state is a copyable struct (see KeyedSha256).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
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

// HMAC-SHA256 under one key, whose padded key is hashed once: each use copies the two states the
// pads leave. The library's PBKDF2 sets its HMAC up anew at each of the many iterations, and its
// digest contexts are copied through allocations, which a sanitizer build makes ten times slower
// than the hashing itself; the plain SHA-256 state is copied as it stands.
class KeyedSha256 {
public:
    explicit KeyedSha256(std::string_view key) {
        unsigned char block[SHA256_CBLOCK] = {};
        if (key.size() > sizeof block) {
            SHA256(reinterpret_cast<const unsigned char*>(key.data()), key.size(), block);
        } else {
            std::copy(key.begin(), key.end(), block);
        }
        start(inner_, block, 0x36);
        start(outer_, block, 0x5c);
        OPENSSL_cleanse(block, sizeof block);
    }
    ~KeyedSha256() {
        OPENSSL_cleanse(&inner_, sizeof inner_);
        OPENSSL_cleanse(&outer_, sizeof outer_);
    }
    KeyedSha256(const KeyedSha256&) = delete;
    KeyedSha256& operator=(const KeyedSha256&) = delete;

    // The MAC of `size` bytes at `data` into `out` (which may be `data`).
    void sign(const unsigned char* data, size_t size, unsigned char (&out)[kHashBytes]) const {
        finish(inner_, data, size, out);
        finish(outer_, out, kHashBytes, out);
    }

private:
    static void start(SHA256_CTX& c, const unsigned char (&block)[SHA256_CBLOCK], unsigned char padByte) {
        unsigned char pad[SHA256_CBLOCK];
        for (size_t i = 0; i < sizeof pad; ++i) pad[i] = block[i] ^ padByte;
        SHA256_Init(&c);
        SHA256_Update(&c, pad, sizeof pad);
        OPENSSL_cleanse(pad, sizeof pad);
    }
    static void finish(const SHA256_CTX& from, const unsigned char* data, size_t size,
                       unsigned char (&out)[kHashBytes]) {
        SHA256_CTX c = from;
        SHA256_Update(&c, data, size);
        SHA256_Final(out, &c);
        OPENSSL_cleanse(&c, sizeof c);
    }

    SHA256_CTX inner_, outer_;
};

// PBKDF2-HMAC-SHA256 of one block, the length of the stored hash.
Bytes derive(std::string_view password, const Bytes& salt, int iterations) {
    const KeyedSha256 mac(password);
    Bytes first(salt);
    first.insert(first.end(), {0, 0, 0, 1});  // the block's number
    unsigned char u[kHashBytes];
    mac.sign(first.data(), first.size(), u);
    Bytes hash(u, u + kHashBytes);
    for (int i = 1; i < iterations; ++i) {
        mac.sign(u, kHashBytes, u);
        for (size_t b = 0; b < kHashBytes; ++b) hash[b] ^= u[b];
    }
    OPENSSL_cleanse(u, kHashBytes);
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
