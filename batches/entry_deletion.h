#pragma once
// Deleting unposted work from the batch desk: one entry (the entry list's Delete), or every entry of
// a batch with or without the batch itself (the batch list's Delete). Each asks first, keeps the audit
// trail of printed checks, removes the entries with their lines, notes and links as one unit of work,
// and writes the activity rows.

#include "data/glbatch.h"
#include "data/gltrans.h"

namespace qrv {

// True when the entry was deleted.
bool deleteEntry(const GLTRANSGROUPRecord& entry, const GLBATCHRecord& batch);

enum class BatchDeletion { Nothing, Entries, EntriesAndBatch };
BatchDeletion deleteBatchWork(const GLBATCHRecord& batch);

}  // namespace qrv
