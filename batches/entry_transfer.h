#pragma once
// Copying and moving journal entries from one batch to another. A move only changes the entries'
// batch: their lines and notes stay with them. A copy is a new entry with new numbers for the
// entry, its lines and the notes of both; links that must stay unique are not copied: the
// statement line a line was made for, the receipt and the depreciation an entry came from; a copied
// instant check keeps its number, but its check was never printed. Either runs as one unit of work
// over all the entries; a move is refused while one of them is open in an entry form.

#include <cstdint>
#include <vector>

#include "runtime/values/result.h"

namespace qrv {

enum class TransferAction { Copy, Move };

// True when every entry was copied or moved.
Result transferEntries(TransferAction action, const std::vector<uint16_t>& groups, uint16_t targetBatch);

}  // namespace qrv
