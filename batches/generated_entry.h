#pragma once
// A journal entry the ledger makes for the user (the year-end close, the adjusting entry of a bank
// reconciliation) added to an unposted batch: the entry (GLTRANSGROUP) with its totals worked out
// from its lines, and its lines (GLTRANSB) numbered 1, 2, ... in order, each carrying the entry's
// period and journal. Its journal number is assigned when it is posted. The writes go into the
// caller's unit of work.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/records/unit_of_work.h"
#include "ledger/kinds.h"
#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

struct GeneratedLine {
    std::string account;
    DebitCredit side = DebitCredit::Debit;
    Decimal amount;  // positive
    Date date;  // the entry's date when none
    std::string checkNo;
    std::string description;
    uint32_t statementLineId = 0;  // the bank statement line the line was made for
    std::string equipmentId{};  // with costCategory: a line of an equipment cost category
    std::string costCategory{};
};

struct GeneratedEntry {
    uint16_t batch = 0;
    uint16_t period = 0;
    std::string periodLabel;
    Date date;
    std::string journalId = "G/J";
    bool autoDepreciation = false;  // made by the depreciation batch
    std::string userId{};  // who made it, on each line
    std::vector<GeneratedLine> lines;
};

// The steps a failed write names after the runtime's error text, as each maker of entries words them.
struct GeneratedEntrySteps {
    std::string numberEntry, addEntry, numberLine, addLine;
    std::string writeTotals{};  // empty: the totals go in with the entry; else written after its lines
};

struct AddedEntry {
    uint16_t groupId = 0;
    std::vector<uint32_t> lineIds;  // in the order of the lines
};

[[nodiscard]] Result addGeneratedEntry(const GeneratedEntry& entry, const GeneratedEntrySteps& steps,
                                       AddedEntry& added);

}  // namespace qrv
