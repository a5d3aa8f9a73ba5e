/*
 * Copies the batch numbers out while holding the lock on TAGQUE, so the caller gets a snapshot
 * that later tagging does not change.
 */
#include "suite/services/tagged_batches.h"

#include "runtime/values/checked_narrow.h"
#include "suite/services/queues.h"

namespace qrv {

std::vector<uint16_t> taggedBatches() {
    std::vector<uint16_t> batches;
    auto tags = TAGQUE.lock();
    for (const TagQueRow& row : *tags)
        if (const std::optional<uint16_t> batch = narrowed<uint16_t>(row.BatchID)) batches.push_back(*batch);
    return batches;
}

}  // namespace qrv
