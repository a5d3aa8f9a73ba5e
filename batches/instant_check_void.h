#pragma once
// Voiding a posted instant check: the user picks the posted check (the posting picker in its void
// mode) and the highlighted batch receives a new instant check that reverses it line for line,
// with the check amount negated. The new entry and its lines are written as one unit of work.

#include <cstdint>

namespace qrv {

// True when the void entry was added to the batch.
bool voidInstantCheck(uint16_t batchId);

}  // namespace qrv
