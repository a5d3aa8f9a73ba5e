#pragma once
// The department in an account number: with departmental statements the set-up names the segment
// (2 or 3) that holds it; the account number "10" "005" "1" with the department in segment 2 belongs
// to department 005. Positions count characters from 1.

#include <optional>
#include <string>
#include <string_view>

#include "ledger/department_segment.h"

namespace qrv {

inline constexpr const char* kConsolidatedDescription = "Consolidated Statement";

// The segment of the stored set-up that holds the department.
std::optional<DepartmentSegment> departmentSegment();

// The account's department: its characters in the segment.
std::string departmentOf(std::string_view account, const DepartmentSegment& segment);
// The account number with another department in the segment, the other segments unchanged.
std::string withDepartment(std::string_view account, const DepartmentSegment& segment, std::string_view department);

// A department id as typed, made what the department form keeps: "CON" in any letter case is "CON";
// an id of digits no longer than the segment is filled with leading zeros to its length. None (the
// id is cleared) for a blank id, one longer than the segment, or one with another character.
std::optional<std::string> keptDepartmentId(std::string_view typed, size_t segmentLength);

}  // namespace qrv
