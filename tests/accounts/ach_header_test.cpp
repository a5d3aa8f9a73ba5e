/*
 * Checks how buildAchHeaderLines turns a set of company and bank details, a date and a time into
 * the two fixed-width header lines of an ACH file. One test compares both lines in full; the
 * others start from the same example source, change a few fields and compare only the columns
 * those fields feed. Date and time are passed in so that results do not depend on the day of the
 * run, except in one test that leaves them out and sets the clock instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "accounts/ach_header.h"
#include "runtime/values/clock.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"

using namespace qrv;

namespace {

// The baseline source. Several values deliberately do not fit their columns as they stand: the
// setup company name is longer than its 16 columns, and the setup company number contains a dash.
// allCaps is left at its default.
AchHeaderSource example() {
    AchHeaderSource s;
    s.routingNumber = "011000015";
    s.companyIdFromBank = "1234567890";
    s.bankName = "First Bank";
    s.companyName = "Acme Builders Inc";
    s.freeName1 = "Free One";
    s.freeName2 = "Free Two";
    s.nameOrder = kAchBankThenCompany;
    s.referenceCode = "Quorvel";
    s.icd = 1;
    s.setupCompanyName = "Acme Builders Incorporated";
    s.setupCompanyNumber = "12-3456789";
    return s;
}

const Date k5Mar2024 = makeDate(3, 5, 2024);
// The 33 seconds must not show up, as the header holds hours and minutes only.
const Time k1407 = makeTime(14, 7, 33);

// Cuts out columns counted from 1 with both ends included, as record layouts number them: 4 to 13
// gives 13 - 4 + 1 = 10 characters.
std::string positions(const std::string& line, size_t first, size_t last) {
    return sub(line, long(first), long(last - first + 1));
}

}  // namespace

// The pieces of each expected line add up to 94 columns. The nine-digit routing number is
// right-aligned in ten columns, hence its leading blank.
TEST(AchHeader, WorkedExample) {
    AchHeaderLines lines = buildAchHeaderLines(example(), k5Mar2024, k1407);
    EXPECT_EQ(lines.fileHeader,
              "101"  // record type and priority
              " 011000015"  // 4-13 immediate destination
              "1234567890"  // 14-23 immediate origin
              "240305"  // 24-29 creation date
              "1407"  // 30-33 creation time
              "A094101"  // 34-40
              "First Bank             "  // 41-63 destination name
              "Acme Builders Inc      "  // 64-86 origin name
              "Quorvel ");  // 87-94 reference code
    // The ten-digit company id appears whole in the file header, but here only its first eight
    // digits fit in columns 80-87.
    EXPECT_EQ(lines.batchHeader,
              "5200"  // record type and service class
              "Acme Builders In"  // 5-20 company name
              "                    "  // 21-40 discretionary data
              "1"  // 41 ICD
              "123456789"  // 42-50 company number
              "PPDPayroll   "  // 51-63
              "030424"  // 64-69 descriptive date: yesterday, mmddyy
              "240305"  // 70-75 effective entry date
              "   1"  // 76-79
              "12345678"  // 80-87 originating DFI
              "0000001");  // 88-94 batch number
    EXPECT_EQ(lines.fileHeader.size(), kAchLineWidth);
    EXPECT_EQ(lines.batchHeader.size(), kAchLineWidth);
}

// The order setting decides which two names go into columns 41-63 and 64-86. The value 7 is none
// of the named orders and falls back to bank, then company.
TEST(AchHeader, NameOrders) {
    struct Case {
        int order;
        const char* destination;
        const char* origin;
    };
    const Case cases[] = {
        {kAchBankThenCompany, "First Bank", "Acme Builders Inc"},
        {kAchCompanyThenBank, "Acme Builders Inc", "First Bank"},
        {kAchFreeNames, "Free One", "Free Two"},
        {7, "First Bank", "Acme Builders Inc"},
    };
    for (const Case& c : cases) {
        AchHeaderSource s = example();
        s.nameOrder = c.order;
        std::string line = buildAchHeaderLines(s, k5Mar2024, k1407).fileHeader;
        EXPECT_EQ(positions(line, 41, 63), padTo(c.destination, 23)) << c.order;
        EXPECT_EQ(positions(line, 64, 86), padTo(c.origin, 23)) << c.order;
    }
    // Blank free names stay blank across both fields, 23 + 23 = 46 columns; the bank and company
    // names do not step in for them.
    AchHeaderSource blankFree = example();
    blankFree.nameOrder = kAchFreeNames;
    blankFree.freeName1 = blankFree.freeName2 = "";
    EXPECT_EQ(positions(buildAchHeaderLines(blankFree, k5Mar2024, k1407).fileHeader, 41, 86), std::string(46, ' '));
}

// Numbers in the file header are right-aligned and keep their end when too long, while names lose
// leading blanks, are left-aligned and keep their beginning.
TEST(AchHeader, FieldsAreAlignedCutAndFilled) {
    AchHeaderSource s = example();
    s.routingNumber = "12345678901234";  // a longer text keeps its last ten characters
    s.companyIdFromBank = "  987";  // right-aligned in 14-23, left-aligned in 80-87
    s.bankName = "   Bank of a name much longer than the field";
    // Accented letters make sure that columns are counted in characters. If bytes were counted,
    // this name would be cut short and the reference code after it would shift.
    s.companyName = "Société Générale du Bâtiment";
    s.referenceCode = "";
    s.setupCompanyName = "  Acme";
    s.setupCompanyNumber = "12345";
    AchHeaderLines lines = buildAchHeaderLines(s, k5Mar2024, k1407);
    EXPECT_EQ(positions(lines.fileHeader, 4, 13), "5678901234");
    EXPECT_EQ(positions(lines.fileHeader, 14, 23), "       987");
    EXPECT_EQ(positions(lines.fileHeader, 41, 63), "Bank of a name much lon");
    EXPECT_EQ(positions(lines.fileHeader, 64, 86), "Société Générale du Bât");
    EXPECT_EQ(positions(lines.fileHeader, 87, 94), "        ");
    EXPECT_EQ(positions(lines.batchHeader, 5, 20), "Acme            ");
    EXPECT_EQ(positions(lines.batchHeader, 42, 50), "    12345");
    EXPECT_EQ(positions(lines.batchHeader, 80, 87), "987     ");
    // Uses charCount and not size(), because an accented letter takes more than one byte in UTF-8.
    EXPECT_EQ(charCount(lines.fileHeader), kAchLineWidth);
    EXPECT_EQ(charCount(lines.batchHeader), kAchLineWidth);
}

// Everything but digits is dropped before the nine-column width is applied, so the dash in
// 12-3456789 costs no digit. Fewer digits are right-aligned, as 98-765 becomes four blanks and
// 98765, and a field without digits gives nine blanks.
TEST(AchHeader, CompanyNumberIsTheDigitsOfTheSetupField) {
    struct Case {
        const char* field;
        const char* number;
    };
    const Case cases[] = {
        {"12-3456789", "123456789"},
        {"123456789", "123456789"},
        {"12345678901", "345678901"},  // eleven digits: the last nine
        {"98-765", "    98765"},
        {"TAX ID", "         "},
        {"", "         "},
    };
    for (const Case& c : cases) {
        AchHeaderSource s = example();
        s.setupCompanyNumber = c.field;
        EXPECT_EQ(positions(buildAchHeaderLines(s, k5Mar2024, k1407).batchHeader, 42, 50), c.number) << c.field;
    }
}

TEST(AchHeader, IdentificationCodeDesignator) {
    for (int icd : {1, 5, 9, 0, 10, -3}) {
        AchHeaderSource s = example();
        s.icd = icd;
        // The designator has a single column, so only 1 to 9 pass through; 0, 10 and -3 all become
        // 2.
        std::string expected = icd >= 1 && icd <= 9 ? std::to_string(icd) : "2";
        EXPECT_EQ(positions(buildAchHeaderLines(s, k5Mar2024, k1407).batchHeader, 41, 41), expected) << icd;
    }
}

TEST(AchHeader, DatesAndTime) {
    struct Case {
        Date today;
        Time now;
        const char* created;  // 101 line 24-33
        const char* descriptive;  // 5200 line 64-69
        const char* effective;  // 5200 line 70-75
    };
    // The descriptive date is the day before, written mmddyy, while the other two are today as
    // yymmdd. The cases cross a month end in a leap year (1 March 2024 gives 022924), cross a year
    // end (1 January 2025 gives 123124) and need leading zeros in day, month and hour.
    const Case cases[] = {
        {makeDate(3, 1, 2024), makeTime(0, 0), "2403010000", "022924", "240301"},
        {makeDate(1, 1, 2025), makeTime(23, 59, 59), "2501012359", "123124", "250101"},
        {makeDate(7, 9, 2030), makeTime(9, 5), "3007090905", "070830", "300709"},
    };
    for (const Case& c : cases) {
        AchHeaderLines lines = buildAchHeaderLines(example(), c.today, c.now);
        EXPECT_EQ(positions(lines.fileHeader, 24, 33), c.created);
        EXPECT_EQ(positions(lines.batchHeader, 64, 69), c.descriptive);
        EXPECT_EQ(positions(lines.batchHeader, 70, 75), c.effective);
    }
}

TEST(AchHeader, TakesTheClock) {
    // Fixes the current date and time while it is in scope, so the call without them must give the
    // same columns as the worked example.
    ScopedClock clock(k5Mar2024, k1407);
    AchHeaderLines lines = buildAchHeaderLines(example());
    EXPECT_EQ(positions(lines.fileHeader, 24, 33), "2403051407");
    EXPECT_EQ(positions(lines.batchHeader, 64, 75), "030424240305");
}

// Capitals apply to the fixed text Payroll as well as to the names and the reference code taken
// from the source.
TEST(AchHeader, AllCaps) {
    AchHeaderSource s = example();
    s.allCaps = true;
    AchHeaderLines lines = buildAchHeaderLines(s, k5Mar2024, k1407);
    EXPECT_EQ(positions(lines.fileHeader, 41, 63), "FIRST BANK             ");
    EXPECT_EQ(positions(lines.fileHeader, 87, 94), "QUORVEL ");
    EXPECT_EQ(positions(lines.batchHeader, 5, 20), "ACME BUILDERS IN");
    EXPECT_EQ(positions(lines.batchHeader, 51, 63), "PPDPAYROLL   ");
}
