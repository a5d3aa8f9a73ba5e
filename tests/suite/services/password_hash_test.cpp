#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "suite/services/password_hash.h"

using namespace qrv;

namespace {
constexpr int kFast = 1000;  // the least the stored form allows; keeps the tests quick
// PBKDF2-HMAC-SHA256 of "password" with the salt "salt", 4096 iterations (the published test vector).
constexpr const char* kKnownVector =
    "pbkdf2-sha256$4096$73616c74$c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a";
}  // namespace

TEST(PasswordHash, VerifiesTheStoredForm) {
    std::string stored = hashPassword("Open Sesame", kFast);
    EXPECT_TRUE(verifyPassword("Open Sesame", stored));
    EXPECT_FALSE(verifyPassword("open sesame", stored));
    EXPECT_FALSE(verifyPassword("Open Sesame ", stored));
    EXPECT_FALSE(verifyPassword("Open Sesam", stored));
    EXPECT_TRUE(verifyPassword("password", kKnownVector));
    EXPECT_FALSE(verifyPassword("Password", kKnownVector));
}

// The stored form of the library's own PBKDF2-HMAC-SHA256 of the password, with that salt.
std::string libraryForm(const std::string& password, const std::string& saltHex,
                        const std::vector<unsigned char>& salt) {
    unsigned char hash[32];
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                static_cast<int>(salt.size()), kFast, EVP_sha256(), sizeof hash, hash),
              1);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : hash) hex += std::string{kDigits[b >> 4], kDigits[b & 0x0F]};
    return "pbkdf2-sha256$" + std::to_string(kFast) + "$" + saltHex + "$" + hex;
}

// Every length of password a user may give, shorter and longer than the hash's block (a longer key
// is hashed first), matches the library's PBKDF2 both ways: what it stores is checked here, and what
// is stored here it derives alike.
TEST(PasswordHash, AgreesWithTheLibrarysDerivationAtEveryKeyLength) {
    const std::vector<unsigned char> salt{0x73, 0x61, 0x6c, 0x74};  // "salt"
    for (size_t length : {1, 8, 63, 64, 65, 100, 300}) {
        std::string password;
        for (size_t i = 0; i < length; ++i) password += static_cast<char>('!' + (i * 7) % 90);
        SCOPED_TRACE(length);
        EXPECT_TRUE(verifyPassword(password, libraryForm(password, "73616c74", salt)));
        const std::string stored = hashPassword(password, kFast);
        const std::string saltHex = stored.substr(stored.find('$', 14) + 1, kPasswordSaltBytes * 2);
        std::vector<unsigned char> ownSalt;
        for (size_t i = 0; i < saltHex.size(); i += 2)
            ownSalt.push_back(static_cast<unsigned char>(std::stoi(saltHex.substr(i, 2), nullptr, 16)));
        EXPECT_EQ(stored, libraryForm(password, saltHex, ownSalt));
    }
}

TEST(PasswordHash, StoredFormIsSelfDescribingAndSalted) {
    std::string a = hashPassword("secret");
    std::string b = hashPassword("secret");
    EXPECT_NE(a, b);  // a fresh salt each time
    const std::string prefix = "pbkdf2-sha256$" + std::to_string(kPasswordHashIterations) + "$";
    ASSERT_EQ(a.rfind(prefix, 0), 0u) << a;
    std::string rest = a.substr(prefix.size());
    size_t dollar = rest.find('$');
    ASSERT_NE(dollar, std::string::npos);
    EXPECT_EQ(dollar, kPasswordSaltBytes * 2);
    EXPECT_EQ(rest.size() - dollar - 1, 64u);
    EXPECT_EQ(a.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    EXPECT_TRUE(verifyPassword("secret", a));
    EXPECT_TRUE(verifyPassword("secret", b));
    EXPECT_GE(kPasswordHashIterations, 100000);
}

TEST(PasswordHash, BlankNeverMatches) {
    EXPECT_THROW(hashPassword(""), std::invalid_argument);
    EXPECT_THROW(hashPassword("    "), std::invalid_argument);
    EXPECT_FALSE(verifyPassword("", ""));
    EXPECT_FALSE(verifyPassword("   ", ""));
    EXPECT_FALSE(verifyPassword("", kKnownVector));
    EXPECT_FALSE(verifyPassword("password", ""));
    EXPECT_FALSE(verifyPassword("password", "password"));  // a password kept in the clear is no stored form
}

TEST(PasswordHash, MalformedStoredFormsNeverMatch) {
    const std::string hash = "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a";
    const std::string cases[] = {
        "pbkdf2-sha256$",
        "pbkdf2-sha1$4096$73616c74$" + hash,
        "pbkdf2-sha256$4096$73616c74$" + hash + "$",
        "pbkdf2-sha256$4096$73616c74",
        "pbkdf2-sha256$x096$73616c74$" + hash,
        "pbkdf2-sha256$4096 $73616c74$" + hash,
        "pbkdf2-sha256$-4096$73616c74$" + hash,
        "pbkdf2-sha256$1$73616c74$" + hash,  // too few iterations to be one of ours
        "pbkdf2-sha256$2147483647$73616c74$" + hash,  // so many that a check would hang
        "pbkdf2-sha256$4096$$" + hash,
        "pbkdf2-sha256$4096$73616c7$" + hash,  // odd hex
        "pbkdf2-sha256$4096$73616g74$" + hash,
        "pbkdf2-sha256$4096$73616c74$" + hash.substr(2),  // short hash
        "pbkdf2-sha256$4096$73616c74$" + hash + "00",
        "pbkdf2-sha256$4096$" + std::string(130, '0') + "$" + hash,  // salt too long
    };
    for (const std::string& stored : cases) EXPECT_FALSE(verifyPassword("password", stored)) << stored;
    EXPECT_THROW(hashPassword("x", 1), std::invalid_argument);
}

TEST(PasswordHash, SystemPasswordIgnoresCaseAndTrailingBlanks) {
    EXPECT_EQ(systemPasswordText("Secret  "), "SECRET");
    EXPECT_EQ(systemPasswordText("abcdefghijklmnopqrstuvwxyz"), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(systemPasswordText(" lead"), " LEAD");

    std::string capitals = hashSystemPassword("SECRET");
    EXPECT_TRUE(verifySystemPassword("secret", capitals));
    EXPECT_TRUE(verifySystemPassword("Secret   ", capitals));
    EXPECT_FALSE(verifySystemPassword("secrets", capitals));
    std::string small = hashSystemPassword("secret");
    EXPECT_TRUE(verifySystemPassword("SECRET", small));

    std::string twenty = hashSystemPassword("abcdefghijklmnopqrst");
    EXPECT_TRUE(verifySystemPassword("ABCDEFGHIJKLMNOPQRSTUVWXYZ", twenty));  // the field holds 20 characters

    EXPECT_THROW(hashSystemPassword("   "), std::invalid_argument);
    EXPECT_FALSE(verifySystemPassword("", capitals));
}
