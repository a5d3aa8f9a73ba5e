#pragma once
// What an import reads from a file before it writes anything: the accepted lines (each a future
// journal line), the refused lines with their reasons, and the journal entries the accepted lines
// make. The texts hold at most their own widths (a description 50 characters, a check number 10),
// narrower than the batch line's fields they go to.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

// Widths of the line's texts.
inline constexpr size_t kLabelWidth = 5, kJournalWidth = 3, kAccountWidth = 12, kJobWidth = 10, kCostCodeWidth = 14,
                        kEquipmentWidth = 10, kCategoryWidth = 10, kDescriptionWidth = 50, kCheckNumberWidth = 10,
                        kUnitWidth = 10, kOutsideTextWidth = 100;
// The error list keeps a refused line's reason in 50 characters.
inline constexpr size_t kErrorWidth = 50;
// Amounts, totals and quantities hold 13 digits before the point (DECIMAL(15,2)).
inline constexpr int kAmountIntegerDigits = 13;
// The journal of lines that name none.
inline constexpr std::string_view kGeneralJournal = "G/J";

// One accepted line (a row of the import's preview).
struct ImportLine {
    uint32_t fileLine = 0;  // its line in the file, from 1
    int fiscalPeriod = 0;
    std::string fiscalPeriodLabel;
    std::string journalId;
    Date date;
    std::string glAccount;
    std::string jobId;
    std::string costCode;  // cost code with its type and group
    std::string equipmentId;
    std::string category;  // equipment cost category; the transaction type in an outside journal
    std::string description;
    std::string checkNumber;
    Decimal quantity;
    Decimal debitAmount;
    Decimal creditAmount;
    Decimal amount;  // signed
    std::string creditDebit;  // "C", "D" or blank
    uint32_t employeeId = 0;
    std::string unit;  // of the line's cost code or equipment category
    uint32_t transactionNumber = 0;  // the outside package's; 0 in text files
    std::string name, memo, outsideAccount;  // the outside package's columns
    size_t entry = 0;  // the journal entry it goes into (index into the entries)
};

// One journal entry to be written.
struct ImportEntry {
    int fiscalPeriod = 0;
    std::string journalId;
    std::string label;
    uint32_t journalNumber = 0;  // the outside package's transaction number; 0 for text files
    Date date;
};

// A line the import refused.
struct ImportError {
    uint32_t fileLine = 0;
    std::string description;
    bool operator==(const ImportError&) const = default;
};

struct ImportReading {
    std::vector<ImportLine> lines;
    std::vector<ImportError> errors;
    std::vector<ImportEntry> entries;
};

}  // namespace qrv
