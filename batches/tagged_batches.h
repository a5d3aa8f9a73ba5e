#pragma once
// The batches tagged on the batch desk (TAGQUE), in the order tagged: the low 16 bits of each row.

#include <cstdint>
#include <vector>

namespace qrv {

std::vector<uint16_t> taggedBatches();

}  // namespace qrv
