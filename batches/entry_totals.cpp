/*
 * Adds up journal lines by side and works out what the entry still lacks. groupLineAmounts reads a
 * group's stored lines, entryTotals sums them, and the difference functions compare the two sums.
 * Nothing is kept between calls, so totals must be taken again after a line changes.
 */
#include "batches/entry_totals.h"

#include <algorithm>

#include "data/gltrans.h"
#include "runtime/local_record.h"

namespace qrv {

Decimal EntryTotals::debitDifference() const {
    // With debits of 100.00 and credits of 150.00 this gives 50.00, while creditDifference gets
    // -50.00 and returns zero.
    const Decimal needed = credits - debits;
    return needed.isNegative() ? Decimal::fromParts(0, 2) : needed;
}

Decimal EntryTotals::creditDifference() const {
    const Decimal needed = debits - credits;
    return needed.isNegative() ? Decimal::fromParts(0, 2) : needed;
}

EntryTotals entryTotals(const std::vector<LineAmount>& lines) {
    EntryTotals t{Decimal::fromParts(0, 2), Decimal::fromParts(0, 2)};
    for (const LineAmount& line : lines) {
        // A line whose side is Neither adds to neither sum.
        if (line.side == LineSide::Debit) t.debits += line.amount;
        if (line.side == LineSide::Credit) t.credits += line.amount;
    }
    t.debits = t.debits.rounded(2);
    t.credits = t.credits.rounded(2);
    return t;
}

Decimal undistributedCheckAmount(const Decimal& checkAmount, const EntryTotals& distribution) {
    // A check of 100.00 with debits of 80.00 and credits of 10.00 leaves 100.00 - 70.00 = 30.00.
    return (checkAmount - distribution.debitCreditDifference()).rounded(2);
}

std::vector<LineAmount> groupLineAmounts(uint16_t groupId, bool distributionOnly) {
    std::vector<LineAmount> lines;
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = groupId;
    line.file().setAt("KEYGROUPID");
    // The key keeps a group's lines together, so the first line of another group ends the loop.
    while (line.file().tryNext() == 0 && line.rec.GROUPID == groupId) {
        if (distributionOnly && !line.rec.CheckNo.empty()) continue;
        lines.push_back({lineSideOf(line.rec.CREDITDEBIT.str()), line.rec.AMOUNT.value()});
    }
    return lines;
}

}  // namespace qrv

namespace qrv {

uint32_t highestLineNumber(uint16_t groupId) {
    uint32_t highest = 0;
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = groupId;
    line.file().setAt("KEYGROUPID");
    while (line.file().tryNext() == 0 && line.rec.GROUPID == groupId)
        highest = std::max<uint32_t>(highest, static_cast<uint32_t>(line.rec.LINENO.value().toLong()));
    return highest;
}

}  // namespace qrv
