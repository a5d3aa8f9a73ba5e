/*
 * Settles which statement format a report prints by and lists the formats a form may offer. The
 * company's setup record comes first: unless it keeps several formats, a set's own choice does not
 * count.
 */
#include "reports/balances/statement_format_choice.h"

#include "data/glstmt.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

int wantedStatementFormat(uint8_t chosen, const std::optional<SYSTEMSRecord>& company) {
    if (!company || !company->MultipleStatements) return 1;
    // The chosen number is returned as it stands, without a look at the file.
    if (chosen != 0) return chosen;
    LocalRecord<GLSTMTRecord> s;
    s.file().setRecordOrder();
    while (s.file().tryNext() == 0)
        if (s.rec.MultiCompany == 0) return s.rec.StatementID;
    return 0;
}

std::vector<std::pair<int, std::string>> choosableStatementFormats(bool singleCompanyOnly, bool oneByte) {
    std::vector<std::pair<int, std::string>> formats;
    LocalRecord<GLSTMTRecord> s;
    s.file().setRecordOrder();
    while (s.file().tryNext() == 0) {
        if (singleCompanyOnly && s.rec.MultiCompany != 0) continue;
        // Identifier 0 means no choice, and a one-byte field would keep 256 as 0, so neither is
        // offered.
        if (s.rec.StatementID == 0 || (oneByte && s.rec.StatementID > kHighestChoosableFormat)) continue;
        formats.emplace_back(s.rec.StatementID, clip(s.rec.Description.str()));
    }
    return formats;
}

std::string statementFormatDescription(int format) {
    LocalRecord<GLSTMTRecord> s;
    s.rec.StatementID = static_cast<uint16_t>(format);
    return s.file().tryFetch("KEYSTATEMENTID") == 0 ? s.rec.Description.str() : std::string();
}

}  // namespace qrv
