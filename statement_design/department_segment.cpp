/*
 * Reads and replaces the department part of an account number by character position, and
 * normalises typed department ids. The segment comes from the stored set-up and is passed to the
 * functions that cut the number.
 */
#include "statement_design/department_segment.h"

#include <algorithm>

#include "runtime/text.h"
#include "statement_design/line_items.h"

namespace qrv {

std::optional<DepartmentSegment> departmentSegment() {
    const std::optional<SYSTEMSRecord> setup = readSetupRecord();
    // No set-up record gives the same empty result as a set-up without a department segment.
    return setup ? departmentSegment(*setup) : std::nullopt;
}

std::string departmentOf(std::string_view account, const DepartmentSegment& segment) {
    return sub(account, segment.start, segment.length);
}

std::string withDepartment(std::string_view account, const DepartmentSegment& segment, std::string_view department) {
    const std::string number(account);
    const std::string before = sub(number, 1, segment.start - 1);
    // The length of the whole number is an upper limit for what can follow the segment.
    const std::string after = sub(number, segment.start + segment.length, static_cast<long>(charCount(number)));
    // With start 3 and length 3, "100051" and department "200" give "10" + "200" + "1". Padding
    // keeps the department at its position when the number is shorter.
    return clip(padTo(before, static_cast<size_t>(segment.start - 1)) + padTo(department, static_cast<size_t>(segment.length)) +
                after);
}

std::optional<std::string> keptDepartmentId(std::string_view typed, size_t segmentLength) {
    const std::string id = clip(leftJustify(typed));
    if (sameTextNoCase(id, kConsolidatedDepartment)) return std::string(kConsolidatedDepartment);
    if (id.empty() || id.size() > segmentLength) return std::nullopt;
    if (!std::all_of(id.begin(), id.end(), [](char c) { return c == ' ' || (c >= '0' && c <= '9'); })) return std::nullopt;
    return std::string(segmentLength - id.size(), '0') + id;
}

}  // namespace qrv
