#pragma once
// An entry's stored lines for the rules of ledger/entry_totals.h, and the rules of the batches over
// them: what an instant check has not yet distributed, and the next line number.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ledger/entry_totals.h"
#include "ledger/journal_line.h"
#include "data/gltrans.h"

namespace qrv {

// The stored lines of a group; without the line that carries a check number when
// `distributionOnly` (the bank line of an instant check).
std::vector<JournalLine> groupLines(uint16_t groupId, bool distributionOnly = false);

// What an instant check has not yet distributed: its amount less the debits of its distribution
// lines; a negative check is distributed by credits, so it is its amount plus their credits.
Decimal undistributedCheckAmount(const Decimal& checkAmount, const EntryTotals& distribution);

// Why the entry's totals could not hold its lines with `line` saved (the stored line of the same
// number replaced): "With this line the entry's debits would come to ..."; nothing when they fit.
// Tested before the line is written, so that no entry is left with totals it cannot store.
std::optional<std::string> totalsTooLargeWith(uint16_t groupId, const GLTRANSBRecord& line);
inline constexpr const char* kAmountTooLargeTitle = "Amount Too Large";

// The highest line number among the group's lines; 0 for a group without lines.
uint32_t highestLineNumber(uint16_t groupId);

}  // namespace qrv
