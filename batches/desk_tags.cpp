#include "batches/desk_tags.h"

#include <algorithm>

#include "batches/batch_access.h"
#include "batches/unit_of_work.h"
#include "runtime/local_record.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "suite/queues.h"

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

bool DeskTags::toggle(const GLBATCHRecord& batch) {
    const bool tagging = !contains(batch.BATCHID);
    if (tagging)
        if (auto other = heldByAnotherUser(batch); other && !proceedDespiteMark(*other)) return false;
    UnitOfWork unit({&GLBATCHRecord::descriptor()}, "Tag");
    if (!unit.began() || !unit.check(writeInUseMark(batch.BATCHID, tagging), " Saving GLBatch") || !unit.finish())
        return false;
    if (tagging) tagged_.push_back(batch.BATCHID);
    else tagged_.erase(std::find(tagged_.begin(), tagged_.end(), batch.BATCHID));
    return true;
}

bool DeskTags::tagAll(const std::vector<GLBATCHRecord>& listed) {
    for (const GLBATCHRecord& b : listed)
        if (!contains(b.BATCHID) && heldByAnotherUser(b)) {
            message("At least one Transaction Batch is currently |in use by another user", "Cannot Tag All",
                    Icon::Exclamation, Button::Ok, 0, true);
            return false;
        }
    std::vector<uint16_t> tags;
    UnitOfWork unit({&GLBATCHRecord::descriptor()}, "Tag");
    if (!unit.began()) return false;
    for (const GLBATCHRecord& b : listed) {
        if (closedToCurrentUser(b)) continue;
        if (!unit.check(writeInUseMark(b.BATCHID, true), " Saving GLBatch")) return unit.finish();
        tags.push_back(b.BATCHID);
    }
    if (!unit.finish()) return false;
    tagged_ = std::move(tags);
    return true;
}

bool DeskTags::untagAll() {
    UnitOfWork unit({&GLBATCHRecord::descriptor()}, "Untag");
    if (!unit.began()) return false;
    for (uint16_t id : tagged_)
        if (!unit.check(writeInUseMark(id, false), " Saving GLBatch")) return unit.finish();
    if (!unit.finish()) return false;
    tagged_.clear();
    return true;
}

void DeskTags::publish() const {
    auto q = TAGQUE.lock();
    q->free();
    for (uint16_t id : tagged_) q->add(TagQueRow{id});
}

}  // namespace qrv
