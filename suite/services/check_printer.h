#pragma once
// The payables module's check printer as the ledger's instant checks use it: one check per call on
// a page of its own, the payee, the amount in figures and in words, the date, the number and the
// memo above a stub that lists the distribution. The check goes to the print preview, from which
// the user prints it or saves it as a PDF file; straight to the printer when the preview is off
// (GLO:PRINTPREVIEW 0).

#include <string>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

struct CheckStubLine {
    std::string account;
    std::string description;
    Decimal amount;
};

struct CheckToPrint {
    std::string companyName, companyAddress, companyCity;
    std::vector<std::string> payee;  // up to four lines
    Decimal amount;
    Date date;
    std::string checkNumber;
    std::string account;  // the checking account it is drawn on
    std::string memo;
    std::vector<CheckStubLine> stub;
};

inline constexpr const char* kSaveCheckAsPdf = "Save as PDF";

// True when the check was printed or saved as a PDF file; false when the user closed the preview
// without either, or the output failed (the reason shown).
bool printCheck(const CheckToPrint& check);
// A check of X's and 9's for lining up the check stock; true when printed.
bool printAlignmentCheck();

// The amount as a check writes it out: "One Thousand Two Hundred Fifty and 00/100".
std::string amountInWords(const Decimal& amount);

}  // namespace qrv
