/*
 * Checks how account numbers are validated, edited, split and rewritten under a layout of three
 * segment lengths and a department segment number. The early tests cover the whole number: which
 * texts are valid, what the editor keeps and how the digits fall into segments. The later ones use
 * the layout to find the department inside the number, replace it and measure the part before it.
 * The last test builds the layout from a setup record and passes it to the same functions.
 */
#include "ledger/account_number.h"

#include <gtest/gtest.h>

#include <array>

using namespace qrv;

namespace {
// Lengths of 4, 3 and 2 make nine digits; the last 0 names no department segment, so the tests
// that need a department spell out their own layouts.
const AccountNumberLayout k432{4, 3, 2, 0};
const AccountNumberLayout kNone{0, 0, 0, 0};
}  // namespace

TEST(AccountNumber, ValidWhenDigitsFillTheSegments) {
    struct Case {
        const char* number;
        AccountNumberLayout layout;
        bool valid;
    };
    // The digits left after trailing blanks must be exactly as many as the lengths add up to.
    // Twelve is accepted as 6 + 6, while 6 + 6 + 1 = 13 is refused even for a number of thirteen
    // digits.
    const Case cases[] = {
        {"123456789", k432, true},
        {"123456789   ", k432, true},  // trailing blanks of the field do not count
        {"000000000", k432, true},
        {"12345678", k432, false},  // eight digits
        {"1234567890", k432, false},  // ten
        {"1234-5678", k432, false},  // nine characters with a hyphen
        {"1234-567-89", k432, false},
        {"12345678A", k432, false},
        {" 12345678", k432, false},  // a leading blank
        {"", k432, false},
        {"1", kNone, false},  // no segments: every number is refused
        {"123456789", kNone, false},
        {"", kNone, false},  // blank is never an account number
        {"    ", kNone, false},
        {"123456789012", {6, 6, 0, 0}, true},
        {"1234567890123", {6, 6, 1, 0}, false},  // longer than the field can hold
    };
    for (const Case& c : cases) EXPECT_EQ(isValidAccountNumber(c.number, c.layout), c.valid) << '"' << c.number << '"';
}

// Editing is looser than validation: it drops trailing blanks and cuts at twelve characters, but
// keeps hyphens and leading blanks, so an edited number can still be invalid.
TEST(AccountNumber, EditorKeepsTheTypedDigits) {
    EXPECT_EQ(editAccountNumber("123456789"), "123456789");
    EXPECT_EQ(editAccountNumber("123456789   "), "123456789");
    EXPECT_EQ(editAccountNumber("1234567890123"), "123456789012");
    EXPECT_EQ(editAccountNumber("1000-100-00"), "1000-100-00");
    EXPECT_EQ(editAccountNumber("  12"), "  12");
    EXPECT_EQ(editAccountNumber(""), "");
}

TEST(AccountNumber, SplitsIntoSegments) {
    AccountSegments s = splitAccountNumber("400012301", k432);
    EXPECT_EQ(s.segment1, "4000");
    EXPECT_EQ(s.segment2, "123");
    EXPECT_EQ(s.segment3, "01");
    // A short number fills the segments from the left: 40001 gives 4000, then the one digit that
    // remains, then nothing.
    s = splitAccountNumber("40001", k432);
    EXPECT_EQ(s.segment1, "4000");
    EXPECT_EQ(s.segment2, "1");
    EXPECT_EQ(s.segment3, "");
    s = splitAccountNumber("4000123", {7, 0, 0, 0});
    EXPECT_EQ(s.segment1, "4000123");
    EXPECT_EQ(s.segment2, "");
}

TEST(AccountNumber, DepartmentSegment) {
    struct Case {
        AccountNumberLayout layout;
        // The start counts from 1: with lengths 4, 3 and 2, segment 2 starts at 4 + 1 = 5 and
        // segment 3 at 4 + 3 + 1 = 8.
        size_t start, length;
        const char* department;
    };
    const Case cases[] = {
        {{4, 3, 2, 2}, 5, 3, "123"},
        {{4, 3, 2, 3}, 8, 2, "01"},
        {{4, 2, 3, 3}, 7, 3, "301"},
        {{5, 4, 0, 2}, 6, 4, "2301"},
    };
    for (const Case& c : cases) {
        auto range = departmentSegmentRange(c.layout);
        // Must be an ASSERT, because the lines below dereference the range.
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(range->start, c.start);
        EXPECT_EQ(range->length, c.length);
        EXPECT_EQ(departmentOf("400012301", c.layout), c.department);
    }
    // Segment 1 cannot be the department any more than 0 or 4 can. The replacement then hands the
    // number back as it came.
    for (int segment : {0, 1, 4}) {
        AccountNumberLayout layout{4, 3, 2, segment};
        EXPECT_FALSE(departmentSegmentRange(layout).has_value()) << segment;
        EXPECT_EQ(departmentOf("400012301", layout), "") << segment;
        EXPECT_EQ(withDepartment("400012301", "999", layout), "400012301") << segment;
    }
}

TEST(AccountNumber, ReplacesTheDepartmentOnly) {
    EXPECT_EQ(withDepartment("400012301", "456", {4, 3, 2, 2}), "400045601");
    EXPECT_EQ(withDepartment("400012301", "02", {4, 3, 2, 3}), "400012302");
    EXPECT_EQ(withDepartment("400012301", "0299", {4, 3, 2, 3}), "400012302");  // cut to the segment
    // Segment 3 starts at position 8, right behind the seven digits given, so 07 is appended
    // instead of overwriting anything.
    EXPECT_EQ(withDepartment("4000123", "07", {4, 3, 2, 3}), "400012307");  // a number without its department
}

TEST(AccountNumber, TheAccountPartIsTheNumberBeforeTheDepartment) {
    struct Case {
        std::array<uint8_t, 3> lengths;
        bool departments;
        int segment;
        int expected;
    };
    const Case cases[] = {
        {{4, 2, 3}, false, 3, 9},  // no departments: the whole number
        {{4, 2, 3}, true, 3, 6},  // department in segment 3
        {{4, 2, 3}, true, 2, 4},  // department in segment 2: segments 2 and 3 go
        {{4, 0, 0}, true, 0, 4},  // departments on, no segment named: segment 3 (empty) goes
    };
    // The lengths are cast to int for the message, since a uint8_t would be streamed as a
    // character.
    for (const Case& c : cases)
        EXPECT_EQ(accountPartLength({c.lengths[0], c.lengths[1], c.lengths[2], c.segment}, c.departments), c.expected)
            << int(c.lengths[0]) << int(c.lengths[1]) << int(c.lengths[2]) << " " << c.departments << c.segment;
}

TEST(AccountNumber, TheLayoutIsTheSetupsSegmentsAndDepartmentSegment) {
    SYSTEMSRecord setup;
    setup.SegmentLength1 = 4;
    setup.SegmentLength2 = 3;
    setup.SegmentLength3 = 2;
    setup.DepartmentSegment = 2;
    const AccountNumberLayout layout = accountNumberLayout(setup);
    EXPECT_EQ(layout.totalLength(), 9);
    EXPECT_EQ(departmentOf("400012301", layout), "123");
    EXPECT_EQ(accountPartLength(layout, true), 4);
}
