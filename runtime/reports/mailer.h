#pragma once
// E-mail of a report's PDF: an RFC 5322 message (MIME multipart: the user's text and the PDF as
// a base64 attachment), handed to the local sendmail program (argument vector, message on its
// standard input) or, when none is configured, written to an outbox folder as a ".eml" file.

#include <ctime>
#include <string>
#include <string_view>

namespace qrv {

struct MailSettings {
    std::string sendmailCommand;  // e.g. "/usr/sbin/sendmail"; empty: use the outbox
    std::string outboxFolder = "outbox";
    std::string fromAddress;  // empty: the login name at this host
};

void setMailSettings(MailSettings settings);
MailSettings mailSettings();

struct MailMessage {
    std::string fromAddress;
    std::string toAddress;
    std::string toName;
    std::string subject;
    std::string text;
    std::string attachmentName;  // the file name the receiver sees
    std::string attachment;  // its bytes
};

struct MailResult {
    bool ok = false;
    std::string error;
    std::string outboxFile;  // when written to the outbox
};

// True for a plain address "local@domain": no blanks, controls, angle brackets, commas or
// semicolons, and not beginning with "-".
bool isPlainMailAddress(std::string_view address);

// The message text with CRLF line ends. `when` gives the Date header; `unique` makes the
// boundary and the message id.
std::string buildMailMessage(const MailMessage& m, std::time_t when, const std::string& unique);

// Sends (or files) the PDF `pdfPath` with the given texts.
MailResult mailPdf(const std::string& pdfPath, const std::string& toAddress, const std::string& toName,
                   const std::string& subject, const std::string& text);

// The preview library's PDF e-mailer as the report runs call it: mode 2 mails `pdfPath` with
// the texts (each clipped). Answers 1 when the message was sent or filed, else 0; where the
// message went (sent to the address, or the outbox file when no mail command is set), or why it
// was not sent, is shown through the preview sink.
int ZOZARAVIzidiva(int mode, std::string_view pdfPath, std::string_view toAddress, std::string_view toName,
                   std::string_view subject, std::string_view text);

}  // namespace qrv
