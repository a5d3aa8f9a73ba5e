#pragma once
// Account numbers of the chart of accounts: the one model of their structure. A number is up to 12
// characters of digits without separators, made of three segments whose lengths the company set-up
// holds; one of segments 2 and 3 may be the department (the department part), the characters before
// it the account part. The segments are only lengths: the stored number is the digits run together.
//
//     const AccountNumberLayout layout = accountNumberLayout(*readSetupRecord());
//     departmentOf("400012301", layout);              // "123" with segments 4, 3, 2 and the department in 2
//     withDepartment("400012301", "456", layout);     // "400045601"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/systems.h"

namespace qrv {

inline constexpr size_t kAccountNumberWidth = 12;

// The company set-up's account-number structure (SYSTEMS bytes 1555 to 1557 and 1594).
struct AccountNumberLayout {
    int segment1Length = 0;
    int segment2Length = 0;
    int segment3Length = 0;
    int departmentSegment = 0;  // 2 or 3: the segment that holds the department; any other value: none

    int totalLength() const { return segment1Length + segment2Length + segment3Length; }
};

// The layout the set-up record holds.
AccountNumberLayout accountNumberLayout(const SYSTEMSRecord& setup);
// The stored set-up's layout; none without a set-up record.
std::optional<AccountNumberLayout> storedAccountNumberLayout();

// EDITACCOUNTNUM: the typed account number in the form in which it is stored and shown: its first
// 12 characters without trailing blanks. Nothing else is changed, so a number typed with separators,
// letters or leading blanks stays as typed and fails isValidAccountNumber.
std::string editAccountNumber(std::string_view typed);

// A number is valid when it is as long as the three segments together and holds only digits.
// A blank number is never valid, whatever the segment lengths, nor is one longer than the field.
bool isValidAccountNumber(std::string_view number, const AccountNumberLayout& layout);

inline constexpr std::string_view kAccountNumberFormatMessage =
    "This Account Number does not conform to the account number structure specified in Setup Accounting Options!";
inline constexpr std::string_view kAccountNumberFormatTitle = "Incorrect Account Number Format";

// The three segments of a number, by the lengths of the layout; characters beyond the three segments
// are dropped, missing characters give shorter (or empty) segments.
struct AccountSegments {
    std::string segment1, segment2, segment3;
};
AccountSegments splitAccountNumber(std::string_view number, const AccountNumberLayout& layout);

// Where the department lies in an account number: 1-based start and length. Segment 2 starts after
// segment 1, segment 3 after the first two. None when the layout names no department segment.
struct SegmentRange {
    size_t start = 0;
    size_t length = 0;
};
std::optional<SegmentRange> departmentSegmentRange(const AccountNumberLayout& layout);

// The department part of an account number ("" when the layout has no department segment).
std::string departmentOf(std::string_view number, const AccountNumberLayout& layout);

// The number with its department part replaced by `department`, cut or filled with blanks to the
// segment's length; the other segments stay as they are. Unchanged when there is no department segment.
std::string withDepartment(std::string_view number, std::string_view department, const AccountNumberLayout& layout);

// How many leading characters make an account's account part when the year-end close compares
// accounts: every segment without departments; with departments the segments before the department
// part (the first two when the department segment is neither 2 nor 3).
int accountPartLength(const AccountNumberLayout& layout, bool useDepartments);

}  // namespace qrv
