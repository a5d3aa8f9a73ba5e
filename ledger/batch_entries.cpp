#include "ledger/batch_entries.h"

#include <algorithm>

#include "runtime/local_record.h"
#include "runtime/text.h"

namespace qrv {

std::string batchIdText(uint16_t batch) { return leftJustify(std::to_string(batch), 10); }

std::vector<GLTRANSGROUPRecord> entriesOfBatch(uint16_t batch, std::vector<int64_t>* rows) {
    const std::string id = batchIdText(batch);
    std::vector<GLTRANSGROUPRecord> entries;
    LocalRecord<GLTRANSGROUPRecord> g;
    g.rec.BATCHID = id;
    g.file().setAt("KEYBATCHID");
    while (g.file().tryNext() == 0 && g.rec.BATCHID == id) {
        entries.push_back(g.rec);
        if (rows) rows->push_back(g.file().position());
    }
    return entries;
}

bool batchHoldsEntries(uint16_t batch) {
    LocalRecord<GLTRANSGROUPRecord> g;
    g.rec.BATCHID = batchIdText(batch);
    g.file().setAt("KEYBATCHID");
    return g.file().tryNext() == 0 && g.rec.BATCHID == batchIdText(batch);
}

std::vector<GLTRANSBRecord> linesOfEntry(uint16_t entry) {
    std::vector<GLTRANSBRecord> lines;
    LocalRecord<GLTRANSBRecord> l;
    l.rec.GROUPID = entry;
    l.file().setAt("KEYGROUPID");
    while (l.file().tryNext() == 0 && l.rec.GROUPID == entry) lines.push_back(l.rec);
    return lines;
}

void EntrySpanLines::read(uint16_t first, uint16_t last) {
    lines.clear();
    rows.clear();
    LocalRecord<GLTRANSBRecord> l;
    l.rec.GROUPID = first;
    l.file().setAt("KEYGROUPID");
    while (l.file().tryNext() == 0 && l.rec.GROUPID <= last) {
        lines.push_back(l.rec);
        rows.push_back(l.file().position());
    }
}

std::pair<size_t, size_t> EntrySpanLines::linesOf(uint16_t entry) const {
    const auto byEntry = [](const GLTRANSBRecord& line, uint16_t e) { return line.GROUPID < e; };
    const auto begin = std::lower_bound(lines.begin(), lines.end(), entry, byEntry);
    auto end = begin;
    while (end != lines.end() && end->GROUPID == entry) ++end;
    return {size_t(begin - lines.begin()), size_t(end - lines.begin())};
}

}  // namespace qrv
