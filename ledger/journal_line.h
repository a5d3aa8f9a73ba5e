#pragma once
// One line of a journal entry, whether unposted (GLTRANSB, prefix GLTB) or posted (GLTRANS, prefix
// GLT): the fields the two records share, under one name each, with the side typed. The record
// files keep their own field names and layouts; journalLineOf() reads either record into a line and
// putJournalLine() writes a line into either, leaving the fields only that record has as they are.
// An unposted line keeps employee and entry numbers up to 65535: a line with a higher one is refused
// there. Posting carries unposted lines to posted ones through this type.

#include <cstdint>
#include <optional>

#include "data/gltrans.h"
#include "ledger/kinds.h"
#include "runtime/values/field_types.h"
#include "runtime/values/result.h"

namespace qrv {

struct JournalLine {
    uint32_t recordId = 0;
    uint32_t groupId = 0;  // an unposted entry's number fits 16 bits, a posted entry's 32
    Str<12> accountNumber;
    Dec<3, 0> fiscalPeriod;
    Str<5> fiscalPeriodLabel;
    Str<3> journalId;
    Dec<7, 0> journalNo;
    Dec<5, 0> lineNo;
    Date transDate;
    bool posted = false;
    Date postingDate;
    Time postingTime;
    Str<15> checkNo;
    Str<1> clearedStatus;  // '' or 'N' outstanding, 'M' marked, 'C' cleared (posted lines)
    Str<11> detailType;
    Str<1> subsidiaryId;
    Str<24> subsidiaryCode;
    Str<10> jobId;
    Str<14> codeTypeGroup;
    Str<10> costCode;
    Str<1> costType;
    Str<3> costGroup;
    Str<10> equipmentId;
    Str<10> costCategory;
    Dec<15, 2> subsidiaryQuantity;
    Str<10> subsidiaryUnit;
    Str<60> description;
    std::optional<DebitCredit> side;  // none when the record's letter is blank or unknown
    Dec<15, 2> amount;
    uint32_t vendorId = 0;
    uint32_t employeeId = 0;
    uint32_t customerId = 0;
    Str<3> userId;
    Str<15> itemId;
    Str<10> locationId;
    Str<10> binId;
    uint32_t serialId = 0;

    bool operator==(const JournalLine&) const = default;
};

JournalLine journalLineOf(const GLTRANSBRecord& unposted);
JournalLine journalLineOf(const GLTRANSRecord& posted);
// Fails, with the record unchanged, when a value does not fit the unposted line.
Result putJournalLine(const JournalLine& line, GLTRANSBRecord& unposted);
void putJournalLine(const JournalLine& line, GLTRANSRecord& posted);

}  // namespace qrv
