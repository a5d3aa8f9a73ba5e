#pragma once
// The print order of the line items: each holds a sort position (GLG:SortID) that no other item of
// any format holds. A re-ordering is planned in memory (the new position of each item that moves)
// and then written so that no write ever gives one position to two items: an item moves only onto
// a free position, and a ring of items that take each other's positions parks one of them (the item
// being moved) past the file's last item first.
//
//     PositionPlan plan = movedTo(snapshot, item, target);
//     if (writePositions(plan).failed()) ...   // nothing written when it ran inside a unit

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/values/result.h"

namespace qrv {

// The file of line items whose positions are planned: a company's statement formats (GLGROUP) or
// the multi-company formats (GLCGROUP); each numbers its positions on its own.
enum class LineItemFile { Company, MultiCompany };

// An item and where it stands.
struct ItemPosition {
    uint16_t groupId = 0;
    uint16_t position = 0;
    uint16_t format = 0;
};
// The items in sort order, as the file holds them.
std::vector<ItemPosition> itemPositions(LineItemFile file = LineItemFile::Company);

// The items that move: line item -> its new position.
using PositionPlan = std::map<uint16_t, uint16_t>;

// Every item of every format gets 1, 2, 3 ... by format and then by position: each format then
// holds one block of consecutive positions.
PositionPlan renumberedByFormat(const std::vector<ItemPosition>& items);
// Every item at `from` or after moves one position on (room for a new item at `from`).
PositionPlan roomMadeAt(const std::vector<ItemPosition>& items, uint16_t from);
// The item moves to `target`; every item between its place and the target, of any format, moves one
// position towards the place it left.
PositionPlan movedTo(const std::vector<ItemPosition>& items, uint16_t groupId, uint16_t target);
// Two items exchange their positions.
PositionPlan exchanged(const std::vector<ItemPosition>& items, uint16_t a, uint16_t b);
// The item takes the position of `end`; every item from `end` to the item, of any format, takes the
// position of its neighbour on the side of the place the item left: the positions stay the ones
// held, only their holders move along.
PositionPlan rotated(const std::vector<ItemPosition>& items, uint16_t groupId, uint16_t end);
// The items after `from` take `from`, `from` + 1 ... in their order (the gap a deleted item left closes).
PositionPlan closedUpFrom(const std::vector<ItemPosition>& items, uint16_t from);
// New items (each with the item it copies) land directly after their source items; everything else
// keeps its order, moving on by the copies placed before it.
PositionPlan placedAfterSources(const std::vector<ItemPosition>& items,
                                const std::vector<std::pair<uint16_t, uint16_t>>& copyAndSource);

// The kind of write a re-ordering makes: an item parked on a free position so that a ring of items
// can take each other's places, an item moved straight to its new position, or a parked item moved
// to its new position (FetchParked: the parked item could not be read again for that move).
enum class PositionWrite { Park, Shift, FromPark, FetchParked };

// Writes the plan as one unit of work (part of the caller's when one is open): nothing on a failure,
// and `failedAt` (when given) holds the position that was being written (0: none), `failedWrite` the
// kind of the write that failed. `moving` (0: none) is the item the plan moves: where the items take
// each other's positions it is the one parked, the items it passes shift and it is placed last.
Result writePositions(const PositionPlan& plan, uint16_t* failedAt = nullptr, LineItemFile file = LineItemFile::Company,
                      PositionWrite* failedWrite = nullptr, uint16_t moving = 0);

}  // namespace qrv
