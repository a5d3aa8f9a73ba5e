#pragma once
// Stored passwords of the suite (the system password of the control file, users' passwords) are kept
// as salted hashes, never as the typed text: PBKDF2-HMAC-SHA256 with a random 16-byte salt, written
// as "pbkdf2-sha256$<iterations>$<salt in hex>$<hash in hex>".

#include <string>
#include <string_view>

namespace qrv {

inline constexpr int kPasswordHashIterations = 210000;
inline constexpr size_t kPasswordSaltBytes = 16;

// The stored form of a password. A blank password (empty or only blanks) cannot be stored:
// std::invalid_argument. std::runtime_error when the system gives no random salt.
std::string hashPassword(std::string_view password, int iterations = kPasswordHashIterations);

// Whether the typed password is the one whose stored form is given. A blank password never matches,
// nor does a stored form that is blank, malformed or not of this kind. The hashes are compared in
// constant time.
bool verifyPassword(std::string_view password, std::string_view stored);

// The system password is compared in capitals, as a 20-character text whose trailing blanks do not
// count: these give that text the same treatment before hashing and verifying.
std::string systemPasswordText(std::string_view typed);
std::string hashSystemPassword(std::string_view typed);
bool verifySystemPassword(std::string_view typed, std::string_view stored);

}  // namespace qrv
