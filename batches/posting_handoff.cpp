#include "batches/posting_handoff.h"

#include "runtime/message_box.h"

namespace qrv {

// Posting itself is not part of this version of the module: the desk gets a clear answer and its
// tags stay as they are.
bool postTaggedBatches(const std::vector<uint16_t>& /*taggedBatches*/) {
    message("Posting of journal batches is not available in this version of the ledger.", "Post Tagged Batches",
            Icon::Information);
    return false;
}

}  // namespace qrv
