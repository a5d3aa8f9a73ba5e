/*
 * Reads an entry's stored lines by group number and applies the batch rules to them. groupLines
 * turns the records into journal lines, which totalsTooLargeWith feeds to entryTotals to try out a
 * line before it is written. Nothing here writes to the files.
 */
#include "batches/entry_lines.h"

#include <algorithm>

#include "data/gltrans.h"
#include "runtime/values/decimal_field_limits.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"

namespace qrv {

std::vector<JournalLine> groupLines(uint16_t groupId, bool distributionOnly) {
    std::vector<JournalLine> lines;
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = groupId;
    line.file().setAt("KEYGROUPID");
    // Lines of a group lie together in this key, so the first record of another group ends the
    // walk.
    while (line.file().tryNext() == 0 && line.rec.GROUPID == groupId) {
        if (distributionOnly && !line.rec.CheckNo.empty()) continue;
        lines.push_back(journalLineOf(line.rec));
    }
    return lines;
}

Decimal undistributedCheckAmount(const Decimal& checkAmount, const EntryTotals& distribution) {
    if (checkAmount.isNegative()) return (checkAmount + distribution.credits).rounded(2);
    return (checkAmount - distribution.debits).rounded(2);
}

std::optional<std::string> totalsTooLargeWith(uint16_t groupId, const GLTRANSBRecord& line) {
    std::vector<JournalLine> lines = groupLines(groupId);
    // The stored version of the line goes out before the edited one comes in, or its amount would
    // count twice.
    std::erase_if(lines, [&](const JournalLine& l) { return l.recordId == line.RECORDID; });
    JournalLine saved = journalLineOf(line);
    if (saved.amount.value().isNegative()) {  // saved on the other side, as the line form keeps amounts positive
        saved.amount = -saved.amount.value();
        saved.side = reversedSide(saved.side);
    }
    lines.push_back(saved);
    const EntryTotals totals = entryTotals(lines);
    using Total = decltype(GLTRANSGROUPRecord::DEBITS);
    for (const auto& [name, sum] : {std::pair{"debits", totals.debits}, std::pair{"credits", totals.credits}})
        if (!fitsField<Total>(sum))
            return "With this line the entry's " + std::string(name) + " would come to " +
                   clip(leftJustify(formatPicture(sum, "@n25.2"))) + ",|more than an entry can hold (" +
                   clip(leftJustify(formatPicture(largestOfField<Total>(), "@n25.2"))) + ").";
    return std::nullopt;
}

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
