#pragma once
// Where the department lies in a company's account numbers: the set-up names the segment (2 or 3)
// that holds it; with segments of 2, 3 and 1 characters and the department in segment 2, account
// "101001" belongs to department "100".

#include <optional>

#include "data/systems.h"

namespace qrv {

struct DepartmentSegment {
    int start = 0;    // 1-based
    int length = 0;
};

// None when the set-up names neither segment 2 nor 3.
std::optional<DepartmentSegment> departmentSegment(const SYSTEMSRecord& company);

}  // namespace qrv
