#pragma once
// Where the batch desk hands its tagged batches to posting ("&Post Tagged Batches"): the desk has
// tagged the highlighted batch when nothing was tagged and published its tags in TAGQUE; posting
// checks the user's right, the entries and the instant checks, takes the posting lock and posts.
// It answers whether the batches were posted; the desk then re-reads its lists and removes its tags.

#include <cstdint>
#include <vector>

namespace qrv {

bool postTaggedBatches(const std::vector<uint16_t>& taggedBatches);

}  // namespace qrv
