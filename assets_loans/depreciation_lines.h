#pragma once
// An asset's monthly depreciation lines in GLDEPR, written from its schedule
// (depreciation_schedule.h) inside the caller's unit of work.

#include "runtime/values/date.h"
#include "runtime/values/result.h"
#include "suite/records/equipment.h"

namespace qrv {

// Writes one line a month over the asset's life. The lines of months before `bookedBefore` are
// written as posted, carrying the amount of the asset's method: the books already hold them in the
// accumulated depreciation, so the depreciation batch does not offer them again.
Result writeDepreciationLines(const EQHEADERRecord& asset, Date bookedBefore = {});

}  // namespace qrv
