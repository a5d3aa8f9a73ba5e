#pragma once
// What the line-item designers do around the line-item form: place a new item right after the
// highlighted one, delete an item (and, in the plain designer, close the gap it leaves) as one unit of
// work, report a failed re-ordering, take over format 1's items for the first format added, and refuse
// to close a nameless format that has items.

#include <functional>
#include <optional>
#include <string_view>

#include "data/glstmt.h"
#include "statement_design/sort_positions.h"

namespace qrv {

class Window;

// "Record swap error: ..." with the position and the step; the line-item file and its prefix as the
// message names them (the multi-company designer's are "GLCGroup" and "GLCG").
void reportSwapError(const Result& failure, uint16_t position, std::string_view section,
                     std::string_view file = "GLGroup", std::string_view prefix = "GLG");

// The "Section = " of a failed re-ordering write: "Put Swap Out", "Shift Stage", "Prepare for Final
// Move" or "Final Move".
std::string_view swapSection(PositionWrite write);

// The item the form just added, at the end of the file, takes the place of the first item after
// `after` in the order of the whole file, and every item from there on moves along one place
// (nothing without `after`).
void placeAfter(uint16_t added, const std::optional<GLGROUPRecord>& after);

// The item's members and consolidation rows go row by row (a row that cannot go is told, the rest
// still go), then the form (run with the delete request by `runForm`) deletes the item and, with
// `closeGap`, the items after it, of every format, close the gap, in one unit of work; an item the
// form cannot delete stays without its members. True when the item went.
bool deleteItem(const GLGROUPRecord& item, const std::function<int(int request)>& runForm, bool closeGap);

// With several formats, the first format added takes over the items of format 1 when it has none.
void adoptItemsForFirstFormat();

// Several formats, no name, and items: the designer may not close (the message, the cursor to the name).
bool refusedNameless(Window& w, bool hasItems);

}  // namespace qrv
