#pragma once
// Where the batch desk hands its tagged batches to posting ("&Post Tagged Batches"): the desk has
// published its tags in TAGQUE; posting checks the user's right, has the desk tag its highlighted
// batch when nothing is tagged (`tagWhenNoneIs`, false to stop), checks the entries and the instant
// checks, takes the posting lock and posts. It answers whether the posting reported it was done; the
// desk then re-reads its lists and removes its tags.

#include <functional>

namespace qrv {

bool postTaggedBatches(const std::function<bool()>& tagWhenNoneIs);

}  // namespace qrv
