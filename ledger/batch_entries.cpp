#include "ledger/batch_entries.h"

#include "runtime/local_record.h"

namespace qrv {

std::string batchIdText(uint16_t batch) { return std::to_string(batch); }

std::vector<GLTRANSGROUPRecord> entriesOfBatch(uint16_t batch) {
    const std::string id = batchIdText(batch);
    std::vector<GLTRANSGROUPRecord> entries;
    LocalRecord<GLTRANSGROUPRecord> g;
    g.rec.BATCHID = id;
    g.file().setAt("KEYBATCHID");
    while (g.file().tryNext() == 0 && g.rec.BATCHID == id) entries.push_back(g.rec);
    return entries;
}

std::vector<GLTRANSBRecord> linesOfEntry(uint16_t entry) {
    std::vector<GLTRANSBRecord> lines;
    LocalRecord<GLTRANSBRecord> l;
    l.rec.GROUPID = entry;
    l.file().setAt("KEYGROUPID");
    while (l.file().tryNext() == 0 && l.rec.GROUPID == entry) lines.push_back(l.rec);
    return lines;
}

}  // namespace qrv
