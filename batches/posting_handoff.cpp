#include "batches/posting_handoff.h"

#include "batches/post_tagged_batches.h"

namespace qrv {

// The desk has published its tags in TAGQUE; posting reads them there.
bool postTaggedBatches(const std::function<bool()>& tagWhenNoneIs) { return PostTaggedBatches(tagWhenNoneIs); }

}  // namespace qrv
