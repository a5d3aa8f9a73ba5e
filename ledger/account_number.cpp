/*
 * Cuts account numbers into segments by the lengths of a layout and puts departments into them.
 * departmentSegmentRange decides where the department lies, and departmentOf and withDepartment
 * both ask it, so reading and replacing agree on the position. No state is kept here: a caller
 * gets a layout first, from a record it holds or from the stored set-up, and passes it in.
 */
#include "ledger/account_number.h"

#include "runtime/values/digits.h"
#include "runtime/values/field_types.h"
#include "runtime/values/text.h"

namespace qrv {

std::string editAccountNumber(std::string_view typed) { return clip(cutToChars(typed, kAccountNumberWidth)); }

AccountNumberLayout accountNumberLayout(const SYSTEMSRecord& setup) {
    return {setup.SegmentLength1, setup.SegmentLength2, setup.SegmentLength3, setup.DepartmentSegment};
}

std::optional<AccountNumberLayout> storedAccountNumberLayout() {
    const std::optional<SYSTEMSRecord> setup = readSetupRecord();
    if (!setup) return std::nullopt;
    return accountNumberLayout(*setup);
}

bool isValidAccountNumber(std::string_view number, const AccountNumberLayout& layout) {
    std::string_view clipped = clipView(number);
    return isAllDigits(clipped) && clipped.size() <= kAccountNumberWidth &&
           clipped.size() == static_cast<size_t>(layout.totalLength());
}

AccountSegments splitAccountNumber(std::string_view number, const AccountNumberLayout& layout) {
    // Positions count from 1: lengths 4, 3 and 2 give the starts 1, 5 and 8, so 400012301 splits
    // into 4000, 123 and 01.
    long start1 = 1, start2 = start1 + layout.segment1Length, start3 = start2 + layout.segment2Length;
    return {sub(number, start1, layout.segment1Length), sub(number, start2, layout.segment2Length),
            sub(number, start3, layout.segment3Length)};
}

std::optional<SegmentRange> departmentSegmentRange(const AccountNumberLayout& layout) {
    size_t first = static_cast<size_t>(layout.segment1Length);
    if (layout.departmentSegment == 2) return SegmentRange{first + 1, static_cast<size_t>(layout.segment2Length)};
    if (layout.departmentSegment == 3)
        return SegmentRange{first + static_cast<size_t>(layout.segment2Length) + 1,
                            static_cast<size_t>(layout.segment3Length)};
    return std::nullopt;
}

std::string departmentOf(std::string_view number, const AccountNumberLayout& layout) {
    auto range = departmentSegmentRange(layout);
    if (!range) return "";
    return sub(number, static_cast<long>(range->start), static_cast<long>(range->length));
}

std::string withDepartment(std::string_view number, std::string_view department, const AccountNumberLayout& layout) {
    auto range = departmentSegmentRange(layout);
    if (!range) return std::string(number);
    // A short number is filled up so that the department lands in its own columns: with segment 1
    // four long and the department in segment 2, the number 40 and department 456 give 40, two
    // blanks and 456.
    std::string before = padTo(number, range->start - 1);
    std::string after =
        sub(number, static_cast<long>(range->start + range->length), static_cast<long>(kAccountNumberWidth));
    return clip(cutToChars(before + padTo(department, range->length) + after, kAccountNumberWidth));
}

int accountPartLength(const AccountNumberLayout& layout, bool useDepartments) {
    if (!useDepartments) return layout.totalLength();
    // For lengths 4, 3 and 2 this is 4 with the department in segment 2 and 7 with it in segment
    // 3; without departments the result above is 9.
    return layout.departmentSegment == 2 ? layout.segment1Length : layout.segment1Length + layout.segment2Length;
}

}  // namespace qrv
