#pragma once
// The totals of a journal entry worked out from its lines: the debits, the credits and what the
// entry still needs to balance. Plain values, so the rule holds for any list of lines.

#include <cstdint>
#include <vector>

#include "batches/line_side.h"
#include "runtime/decimal.h"

namespace qrv {

struct LineAmount {
    LineSide side = LineSide::Neither;
    Decimal amount;
};

struct EntryTotals {
    Decimal debits;    // in cents
    Decimal credits;

    Decimal debitCreditDifference() const { return debits - credits; }
    // The debit still needed to balance (0 when the credits do not exceed the debits).
    Decimal debitDifference() const;
    // The credit still needed to balance.
    Decimal creditDifference() const;
    bool balanced() const { return debits == credits; }
};

EntryTotals entryTotals(const std::vector<LineAmount>& lines);

// What an instant check has not yet distributed: its amount less the net debit of its distribution
// lines (a negative check is distributed by a net credit). Credit lines count against debit lines,
// so a check reads as distributed only when it balances with its bank line.
Decimal undistributedCheckAmount(const Decimal& checkAmount, const EntryTotals& distribution);

// The stored lines of a group; without the lines that carry a check number when `distributionOnly`
// (the bank line of an instant check).
std::vector<LineAmount> groupLineAmounts(uint16_t groupId, bool distributionOnly = false);

// The highest line number among the group's lines; 0 for a group without lines.
uint32_t highestLineNumber(uint16_t groupId);

}  // namespace qrv
