#pragma once
// The posted lines of one account, read in account order through a buffer of their own, and the
// cut-off a reconciliation sets on them.

#include <cstdint>
#include <functional>
#include <string_view>

#include "data/glrec.h"
#include "data/gltrans.h"

namespace qrv {

// Calls `each` with every posted line (GLTRANS) of the account; false from `each` stops.
void forEachAccountLine(std::string_view account, const std::function<bool(const GLTRANSRecord&)>& each);

// A line lies after the cut-off when the reconciliation sets a cut-off date and the line is dated
// later, or sets a cut-off period and the line's period is later.
bool afterCutoff(const GLTRANSRecord& line, const GLRECRecord& reconciliation);

}  // namespace qrv
