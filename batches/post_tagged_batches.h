#pragma once
// Posting the batches the batch desk has tagged (TAGQUE), everything the desk's "&Post Tagged
// Batches" does once the tags are set: the user's right to post, the balance of every entry
// (worked out from its lines), the state of instant checks, the posting lock, the notice for other
// workstations, the backup before posting when the user asks for one, and the posting itself
// (the ledger's posting engine, in place of the suite's POSTINGCONTROL), each refusal with its message. Runs on the
// desk's procedure thread. Answers true when the batches were posted: the desk then re-reads its
// lists and removes every tag. A posting ends by saying what it posted.

namespace qrv {

bool PostTaggedBatches();

// The message for a Post with no batch tagged and none highlighted to tag.
void sayNothingIsTagged();

}  // namespace qrv
