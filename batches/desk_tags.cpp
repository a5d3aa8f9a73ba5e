/*
 * Keeps a desk's list of tagged batches in step with the in-use marks on the batch records.
 * Tagging and untagging write the marks in a unit of work first and change the list only after it
 * succeeds, so a failure leaves the list as it was. publish then copies the list to the shared
 * queue.
 */
#include "batches/desk_tags.h"

#include <algorithm>

#include "batches/batch_access.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/services/queues.h"

namespace qrv {

bool mayTag(const GLBATCHRecord& batch) {
    if (!closedToCurrentUser(batch)) return true;
    message("This batch can only be tagged by user " + clip(batch.UserID.str()) + ".", "Unable to Tag Batch",
            Icon::Information);
    return false;
}

bool DeskTags::contains(uint16_t batch) const {
    return std::find(tagged_.begin(), tagged_.end(), batch) != tagged_.end();
}

// Does not test whether the batch is closed to the user; mayTag answers that separately.
bool DeskTags::toggle(const GLBATCHRecord& batch) {
    const bool tagging = !contains(batch.BATCHID);
    if (tagging)
        if (auto other = heldByAnotherUser(batch); other && !proceedDespiteMark(*other)) return false;
    if (UnitOfWork({&GLBATCHRecord::descriptor()}, "Tag")
            .run([&] { return writeInUseMark(batch.BATCHID, tagging); })
            .failed())
        return false;
    if (tagging) tagged_.push_back(batch.BATCHID);
    else tagged_.erase(std::find(tagged_.begin(), tagged_.end(), batch.BATCHID));
    return true;
}

bool DeskTags::tagAll(const std::vector<GLBATCHRecord>& listed) {
    // The whole list is checked before the first mark is written.
    for (const GLBATCHRecord& b : listed)
        if (!contains(b.BATCHID) && heldByAnotherUser(b)) {
            message("At least one Transaction Batch is currently |in use by another user", "Cannot Tag All",
                    Icon::Exclamation, Button::Ok, 0, true);
            return false;
        }
    // Collected apart from tagged_, because a later mark may still fail and undo the earlier ones.
    std::vector<uint16_t> tags;
    const Result marked = UnitOfWork({&GLBATCHRecord::descriptor()}, "Tag").run([&]() -> Result {
        for (const GLBATCHRecord& b : listed) {
            if (closedToCurrentUser(b)) continue;
            if (Result r = writeInUseMark(b.BATCHID, true); r.failed()) return r;
            tags.push_back(b.BATCHID);
        }
        return {};
    });
    if (marked.failed()) return false;
    tagged_ = std::move(tags);
    return true;
}

bool DeskTags::untagAll() {
    const Result cleared = UnitOfWork({&GLBATCHRecord::descriptor()}, "Untag").run([&]() -> Result {
        for (uint16_t id : tagged_)
            if (Result r = writeInUseMark(id, false); r.failed()) return r;
        return {};
    });
    if (cleared.failed()) return false;
    tagged_.clear();
    return true;
}

void DeskTags::publish() const {
    // The lock is held from emptying to the last add, so no other user of the queue sees half a
    // list.
    auto q = TAGQUE.lock();
    q->free();
    for (uint16_t id : tagged_) q->add(TagQueRow{id});
}

}  // namespace qrv
