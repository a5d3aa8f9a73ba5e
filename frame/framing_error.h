#pragma once
// The refusal of a step whose unit of work could not begin in its time-out: the standard warning
// "Transaction Framing Error" names the kind of step and the files, with the database's reason
// ("Error: (database is locked (5)) attempting to frame the insert transaction on GLFISCAL, GLBAL.
// Insert transaction cancelled."). The frame installs it as the runtime's unit refusal
// (runtime/records/unit_of_work.h), so every UnitOfWork that cannot begin shows it.

#include <string_view>

#include "runtime/records/file_error.h"

namespace qrv {

// Shows the warning for a unit that could not begin: `why` names the files, `step` the kind of
// change ("Insert", "Change", "Delete", "Save").
void refuseUnframed(const FileError& why, std::string_view step);

}  // namespace qrv
