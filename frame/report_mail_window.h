#pragma once
// Addressing a report's e-mail: the "Email Report" window asks for the recipient's address and
// name, the subject and the text of the message. It opens with the recipient and subject used
// last (MM:TOADDRESS, MM:TONAME, MM:SUBJECT; the report's title when no subject was used yet) and
// the user's own text from the user record. Send accepts only a plain address ("name@domain") and
// keeps recipient and subject for the next report; Cancel or the close box send nothing.

#include <optional>
#include <string>

namespace qrv {

struct ReportMail {
    std::string toAddress;
    std::string toName;
    std::string subject;
    std::string text;
};

std::optional<ReportMail> askReportMail(const std::string& reportTitle, const std::string& userText);

}  // namespace qrv
