/*
 * Checks how a report PDF becomes an e-mail and where that e-mail goes. A small MIME reader in the
 * anonymous namespace undoes what buildMailMessage produced: parsePart splits headers from body,
 * multipartParts cuts the body at its boundary, and decodeBase64 restores the bytes, so the tests
 * compare content and not raw text. The message tests work on strings alone, while the MailerTest
 * cases go through mailPdf or ZOZARAVIzidiva with real files and a fake sendmail. Mail settings
 * and the preview sink are shared by the whole process, so the fixture puts them back after each
 * case.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <filesystem>
#include <map>

#include "tests/runtime/reports/report_test_support.h"
#include "runtime/files/installation_folder.h"
#include "runtime/reports/mailer.h"
#include "runtime/reports/preview_scripted.h"

namespace qrv {
namespace {

using testing::TempFolder;

// Line breaks are dropped first, because EVP_DecodeBlock takes groups of four characters with no
// breaks between them. It also counts the bytes that stand for '=' padding in its result, so those
// are cut off afterwards: "eA==" gives n = 3 and pad = 2, which leaves the single byte "x". Bad
// input yields a marker text, so a comparison fails with something readable.
std::string decodeBase64(std::string text) {
    std::string flat;
    for (char c : text)
        if (c != '\r' && c != '\n') flat += c;
    std::string out(flat.size() / 4 * 3 + 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(flat.data()), static_cast<int>(flat.size()));
    if (n < 0) return "<bad base64>";
    size_t pad = flat.size() >= 2 ? static_cast<size_t>((flat.end()[-1] == '=') + (flat.end()[-2] == '=')) : 0;
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

// A parsed message part: its headers (names in lower case, unfolded) and its body.
struct MimePart {
    // A multimap keeps repeated headers, so a test can count how often a name occurs.
    std::multimap<std::string, std::string> headers;
    std::string body;
    // The name must be given in lower case, as parsePart stores it. A missing header and an empty
    // one both give "".
    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? "" : it->second;
    }
};

// The first empty line ends the headers; without one the whole text is taken as headers and the
// body stays empty. The same function reads the whole message and each part inside it, since both
// have the same shape.
MimePart parsePart(const std::string& text) {
    MimePart p;
    size_t end = text.find("\r\n\r\n");
    std::string head = text.substr(0, end);
    p.body = end == std::string::npos ? "" : text.substr(end + 4);
    std::string name, value;
    // A header is stored only when the next one starts or the headers end, because continuation
    // lines may still add to its value. The empty name at the start keeps the first call from
    // storing anything.
    auto flush = [&] {
        if (!name.empty()) p.headers.emplace(name, value);
        name.clear();
    };
    size_t pos = 0;
    while (pos < head.size()) {
        size_t eol = head.find("\r\n", pos);
        std::string line = head.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
        pos = eol == std::string::npos ? head.size() : eol + 2;
        // A line that starts with a space or tab continues the previous header. Only that one
        // character is dropped, so a value folded as "ab", line break, " cd" is read as "abcd".
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            value += line.substr(1);
            continue;
        }
        flush();
        size_t colon = line.find(':');
        name = line.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Skips the colon and the one space after it, so header lines are expected in the form
        // "Name: value".
        value = line.substr(colon + 2);
    }
    flush();
    return p;
}

// The message must carry a quoted boundary in its content-type. With the boundary b1, the body
// "--b1\r\nX\r\n--b1--" gives start = 4 and next = 7, so the part is the one character at 6; the
// next round finds "--" after the delimiter at 9 and stops.
std::vector<MimePart> multipartParts(const MimePart& message) {
    std::string type = message.header("content-type");
    size_t b = type.find("boundary=\"");
    std::string boundary = "--" + type.substr(b + 10, type.find('"', b + 10) - b - 10);
    std::vector<MimePart> parts;
    size_t pos = message.body.find(boundary);
    while (pos != std::string::npos) {
        size_t start = pos + boundary.size();
        if (message.body.compare(start, 2, "--") == 0) break;
        // The line break before a delimiter belongs to the delimiter, so it is searched for
        // together with it and stays out of the part. Otherwise each decoded body would be
        // compared with two characters too many around it.
        size_t next = message.body.find("\r\n" + boundary, start);
        parts.push_back(parsePart(message.body.substr(start + 2, next - start - 2)));
        pos = next == std::string::npos ? next : next + 2;
    }
    return parts;
}

// 40 rounds of 256 values make 10240 bytes, with NUL, CR and LF among them. The length is one more
// than a multiple of three, so its base64 form ends in "==", and it is long enough to need many
// lines.
std::string allBytes() {
    std::string s;
    for (int rep = 0; rep < 40; ++rep)
        for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
    return s;
}

TEST(MailMessage, ParsesBackToItsHeadersTextAndAttachment) {
    MailMessage m{"ledger@example.com",
                  "cfo@example.com",
                  "Pat O'Neil",
                  "General Ledger Transaction Listing",
                  "Here is the report.\nRegards",
                  "General Ledger Transaction Listing.pdf",
                  allBytes()};
    std::string text = buildMailMessage(m, 1797249600, "u1");  // 14 Dec 2026 12:00:00 UTC
    // Mail lines end in CR LF, so a bare LF anywhere in the message, encoded bodies included,
    // stops the test.
    for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) ASSERT_EQ(text[i - 1], '\r');
    MimePart msg = parsePart(text);
    EXPECT_EQ(msg.header("from"), "ledger@example.com");
    EXPECT_EQ(msg.header("to"), "\"Pat O'Neil\" <cfo@example.com>");
    EXPECT_EQ(msg.header("subject"), "General Ledger Transaction Listing");
    EXPECT_EQ(msg.header("date"), "Mon, 14 Dec 2026 12:00:00 +0000");
    EXPECT_EQ(msg.header("mime-version"), "1.0");
    // The third argument of buildMailMessage becomes the left side of the message id; what follows
    // the @ is left open.
    EXPECT_NE(msg.header("message-id").find("<u1@"), std::string::npos);
    ASSERT_EQ(msg.header("content-type").rfind("multipart/mixed;", 0), 0u);

    std::vector<MimePart> parts = multipartParts(msg);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].header("content-type"), "text/plain; charset=UTF-8");
    // The text part travels as base64 too, so its bare LF comes back unchanged although the
    // message itself has none.
    EXPECT_EQ(decodeBase64(parts[0].body), "Here is the report.\nRegards");
    EXPECT_EQ(parts[1].header("content-type"), "application/pdf; name=\"General Ledger Transaction Listing.pdf\"");
    EXPECT_EQ(parts[1].header("content-disposition"),
              "attachment; filename=\"General Ledger Transaction Listing.pdf\"");
    EXPECT_EQ(parts[1].header("content-transfer-encoding"), "base64");
    // MIME allows at most 76 characters on a line of base64, not counting the line break.
    for (size_t i = 0, eol; (eol = parts[1].body.find("\r\n", i)) != std::string::npos; i = eol + 2)
        EXPECT_LE(eol - i, 76u);
    EXPECT_EQ(decodeBase64(parts[1].body), allBytes());
}

// Line breaks in the name or the subject would start new header lines if they were copied as they
// are. Each CR and each LF becomes one space, which is why "Hi\r\nBcc" turns into "Hi", two spaces
// and "Bcc", while the lone LF before "X" leaves one.
TEST(MailMessage, DataCannotAddHeaders) {
    MailMessage m{"ledger@example.com",
                  "cfo@example.com",
                  "Pat\r\nBcc: spy@example.com",
                  "Hi\r\nBcc: spy@example.com\nX: y",
                  "body",
                  "a\r\nb.pdf",
                  "x"};
    MimePart msg = parsePart(buildMailMessage(m, 0, "u2"));
    EXPECT_EQ(msg.headers.count("bcc"), 0u);
    EXPECT_EQ(msg.headers.count("x"), 0u);
    EXPECT_EQ(msg.header("subject"), "Hi  Bcc: spy@example.com X: y");
    EXPECT_EQ(msg.header("to"), "\"Pat  Bcc: spy@example.com\" <cfo@example.com>");
}

TEST(MailMessage, TextBeyondAsciiIsEncoded) {
    MailMessage m{"ledger@example.com",
                  "cfo@example.com",
                  "Zoë Müller",
                  "Bilanz für März – Übersicht über alle Konten der Firma",
                  "Grüße",
                  "Übersicht.pdf",
                  "x"};
    MimePart msg = parsePart(buildMailMessage(m, 0, "u3"));
    std::string subject = msg.header("subject");
    // every encoded word decodes back, and together they are the subject
    std::string decoded;
    // An encoded word may be at most 75 characters long with its markers, so a long subject is
    // split over several. The opening marker is 10 characters, hence p + 10 for the start of the
    // data. Each word is decoded alone, so each must hold complete base64; a subject sent
    // unencoded would leave the result empty.
    for (size_t p = subject.find("=?UTF-8?B?"); p != std::string::npos; p = subject.find("=?UTF-8?B?", p + 1)) {
        size_t end = subject.find("?=", p + 10);
        EXPECT_LE(end + 2 - p, 75u);
        decoded += decodeBase64(subject.substr(p + 10, end - p - 10));
    }
    EXPECT_EQ(decoded, m.subject);
    EXPECT_NE(msg.header("to").find("<cfo@example.com>"), std::string::npos);
    std::vector<MimePart> parts = multipartParts(msg);
    ASSERT_EQ(parts.size(), 2u);
    // The name is percent-encoded byte by byte: Ü is C3 9C in UTF-8, so it appears as %C3%9C.
    EXPECT_EQ(parts[1].header("content-disposition"), "attachment; filename*=UTF-8''%C3%9Cbersicht.pdf");
}

TEST(MailAddress, OnlyPlainAddresses) {
    for (const char* good : {"a@b", "cfo@example.com", "first.last+gl@sub.example.co.uk"})
        EXPECT_TRUE(isPlainMailAddress(good)) << good;
    // Among the refused forms are a leading hyphen, which a mail program could read as an option,
    // a line break, which could add a header, and a comma, which would name a second recipient.
    for (const char* bad :
         {"", "@example.com", "cfo@", "cfo", "-oQ/tmp/x@example.com", "a b@example.com", "a@example.com\r\nBcc: x@y",
          "a@example.com, b@example.com", "<a@example.com>", "a@b;rm -rf ~"})
        EXPECT_FALSE(isPlainMailAddress(bad)) << bad;
}

// Saves the shared mail settings before each case and restores them after it, also when an ASSERT
// ends the case early.
class MailerTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = mailSettings();
        pdf = folder / "Chart of Accounts.pdf";
        testing::writeFile(pdf, allBytes());
    }
    void TearDown() override {
        setMailSettings(saved);
        setPreviewSink(nullptr);
    }
    MailSettings saved;
    TempFolder folder;
    std::string pdf;
};

TEST_F(MailerTest, WithoutSendmailTheMessageGoesToTheOutbox) {
    setMailSettings({"", folder / "outbox", "ledger@example.com"});
    MailResult r = mailPdf(pdf, "cfo@example.com", "CFO", "Chart", "text");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(std::filesystem::path(r.outboxFile).parent_path(), folder / "outbox");
    EXPECT_EQ(std::filesystem::path(r.outboxFile).extension(), ".eml");
    MimePart msg = parsePart(testing::readFile(r.outboxFile));
    EXPECT_EQ(msg.header("from"), "ledger@example.com");
    EXPECT_EQ(decodeBase64(multipartParts(msg).at(1).body), allBytes());
    // a second message is a second file
    ASSERT_TRUE(mailPdf(pdf, "cfo@example.com", "CFO", "Chart", "text").ok);
    // Counts every entry of the folder, so an overwritten first message or a leftover working file
    // would both show.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "outbox"), {}), 2);
}

// The outbox is one of the installation's folders: while it leads outside the installation it
// takes no message, and the failure names it.
TEST_F(MailerTest, AnOutboxLinkedOutsideTakesNoMessage) {
    TempFolder outside;
    std::filesystem::create_directory_symlink(outside.path(), folder / "outbox");
    setInstallationFolder(folder.path());
    setMailSettings({"", folder / "outbox", "ledger@example.com"});
    const MailResult r = mailPdf(pdf, "cfo@example.com", "CFO", "Chart", "text");
    // The fixture does not restore the installation folder, so it is reset here, before any check.
    setInstallationFolder({});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("\"outbox\" leads outside the installation"), std::string::npos) << r.error;
    EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
}

// A message cut off midway (the process ended by a full disk) leaves no message in the outbox: a
// message there is always whole.
TEST_F(MailerTest, AMessageCutOffMidwayLeavesNoMessageInTheOutbox) {
    // The PDF is four times the 64 KiB limit and grows further in base64, so the limit is hit
    // while the message is being written.
    testing::writeFile(pdf, std::string(256 * 1024, 'x'));
    setMailSettings({"", folder / "outbox", "ledger@example.com"});
    std::filesystem::create_directories(folder / "outbox");
    ASSERT_TRUE(
        testing::endedByTheFileSizeLimit(64 * 1024, [&] { (void)mailPdf(pdf, "cfo@example.com", "", "", ""); }));
    EXPECT_EQ(testing::visibleNames(folder / "outbox"), std::vector<std::string>{});
}

TEST_F(MailerTest, SendmailGetsTheAddressAsOneArgumentAndTheMessageOnItsInput) {
    std::string sendmail = testing::writeFakeProgram(folder, "sendmail");
    setMailSettings({sendmail, folder / "outbox", "ledger@example.com"});
    // The trailing blanks on path, address and subject must be trimmed: the file is found and the
    // checks below see the bare values. The result is 1 on success and 0 on failure.
    ASSERT_EQ(ZOZARAVIzidiva(2, pdf + "   ", "cfo@example.com  ", "CFO", "Chart of Accounts  ", "See attached."), 1);
    // With -i sendmail does not take a line holding a single dot as the end of the message, and --
    // ends its options.
    EXPECT_EQ(testing::fakeProgramArgs(sendmail), (std::vector<std::string>{"-i", "--", "cfo@example.com"}));
    MimePart msg = parsePart(testing::readFile(sendmail + ".stdin"));
    EXPECT_EQ(msg.header("to"), "\"CFO\" <cfo@example.com>");
    EXPECT_EQ(msg.header("subject"), "Chart of Accounts");
    EXPECT_FALSE(std::filesystem::exists(folder / "outbox"));
}

// The first three calls must fail before sendmail is started, which the missing .args file proves;
// the fourth starts a program that exits with 75. Each call adds one notice in call order, so
// notices[2] is about the missing file and notices[3] about the exit code.
TEST_F(MailerTest, FailuresAreShownAndNothingIsSent) {
    auto sink = std::make_shared<ScriptedPreviewSink>();
    setPreviewSink(sink);
    std::string sendmail = testing::writeFakeProgram(folder, "sendmail");
    setMailSettings({sendmail, folder / "outbox", "ledger@example.com"});
    // Were the address ever handed to a shell, the part after the semicolon would create the file
    // that is looked for below.
    const std::string hostile = "x@y.com; touch " + (folder / "pwned");
    EXPECT_EQ(ZOZARAVIzidiva(2, pdf, hostile, "", "s", "t"), 0);  // not an address
    EXPECT_EQ(ZOZARAVIzidiva(2, pdf, "", "", "s", "t"), 0);  // nobody to send to
    EXPECT_EQ(ZOZARAVIzidiva(2, folder / "missing.pdf", "cfo@example.com", "", "s", "t"), 0);
    EXPECT_FALSE(std::filesystem::exists(sendmail + ".args"));
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
    setMailSettings({testing::writeFakeProgram(folder, "sendmail-fails", 75), "", ""});
    EXPECT_EQ(ZOZARAVIzidiva(2, pdf, "cfo@example.com", "", "s", "t"), 0);
    auto notices = sink->notices();
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(notices[0].first, "E-mail Not Sent");
    EXPECT_NE(notices[2].second.find("missing.pdf"), std::string::npos);
    EXPECT_NE(notices[3].second.find("exit code 75"), std::string::npos);
}

}  // namespace
}  // namespace qrv
