#pragma once
// The refusal of a step whose unit of work could not begin in its time-out: the standard warning
// "Transaction Framing Error" names the kind of step and the files, with the database's reason
// ("Error: (database is locked (5)) attempting to frame the insert transaction on GLFISCAL, GLBAL.
// Insert transaction cancelled.").

#include <string_view>

#include "runtime/transaction.h"

namespace qrv {

// True, after the warning, when the unit was not opened: the step must then write nothing.
// `step` names the kind of change ("Insert", "Change", "Delete", "Save").
[[nodiscard]] bool refusedUnframed(const Transaction& unit, std::string_view step);

}  // namespace qrv
