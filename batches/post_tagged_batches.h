#pragma once
// Posting the batches the batch desk has tagged (TAGQUE), everything the desk's "&Post Tagged
// Batches" does: the user's right to post; with nothing tagged, the desk's tagging of its highlighted
// batch (`tagWhenNoneIs`, which answers false when the post is to stop); then, on whatever is
// tagged, the balance of every entry (worked out from its lines), the state of instant checks, the
// posting lock, the notice for other workstations, the user's posting activity, the backup before
// posting when the user asks for one, and the posting itself (the ledger's posting engine, in place
// of the suite's POSTINGCONTROL), each refusal with its message. Runs on the desk's procedure thread.
// Answers true when the posting reported it was done: the desk then re-reads its lists and removes
// every tag. A posting ends by saying what it posted, or that it had nothing to post.

#include <functional>

namespace qrv {

bool PostTaggedBatches(const std::function<bool()>& tagWhenNoneIs = {});

}  // namespace qrv
