#pragma once
// A format made a copy of another: its own line items go, and the other format's items are copied
// after every item of the file in the same order, with their members and consolidation rows. A
// member that names another copied item names its copy. A line-item member whose item is not copied
// is left out — it would make that item a member of two totals — and so is one naming an item that
// no longer exists. The copies keep their source's cash-flow category.

#include <cstdint>
#include <string>

#include "runtime/values/result.h"

namespace qrv {

// One unit of work: "" or the failure (nothing then changed).
Result duplicateFormat(uint16_t source, uint16_t target);

}  // namespace qrv
