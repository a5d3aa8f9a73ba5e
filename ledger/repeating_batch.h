#pragma once
// Batches that repeat: their entries stay after posting and move forward to the next date. The
// interval is a number of days (GLB:FREQUENCYTYPE 0, GLB:FREQUENCY) or of months (type 1,
// GLB:FREQUENCY2); a month step keeps the day and normalises the date, so 31 January plus one month
// is 3 March (2 March in a leap year). An entry moves into the period that encloses its new date
// when its own no longer does; with none it keeps its period.

#include <cstdint>

#include "data/glbatch.h"
#include "runtime/values/field_types.h"
#include "runtime/values/result.h"

namespace qrv {

// Whether posting keeps the batch's entries (GLB:REPEATING).
bool keepsEntries(const GLBATCHRecord& batch);
// Whether its entries move forward after posting: it repeats with an interval of the chosen kind.
bool movesForward(const GLBATCHRecord& batch);
// The date one interval later; no date stays none.
Date nextDate(const GLBATCHRecord& batch, Date date);

// Moves every entry of the batch and each of its lines forward one interval (entries and lines
// each by their own date), with the period and label of the entry's new date. Runs inside the
// caller's unit of work; stops at the first write that fails.
Result moveEntriesForward(const GLBATCHRecord& batch);

}  // namespace qrv
