/*
 * Checks decimal numbers from text to text, and the fixed-size Dec fields that store them. Decimal
 * keeps the decimals it is given and computes exactly; rounding happens only where a scale is
 * asked for, as in rounded, divide or a store into a field. What does not fit throws
 * DecimalOverflow.
 */
#include <gtest/gtest.h>

#include "runtime/values/decimal.h"
#include "runtime/records/record.h"

using qrv::Dec;
using qrv::Decimal;

TEST(Decimal, ParsesAndPrints) {
    // Parentheses and a trailing minus both mean negative, and a text that is no number reads as
    // zero.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"0", "0"},   {"12.50", "12.50"}, {"-1,234.5", "-1234.5"}, {" 7 ", "7"},  {"(5.00)", "-5.00"},
        {"3-", "-3"}, {".25", "0.25"},    {"$10.10", "10.10"},     {"A100", "0"}, {"", "0"},
    };
    for (auto& c : cases) EXPECT_EQ(Decimal::fromString(c.in).toString(), c.out) << c.in;
}

TEST(Decimal, RoundsHalfAwayFromZero) {
    struct Case {
        const char* in;
        int scale;
        const char* out;
    } cases[] = {
        {"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"}, {"0.5", 0, "1"},
        {"-0.5", 0, "-1"},    {"1.25", 1, "1.3"},     {"7", 2, "7.00"},
    };
    for (auto& c : cases) EXPECT_EQ(Decimal::fromString(c.in).rounded(c.scale).toString(), c.out) << c.in;
}

TEST(Decimal, ArithmeticIsExact) {
    Decimal sum;
    for (int i = 0; i < 10; ++i) sum += Decimal::fromString("0.10");
    // Equality goes by value, not by the number of decimals written.
    EXPECT_EQ(sum, Decimal(1));
    EXPECT_EQ((Decimal::fromString("1.5") * Decimal::fromString("2.25")).toString(), "3.375");
    EXPECT_EQ(Decimal::divide(Decimal(100), Decimal(3), 2).toString(), "33.33");
    EXPECT_EQ(Decimal::divide(Decimal(2), Decimal(3), 2).toString(), "0.67");
    // Dividing by zero gives zero at the scale asked for and does not throw.
    EXPECT_EQ(Decimal::divide(Decimal(1), Decimal(0), 2).toString(), "0.00");
    EXPECT_LT(Decimal::fromString("-0.01"), Decimal(0));
}

TEST(Decimal, FieldRoundsOnStoreAndRefusesOverflow) {
    Dec<15, 2> amount;
    amount = Decimal::fromString("10.005");
    EXPECT_EQ(amount.toString(), "10.01");
    Dec<5, 2> percent;
    percent = Decimal::fromString("999.994");
    EXPECT_EQ(percent.toString(), "999.99");
    // Rounding comes before the size check: 999.995 becomes 1000.00, six digits for a field of
    // five.
    EXPECT_THROW(percent = Decimal::fromString("999.995"), qrv::DecimalOverflow);
    EXPECT_THROW(percent = Decimal(1000), qrv::DecimalOverflow);
    EXPECT_EQ(percent.toString(), "999.99");  // a refused store leaves the field as it was
}

TEST(Decimal, MantissaOverflowThrows) {
    Decimal big = Decimal::fromString("99999999999999999999999999999999999");
    // The number itself parses; its square needs twice as many digits, and that is what overflows.
    EXPECT_THROW(big * big, qrv::DecimalOverflow);
}
