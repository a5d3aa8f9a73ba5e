/*
 * Finds the department's place by adding up the segments before it.
 */
#include "ledger/department_segment.h"

namespace qrv {

std::optional<DepartmentSegment> departmentSegment(const SYSTEMSRecord& company) {
    if (company.DepartmentSegment == 2) return DepartmentSegment{company.SegmentLength1 + 1, company.SegmentLength2};
    if (company.DepartmentSegment == 3)
        return DepartmentSegment{company.SegmentLength1 + company.SegmentLength2 + 1, company.SegmentLength3};
    return std::nullopt;
}

}  // namespace qrv
