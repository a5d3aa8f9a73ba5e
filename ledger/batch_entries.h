#pragma once
// The unposted entries of a batch and the lines of an entry, read through buffers of their own.
// An entry names its batch by the batch number as text (GLTG:BATCHID, digits left-aligned in ten characters:
// "7" followed by nine blanks for batch 7).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/gltrans.h"

namespace qrv {

std::string batchIdText(uint16_t batch);

// In key order (then the order they were added in); with `rows`, each entry's row number there too.
std::vector<GLTRANSGROUPRecord> entriesOfBatch(uint16_t batch, std::vector<int64_t>* rows = nullptr);
bool batchHoldsEntries(uint16_t batch);
std::vector<GLTRANSBRecord> linesOfEntry(uint16_t entry);

// The lines of the entries numbered first..last, read in one pass in key order (entry number, then
// the order added), each with its row number; the buffers are reused from call to call.
struct EntrySpanLines {
    std::vector<GLTRANSBRecord> lines;
    std::vector<int64_t> rows;  // the row number of each line
    void read(uint16_t first, uint16_t last);
    // Where the lines of one entry of the span lie: [begin, end) of lines.
    std::pair<size_t, size_t> linesOf(uint16_t entry) const;
};

}  // namespace qrv
