#pragma once
// An entry's stored lines for the rules of ledger/entry_totals.h, and the rules of the batches over
// them: what an instant check has not yet distributed, and the next line number.

#include <cstdint>
#include <vector>

#include "ledger/entry_totals.h"
#include "ledger/journal_line.h"

namespace qrv {

// The stored lines of a group; without the line that carries a check number when
// `distributionOnly` (the bank line of an instant check).
std::vector<JournalLine> groupLines(uint16_t groupId, bool distributionOnly = false);

// What an instant check has not yet distributed: its amount less the net debit of its distribution
// lines (a negative check is distributed by a net credit). Credit lines count against debit lines,
// so a check reads as distributed only when it balances with its bank line.
Decimal undistributedCheckAmount(const Decimal& checkAmount, const EntryTotals& distribution);

// The highest line number among the group's lines; 0 for a group without lines.
uint32_t highestLineNumber(uint16_t groupId);

}  // namespace qrv
