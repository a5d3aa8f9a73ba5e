#pragma once
// The ledger lines a finished reconciliation cleared, through their links (GLRECTRN), in link
// order.

#include <cstdint>
#include <functional>

#include "data/gltrans.h"

namespace qrv {

// Calls `each` with each linked line's number and the line (nullptr when it is gone).
void forEachClearedLine(uint32_t reconciliationId, const std::function<void(uint32_t, const GLTRANSRecord*)>& each);

}  // namespace qrv
