#pragma once
// What the entry forms' line lists show of a line beyond its fields.

#include <string>

#include "data/gltrans.h"

namespace qrv {

// "None", "Job J100 - 100M", "Equip. EQ1 - FUEL"; the account's description in the suite's
// variant without job cost (GENERIC).
std::string subsidiaryDescription(const GLTRANSBRecord& line);

}  // namespace qrv
