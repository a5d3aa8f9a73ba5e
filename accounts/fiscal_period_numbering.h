#pragma once
// The number a new fiscal period is added under: the next after the calendar's highest, read inside
// the caller's unit of work. Period numbers are 16-bit; when none is left, the file's automatic
// numbering says so in its own words, followed by the step " Autoincrementing GLFiscal".

#include "runtime/values/result.h"

namespace qrv {

class FileManager;

// Puts `number` into the period buffer of `periods` (its GLFISCAL file manager), or answers the
// failure of numbering the period when `number` is past the highest a period can have.
Result numberNewPeriod(FileManager& periods, int number);

}  // namespace qrv
