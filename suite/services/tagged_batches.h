#pragma once
// The batches tagged on the batch desk (TAGQUE), in the order tagged. A row whose number does not
// fit a batch number (above 65535 or below 0) names no batch and is left out: its lower 16 bits
// would name another batch.

#include <cstdint>
#include <vector>

namespace qrv {

std::vector<uint16_t> taggedBatches();

}  // namespace qrv
