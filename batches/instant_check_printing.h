#pragma once
// The check printer's procedures as the instant check form calls them: PRINTAPCHECKS prints one
// copy of the check whose entry number stands as text in REPORTFILTER (GL instant-check mode,
// DECIMALVARIABLE 2), reading the entry and its lines from the file; PRINTALIGNMENTAPCHECK prints
// an alignment check. Both leave GLOBALRESPONSE 1 when the check was printed or saved as a PDF,
// 2 when the user cancelled.

#include <cstdint>
#include <optional>

#include "suite/services/check_printer.h"

namespace qrv {

void PrintAPChecks();
void PrintAlignmentAPCheck();

// The check of an instant check entry as the printer lays it out; nothing for an entry that is gone.
std::optional<CheckToPrint> instantCheckToPrint(uint16_t groupId);

}  // namespace qrv
