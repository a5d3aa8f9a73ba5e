#pragma once
// The line item each expense line of a projection posts to: the format's line item that holds the
// line's account (0 when the format has none), set again when the projection's format changes.

#include <cstdint>

#include "ledger/statement_format.h"
#include "runtime/values/result.h"

namespace qrv {

Result RemapExpenseLineItems(uint32_t projection, const StatementFormat& format);

}  // namespace qrv
