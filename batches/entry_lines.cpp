#include "batches/entry_lines.h"

#include <algorithm>

#include "data/gltrans.h"
#include "runtime/local_record.h"

namespace qrv {

std::vector<JournalLine> groupLines(uint16_t groupId, bool distributionOnly) {
    std::vector<JournalLine> lines;
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = groupId;
    line.file().setAt("KEYGROUPID");
    while (line.file().tryNext() == 0 && line.rec.GROUPID == groupId) {
        if (distributionOnly && !line.rec.CheckNo.empty()) continue;
        lines.push_back(journalLineOf(line.rec));
    }
    return lines;
}

Decimal undistributedCheckAmount(const Decimal& checkAmount, const EntryTotals& distribution) {
    return (checkAmount - distribution.debitCreditDifference()).rounded(2);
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
