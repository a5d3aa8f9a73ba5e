#pragma once
// The two header lines with which an electronic payment (ACH) file begins, 94 characters each, as the
// bank information form previews them: the file header ("101...") and the company/batch header
// ("5200...").

#include <string>

#include "runtime/values/field_types.h"

namespace qrv {

// The names in the file header: 0 bank name then company name, 1 company name then bank name,
// 2 the two free names (GLBK:ACHORDER).
enum AchNameOrder : int { kAchBankThenCompany = 0, kAchCompanyThenBank = 1, kAchFreeNames = 2 };

struct AchHeaderSource {
    // The bank record (GLBANK) as it stands on the form.
    std::string routingNumber;  // GLBK:ABARoutingNumber
    std::string companyIdFromBank;  // GLBK:DDepGID
    std::string bankName;  // GLBK:BankName
    std::string freeName1;  // GLBK:ACHField1
    std::string freeName2;  // GLBK:ACHField2
    int nameOrder = kAchBankThenCompany;  // GLBK:ACHORDER; any other value reads as 0
    bool allCaps = false;  // GLBK:ACHALLCAPS
    std::string referenceCode;  // GLBK:ReferenceCode
    int icd = 2;  // identification code designator 1..9; any other value reads as 2
    // The company.
    std::string companyName;  // the main program's COMPANYNAME (file header)
    std::string setupCompanyName;  // SYS:COMPANYNAME (batch header)
    std::string setupCompanyNumber;  // the set-up field at byte 562; only its digits are used
};

struct AchHeaderLines {
    std::string fileHeader;  // "101..."
    std::string batchHeader;  // "5200..."
};

inline constexpr size_t kAchLineWidth = 94;

// The lines for the given day and time: the file's creation date and time and the batch's effective
// entry date are `today` and `now`, its descriptive date the day before.
AchHeaderLines buildAchHeaderLines(const AchHeaderSource& source, Date today, Time now);
// The same with the clock's date and time.
AchHeaderLines buildAchHeaderLines(const AchHeaderSource& source);

}  // namespace qrv
