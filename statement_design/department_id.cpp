/*
 * Normalises a typed department id.
 */
#include "statement_design/department_id.h"

#include <algorithm>

#include "runtime/values/text.h"
#include "statement_design/line_items.h"

namespace qrv {

std::optional<std::string> keptDepartmentId(std::string_view typed, size_t segmentLength) {
    const std::string id = clip(leftJustify(typed));
    // Tested before the length, so "CON" is accepted even when the segment is shorter than three
    // characters.
    if (sameTextNoCase(id, kConsolidatedDepartment)) return std::string(kConsolidatedDepartment);
    if (id.empty() || id.size() > segmentLength) return std::nullopt;
    if (!std::all_of(id.begin(), id.end(), [](char c) { return c == ' ' || (c >= '0' && c <= '9'); }))
        return std::nullopt;
    // With a segment of 3, "5" becomes "005"; the length check above keeps the subtraction from
    // wrapping.
    return std::string(segmentLength - id.size(), '0') + id;
}

}  // namespace qrv
