#pragma once
// The unposted entries of a batch and the lines of an entry, read through buffers of their own.
// An entry names its batch by the batch number as text (GLTG:BATCHID, digits left-aligned in ten characters:
// "7" followed by nine blanks for batch 7).

#include <cstdint>
#include <string>
#include <vector>

#include "data/gltrans.h"

namespace qrv {

std::string batchIdText(uint16_t batch);

// In key order (then the order they were added in).
std::vector<GLTRANSGROUPRecord> entriesOfBatch(uint16_t batch);
bool batchHoldsEntries(uint16_t batch);
std::vector<GLTRANSBRecord> linesOfEntry(uint16_t entry);

}  // namespace qrv
