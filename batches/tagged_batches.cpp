/*
 * Walks the locked tag queue from row 1, skipping rows that cannot be read; BatchID 0x10005 gives
 * 5.
 */
#include "batches/tagged_batches.h"

#include "suite/queues.h"

namespace qrv {

std::vector<uint16_t> taggedBatches() {
    std::vector<uint16_t> batches;
    auto tags = TAGQUE.lock();
    for (size_t i = 1; i <= tags->records(); ++i)
        if (tags->get(i)) batches.push_back(static_cast<uint16_t>(tags->row.BatchID & 0xFFFF));
    return batches;
}

}  // namespace qrv
