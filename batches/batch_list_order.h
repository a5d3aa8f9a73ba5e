#pragma once
// The order of the batch list (GLB:SortID) and moving one batch in it: up or down one place, or
// to the top or the bottom. A move permutes the batches' positions among themselves, so the set
// of GLB:SortID values stays the same; it is written as one unit of work and rolled back whole when
// a write fails ("Record swap error").

#include <cstdint>

namespace qrv {

enum class BatchMove { Up, Top, Down, Bottom };

// True when the order changed.
bool moveBatch(uint16_t batchId, BatchMove move);

}  // namespace qrv
