/*
 * Mails a finished PDF as a MIME message, or saves that message in an outbox folder when no mail
 * command is set. mailPdf() copies the shared settings, checks the address, reads the file and has
 * buildMailMessage() compose the text before it picks one of the two ways out. The helpers before
 * it encode header values and bodies so that the message itself is plain ASCII lines where they
 * are used. The entry point at the end turns the result into a notice for the user and a 1 or 0.
 */
#include "runtime/reports/mailer.h"

#include <pwd.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "runtime/files/file_replace.h"
#include "runtime/files/installation_folder.h"
#include "runtime/values/field_types.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/report_command.h"

namespace qrv {

namespace fs = std::filesystem;

namespace {

std::mutex settingsMutex;
// Hands out the one shared instance by reference, so callers must hold settingsMutex while they
// use it.
MailSettings& settingsStore() {
    static MailSettings s;
    return s;
}

std::string base64(std::string_view bytes) {
    // Four characters for each started group of three bytes, plus one for the terminating NUL that
    // EVP_EncodeBlock writes. Four bytes need 8 + 1 = 9; the resize then drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string base64Lines(std::string_view bytes) {
    std::string flat = base64(bytes), out;
    // MIME limits encoded lines to 76 characters. Each line ends in CRLF, the last one too, so a
    // boundary can follow directly; empty input gives no line.
    for (size_t i = 0; i < flat.size(); i += 76) out += flat.substr(i, 76) + "\r\n";
    return out;
}

bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Header text on one line: every control character (CR and LF included) becomes a blank, so that
// no value can start a header of its own.
std::string oneLine(std::string_view s) {
    std::string out;
    for (unsigned char c : s) out += (c < 0x20 || c == 0x7F) ? ' ' : static_cast<char>(c);
    return out;
}

// RFC 2047 encoded words of at most 75 characters, never splitting a UTF-8 character.
std::string encodedWords(std::string_view s) {
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        // 45 bytes become 60 base64 characters, and the 12 of the wrapper make 72, within the
        // limit of 75. The loop below moves the cut back when it falls on a continuation byte, so
        // that character starts the next word.
        size_t end = std::min(s.size(), i + 45);
        while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
        // Words after the first begin on a folded line; its leading blank marks it as part of the
        // same header.
        out += (out.empty() ? "" : "\r\n ") + std::string("=?UTF-8?B?") + base64(s.substr(i, end - i)) + "?=";
        i = end;
    }
    return out;
}

std::string headerText(std::string_view s) {
    // Control characters go first, because they count as ASCII and would otherwise pass through
    // unencoded.
    std::string line = oneLine(s);
    return isAscii(line) ? line : encodedWords(line);
}

std::string mailbox(const std::string& address, const std::string& name) {
    std::string n = oneLine(name);
    if (n.empty()) return address;
    // An encoded word may not stand inside quotes, so a non-ASCII name goes in without them.
    if (!isAscii(n)) return encodedWords(n) + " <" + address + ">";
    std::string quoted = "\"";
    for (char c : n) {
        // Inside a quoted string these two need a backslash, or a quote in the name would end it
        // early.
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\" <" + address + ">";
}

// The attachment's file name as a parameter: quoted when plain, RFC 2231 encoded otherwise.
std::string fileNameParameter(const std::string& key, const std::string& name) {
    std::string n = oneLine(name);
    if (isAscii(n) && n.find_first_of("\"\\") == std::string::npos) return key + "=\"" + n + "\"";
    // Works on UTF-8 bytes, not characters: "é 1.pdf" becomes %C3%A9%201.pdf.
    std::string out = key + "*=UTF-8''";
    for (unsigned char c : n) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string rfc5322Date(std::time_t when) {
    std::tm tm{};
    // Converted to UTC, which the fixed +0000 in the format relies on.
    gmtime_r(&when, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    return buf;
}

std::string randomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes));
    std::string out;
    char hex[3];
    for (unsigned char c : raw) {
        std::snprintf(hex, sizeof hex, "%02x", c);
        out += hex;
    }
    return out;
}

std::string hostName() {
    // The zeroed buffer and the length one short of it keep the name terminated even when it is
    // cut.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || !*host) return "localhost";
    return host;
}

std::string defaultFromAddress() {
    const passwd* pw = getpwuid(getuid());
    return std::string(pw && pw->pw_name ? pw->pw_name : "qrvgl") + "@" + hostName();
}

// Saved whole (runtime/files/file_replace.h) under a name of its own, never over another message,
// through the outbox as it was checked: an outbox that leads outside the installation takes nothing.
MailResult writeToOutbox(const std::string& folder, const std::string& message, const std::string& unique) {
    MailResult result;
    // Checked before anything is created, so a refused outbox does not get its folders made
    // either.
    if (const std::optional<std::string> outside = ownFolderLeadingOutside(folder)) {
        result.error = *outside;
        return result;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    const HeldFile file = HeldFile::of(fs::path(folder) / (unique + ".eml"));
    const std::string path = file.path().string();
    // Checked again now that the folders exist and the file's folder is held, since the path may
    // have changed in between.
    if (const std::optional<std::string> outside = ownFolderLeadingOutside(folder)) {
        result.error = *outside;
        return result;
    }
    // A folder that could not be created shows up here, which is why the error code above is not
    // looked at.
    if (!file.folder || !file.folder->is(folder)) {
        result.error = "cannot create " + path + " in the outbox";
        return result;
    }
    FileReplacement saving(file);
    // The order matters: privacy is set before the content is written, and the file gets its name
    // last. The first step that fails skips the rest.
    if (!saving.keepPrivate() || !saving.write(message) || !saving.commitAsNew()) {
        result.error = "cannot write " + path + " in the outbox";
        return result;
    }
    result.ok = true;
    result.outboxFile = path;
    return result;
}

}  // namespace

void setMailSettings(MailSettings settings) {
    std::lock_guard lock(settingsMutex);
    settingsStore() = std::move(settings);
}

MailSettings mailSettings() {
    // Returns a copy, so a mailing keeps consistent settings while another thread replaces them.
    std::lock_guard lock(settingsMutex);
    return settingsStore();
}

bool isPlainMailAddress(std::string_view a) {
    size_t at = a.rfind('@');
    // Refuses a leading '-', which a command could read as an option, and an empty part on either
    // side of the last '@', as in "@host" or "user@".
    if (a.empty() || a.front() == '-' || at == 0 || at == std::string_view::npos || at + 1 == a.size()) return false;
    for (unsigned char c : a)
        if (c <= 0x20 || c == 0x7F || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' || c == '(' || c == ')')
            return false;
    return true;
}

std::string buildMailMessage(const MailMessage& m, std::time_t when, const std::string& unique) {
    // Both bodies are base64, whose alphabet has no '_', so this boundary cannot occur inside
    // them.
    const std::string boundary = "=_qrv_" + unique;
    std::ostringstream out;
    out << "From: " << m.fromAddress << "\r\n";
    // An outbox message may have no recipient yet; the header is then left out rather than written
    // empty.
    if (!m.toAddress.empty()) out << "To: " << mailbox(m.toAddress, m.toName) << "\r\n";
    out << "Subject: " << headerText(m.subject) << "\r\n"
        << "Date: " << rfc5322Date(when) << "\r\n"
        << "Message-ID: <" << unique << "@" << hostName() << ">\r\n"
        << "MIME-Version: 1.0\r\n"
        << "Content-Type: multipart/mixed; boundary=\"" << boundary << "\"\r\n"
        << "\r\n"
        << "This is a message in MIME format.\r\n"
        << "--" << boundary << "\r\n"
        << "Content-Type: text/plain; charset=UTF-8\r\n"
        << "Content-Transfer-Encoding: base64\r\n"
        << "\r\n"
        << base64Lines(m.text) << "--" << boundary << "\r\n"
        << "Content-Type: application/pdf; " << fileNameParameter("name", m.attachmentName) << "\r\n"
        << "Content-Transfer-Encoding: base64\r\n"
        << "Content-Disposition: attachment; " << fileNameParameter("filename", m.attachmentName) << "\r\n"
        << "\r\n"
        << base64Lines(m.attachment) << "--" << boundary << "--\r\n";
    return out.str();
}

MailResult mailPdf(const std::string& pdfPath, const std::string& toAddress, const std::string& toName,
                   const std::string& subject, const std::string& text) {
    MailSettings settings = mailSettings();
    MailResult result;
    // An empty address passes here because the outbox accepts it; the mail command path refuses it
    // further down.
    if (!toAddress.empty() && !isPlainMailAddress(toAddress)) {
        result.error = "\"" + oneLine(toAddress) + "\" is not an e-mail address.";
        return result;
    }
    std::ifstream in(pdfPath, std::ios::binary);
    std::string bytes;
    if (in.is_open()) bytes.assign(std::istreambuf_iterator<char>(in), {});
    // Reading to the end of the file is normal, so only a failed open or a bad stream counts as an
    // error.
    if (!in.is_open() || in.bad()) {
        result.error = "The PDF file " + pdfPath + " cannot be read.";
        return result;
    }
    MailMessage m;
    m.fromAddress = settings.fromAddress.empty() ? defaultFromAddress() : settings.fromAddress;
    m.toAddress = toAddress;
    m.toName = toName;
    m.subject = subject;
    m.text = text;
    m.attachmentName = fs::path(pdfPath).filename().string();
    m.attachment = std::move(bytes);
    // Seconds plus 16 random hex digits, so mails of the same second differ. The one value serves
    // as Message-ID, boundary and outbox file name.
    std::string unique = std::to_string(std::time(nullptr)) + "." + randomHex(8);
    std::string message = buildMailMessage(m, std::time(nullptr), unique);

    if (settings.sendmailCommand.empty()) return writeToOutbox(settings.outboxFolder, message, unique);
    if (toAddress.empty()) {
        result.error = "The e-mail has no address to send it to.";
        return result;
    }
    // "-i" keeps a line holding a single dot from ending the message, and "--" ends the options
    // before the address.
    CommandResult run = runCommand({settings.sendmailCommand, "-i", "--", toAddress}, message);
    result.ok = run.ok;
    result.error = run.error;
    return result;
}

int ZOZARAVIzidiva(int mode, std::string_view pdfPath, std::string_view toAddress, std::string_view toName,
                   std::string_view subject, std::string_view text) {
    (void)mode;  // the report runs only mail a finished file (mode 2)
    MailResult r = mailPdf(std::string(clipView(pdfPath)), std::string(clipView(toAddress)),
                           std::string(clipView(toName)), std::string(clipView(subject)), std::string(clipView(text)));
    // The failure is tested first; of the successes, an outbox path tells a saved message from a
    // sent one.
    if (!r.ok) previewNotice("E-mail Not Sent", r.error);
    else if (!r.outboxFile.empty())
        previewNotice("E-mail Saved",
                      "No mail command is set up for this installation, so the message was not sent.|"
                      "It was saved in the outbox as " +
                          r.outboxFile + ".");
    else previewNotice("E-mail Sent", "The report was sent to " + std::string(clipView(toAddress)) + ".");
    // A message saved in the outbox also returns 1, so 1 does not prove that anything was sent.
    return r.ok ? 1 : 0;
}

}  // namespace qrv
