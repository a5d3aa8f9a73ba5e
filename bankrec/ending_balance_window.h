#pragma once
// Asking for a statement's ending balance when the bank's file gives none: the window "Statement
// Ending Balance" names the statement's end date and takes the balance on that day. OK answers it;
// Cancel or the close box answer nothing, and the import stops.

#include <optional>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

std::optional<Decimal> askStatementEndingBalance(Date end);

}  // namespace qrv
