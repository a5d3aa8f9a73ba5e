#pragma once
// The batches a batch desk has tagged, in the order tagged. Tags live while the desk is open and
// belong to that desk alone; each tagged batch carries the user's in-use mark. The desk hands its
// tags to another procedure (proof listing, date change, posting) in TAGQUE immediately before the
// call, so a second desk in the process cannot change them.

#include <cstdint>
#include <vector>

#include "data/glbatch.h"

namespace qrv {

class DeskTags {
public:
    bool contains(uint16_t batch) const;
    const std::vector<uint16_t>& batches() const { return tagged_; }
    bool empty() const { return tagged_.empty(); }

    // Tags or untags the batch. Tagging a batch another signed-in user has marked asks first.
    // False when nothing changed (the user declined, or the mark could not be written).
    bool toggle(const GLBATCHRecord& batch);
    // Tags every batch of the list the user may tag, in list order, unless one that is not tagged
    // yet is marked by another signed-in user ("Cannot Tag All"). False when nothing changed.
    bool tagAll(const std::vector<GLBATCHRecord>& listed);
    // Removes every tag and the marks of the tagged batches. False when a mark could not be
    // written (the tags then stay).
    bool untagAll();

    // TAGQUE := the tags.
    void publish() const;

private:
    std::vector<uint16_t> tagged_;
};

// "This batch can only be tagged by user ..." when another user owns the batch and closed it to
// others: true when the user may tag it.
bool mayTag(const GLBATCHRecord& batch);

}  // namespace qrv
