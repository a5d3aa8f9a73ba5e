#pragma once
// The payee of an instant check: its four lines filled from the employee, vendor (or the vendor's
// remit-to address) or customer chosen in the payee picker, exactly one of the three payee
// identifiers set, and blank lines closed up.

#include "batches/lookup_entities.h"
#include "data/gltrans.h"

namespace qrv {

// False (the check unchanged) when the party is the company, or its record cannot be read.
bool takePayee(GLTRANSGROUPRecord& check, const ChosenParty& party);

// Blank lines between the name and the last address line close up: the lines below move up.
void closePayeeGaps(GLTRANSGROUPRecord& check);

}  // namespace qrv
