#include "ledger/batch_entries.h"

#include "runtime/local_record.h"
#include "runtime/text.h"

namespace qrv {

std::string batchIdText(uint16_t batch) { return leftJustify(std::to_string(batch), 10); }

std::vector<GLTRANSGROUPRecord> entriesOfBatch(uint16_t batch) {
    const std::string id = batchIdText(batch);
    std::vector<GLTRANSGROUPRecord> entries;
    LocalRecord<GLTRANSGROUPRecord> g;
    g.rec.BATCHID = id;
    g.file().setAt("KEYBATCHID");
    while (g.file().tryNext() == 0 && g.rec.BATCHID == id) entries.push_back(g.rec);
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

}  // namespace qrv
