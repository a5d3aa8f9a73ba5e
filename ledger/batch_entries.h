#pragma once
// The unposted entries of a batch and the lines of an entry, read through buffers of their own.
// An entry names its batch by the batch number as text (GLTG:BATCHID, digits left-aligned in ten characters:
// "7" followed by nine blanks for batch 7).

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/gltrans.h"
#include "runtime/records/local_record.h"

namespace qrv {

std::string batchIdText(uint16_t batch);

// In key order (then the order they were added in); with `rows`, each entry's row number there too.
std::vector<GLTRANSGROUPRecord> entriesOfBatch(uint16_t batch, std::vector<int64_t>* rows = nullptr);
bool batchHoldsEntries(uint16_t batch);
std::vector<GLTRANSBRecord> linesOfEntry(uint16_t entry);

// The lines of one entry, each with its row number.
struct EntryLines {
    std::span<const GLTRANSBRecord> lines;
    std::span<const int64_t> rows;
};

// The lines of the entries numbered first..last, read in one pass in key order (entry number, then
// the order added), each with its row number. The records are reused from call to call, so reading
// run after run allocates nothing once the longest run has been read.
class EntrySpanLines {
public:
    void read(uint16_t first, uint16_t last);
    EntryLines linesOf(uint16_t entry) const;

private:
    std::vector<GLTRANSBRecord> lines_;  // the first count_ are the span's; the rest wait for reuse
    size_t count_ = 0;
    std::vector<int64_t> rows_;
};

// The lines of entries asked for in ascending entry numbers, read in one pass in key order (entry
// number, then the order added), each with its row number; lines of entries not asked for are
// passed over. Only the asked entry's lines are held.
class EntryLinePass {
public:
    explicit EntryLinePass(uint16_t first);
    // The lines of `entry`, which is above the entry asked for before.
    EntryLines linesOf(uint16_t entry);

private:
    LocalRecord<GLTRANSBRecord> cursor_;
    bool ahead_ = false;  // the cursor holds a line not yet handed out
    bool ended_ = false;
    std::vector<GLTRANSBRecord> lines_;  // the first count_ are the entry's; the rest wait for reuse
    size_t count_ = 0;
    std::vector<int64_t> rows_;
};

}  // namespace qrv
