// The office server beyond this machine: HTTPS only, with the installation's certificate, answering
// to the configured name; plain HTTP there is refused, and so is serving without a certificate.
#include <gtest/gtest.h>

#include "support/run_command.h"
#include "support/scratch_folder.h"
#include "tests/web/http_test_client.h"
#include "tests/web/office_client.h"

namespace {

using qrvtest::OfficeUnderTest;

// Builds the whole request text. An empty `origin` leaves the Origin header out, and only a POST
// announces a type and length for its body. "Connection: close" lets the reader take the end of
// the connection as the end of the answer.
std::string request(const std::string& method, const std::string& target, const std::string& host,
                    const std::string& origin = "", const std::string& body = "") {
    std::string r = method + " " + target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n";
    if (!origin.empty()) r += "Origin: " + origin + "\r\n";
    if (method == "POST")
        r += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

int statusOf(const std::optional<std::string>& answer) {
    // The status digits follow the nine characters of "HTTP/1.1 ", so twelve characters is the
    // least that can hold them: "HTTP/1.1 403 Forbidden" gives 403. No connection, or anything
    // else, gives 0, which equals no status expected here.
    if (!answer || answer->size() < 12 || !answer->starts_with("HTTP/1.1 ")) return 0;
    return std::stoi(answer->substr(9, 3));
}

TEST(OfficeServerTls, ServesTheOfficeOverHttpsOnlyAndAnswersToItsConfiguredName) {
    qrv::test::ScratchFolder certs;
    if (!qrvtest::makeTestCertificate(certs.path())) GTEST_SKIP() << "the openssl program cannot make a certificate";
    // The same file is the server's certificate and what the client checks it against.
    const std::string cert = (certs.path() / "cert.pem").string();
    qrvtest::OfficeSetup setup;
    setup.webSettings =
        "Certificate=" + cert + "\nPrivateKey=" + (certs.path() / "key.pem").string() + "\nServerName=localhost";
    setup.arguments = {"--listen", "127.0.0.1"};
    OfficeUnderTest office(setup);
    ASSERT_TRUE(office.running());
    const std::string self = "localhost:" + std::to_string(office.port());
    EXPECT_EQ(office.servedAt(), "https://" + self + "/");

    // The page, and a sign-in whose cookie goes only over HTTPS.
    std::optional<std::string> page =
        qrvtest::requestOverTls(office.port(), cert, "localhost", request("GET", "/", self));
    EXPECT_EQ(statusOf(page), 200);
    std::optional<std::string> signedIn = qrvtest::requestOverTls(
        office.port(), cert, "localhost",
        request("POST", "/api/signin", self, "https://" + self,
                R"({"user":"ACC","password":")" + std::string(qrvtest::kOfficePassword) + R"("})"));
    // Must stop the test on failure, as the lines below dereference the answer.
    ASSERT_EQ(statusOf(signedIn), 200);
    EXPECT_NE(signedIn->find(R"("ok":true)"), std::string::npos);
    EXPECT_NE(signedIn->find("HttpOnly; SameSite=Strict; Secure"), std::string::npos);
    const size_t cookieAt = signedIn->find("qrvsession=");
    ASSERT_NE(cookieAt, std::string::npos);
    // Cuts from the cookie's name to the first semicolon: "qrvsession=abc; HttpOnly" would give
    // "qrvsession=abc", the form a Cookie header takes.
    const std::string cookie = signedIn->substr(cookieAt, signedIn->find(';', cookieAt) - cookieAt);
    std::optional<std::string> session = qrvtest::requestOverTls(
        office.port(), cert, "localhost",
        "GET /api/session HTTP/1.1\r\nHost: " + self + "\r\nCookie: " + cookie + "\r\nConnection: close\r\n\r\n");
    EXPECT_NE(session.value_or("").find(R"("user":"ACC")"), std::string::npos) << session.value_or("");

    // Another name, or a plain page of the same name, is another site.
    struct Case {
        std::string host, origin;
    };
    // The TLS name stays "localhost" in each case, so the handshake is the same and only the
    // headers differ: a wrong Host, then the right Host with an http origin, then a foreign
    // origin.
    for (const Case& c : {Case{"127.0.0.1:" + std::to_string(office.port()), ""}, Case{self, "http://" + self},
                          Case{self, "https://elsewhere.example"}})
        EXPECT_EQ(statusOf(qrvtest::requestOverTls(office.port(), cert, "localhost",
                                                   request("POST", "/api/signin", c.host, c.origin, "{}"))),
                  403)
            << c.host << " " << c.origin;

    // Plain HTTP gets no answer at all.
    std::optional<qrv::test::HttpAnswer> plain = qrv::test::fetch(office.port(), "GET", "/");
    EXPECT_FALSE(plain && plain->status != 0);
    EXPECT_EQ(office.stop(), 0);
}

TEST(OfficeServerTls, ServingBeyondThisMachineWithoutACertificateIsRefused) {
    qrv::test::ScratchFolder home;
    // The installation is made first, so that a missing one cannot be why serving fails below.
    ASSERT_EQ(
        qrv::test::runCommand({QRV_HOST_PROGRAM, "--home", home.path().string(), "--password", "x-Y-z-123456", "init"})
            .status,
        0);
    qrv::test::CommandResult refused =
        qrv::test::runCommand({QRV_HOST_PROGRAM, "--home", home.path().string(), "--port", "1", "--listen", "0.0.0.0"});
    // Status 1 alone could come from another failure to start, so the message is checked too.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("over HTTPS only: set Certificate= and PrivateKey="), std::string::npos)
        << refused.output;
}

}  // namespace
