// A picture read once shows every value exactly as formatPicture shows it, byte for byte: every
// value of a table through every picture of a table, numbers of every sign, size and rounding,
// dates in and out of range, and texts that are no picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/values/date.h"
#include "runtime/values/picture.h"

namespace qrvtest {
namespace {

using qrv::Decimal;
using qrv::Value;

// The values put through every picture. Pairs such as 0.004 and 0.005 lie on either side of the
// half at two decimals, and 999.995 rounds up to 1000.00, gaining both a digit and a place for a
// separator.
std::vector<Value> numbers() {
    std::vector<Value> v;
    for (const char* text : {"0",
                             "0.00",
                             "-0.00",
                             "0.004",
                             "0.005",
                             "-0.004",
                             "-0.005",
                             "0.05",
                             "-0.05",
                             "1",
                             "-1",
                             "0.1",
                             "12.345",
                             "-12.345",
                             "999.995",
                             "-999.995",
                             "999.994",
                             "1234.5",
                             "-1234.5",
                             "12345.678",
                             "-1234567.891",
                             "100000",
                             "999999.999",
                             "1000000",
                             "-1000000",
                             "123456789.01",
                             "999999999999.99",
                             "-999999999999.99",
                             "9999999999999999.99",
                             "-9999999999999999.995",
                             "12345678901234567890.12",
                             "1.23456789",
                             "-0.000001"})
        v.emplace_back(Decimal::fromString(text));
    // The largest mantissas: past 64 bits, and so large that rounding up overflows.
    v.emplace_back(Decimal::fromParts(qrv::powerOfTen(30) + 7, 2));
    // 36 nines with two decimals, negative, so the sign is needed on top of a very long figure.
    v.emplace_back(Decimal::fromParts(-(qrv::powerOfTen(36) - 1), 2));
    v.emplace_back(Decimal::fromParts(qrv::powerOfTen(38) - 1, 3));
    // 38 nines and no decimals: showing two decimals would take 40 digits.
    v.emplace_back(Decimal::fromParts(-(qrv::powerOfTen(38) - 1), 0));
    // The smallest long long is written as a subtraction because 9223372036854775808 does not fit
    // the type before the minus is applied.
    for (long long n : {0LL, 7LL, -7LL, 42LL, 1000LL, -123456LL, 9223372036854775807LL, -9223372036854775807LL - 1})
        v.emplace_back(n);
    // 0.125 is exact in binary and lies on the half at two decimals, while -1234.5678 has no exact
    // binary form.
    for (double d : {0.0, 2.5, -2.5, 0.125, 1e15, -1234.5678}) v.emplace_back(d);
    // Texts reach the formatter as strings: an empty one, numbers with and without a separator,
    // and one that is no number.
    for (const char* s : {"", "12.5", "-3", "abc", "1,234.56"}) v.emplace_back(std::string(s));
    // A value that holds nothing.
    v.emplace_back(std::monostate{});
    return v;
}

// Day numbers at the edges of the calendar: negative, zero for no date, the first days, the last
// day and the one after it. The same numbers go through the time pictures as well.
std::vector<Value> days() {
    std::vector<Value> v;
    for (long long day : {-5LL, 0LL, 1LL, 2LL, 9LL, 36160LL, 80000LL, 81234LL, 2994625LL,
                          static_cast<long long>(qrv::kLastDay), qrv::kLastDay + 1LL})
        v.emplace_back(day);
    // A day number held as text must be shown as formatPicture shows it too.
    v.emplace_back(std::string("81234"));
    v.emplace_back(std::monostate{});
    return v;
}

// Besides plain widths the table has spellings that test the reading of a picture: upper case, no
// leading @, blanks before or after, no decimals after the point, and a suffix with a character of
// several bytes.
const std::vector<std::string> kNumberPictures = {
    "@n-18_.2b", "@N13_B",  "@n-15.2",   "@n15",       "@n_7",      "@n-21.2",    "@n-21.2b", "@n$-12.2",
    "@n-$12.2",  "@n$12.2", "@n(12.2)",  "@n$(14.2)b", "@n(14.2)",  "@n012",      "@n04.1",   "@n-08.2",
    "@n_5.2",    "@n5",     "@n3",       "@n1",        "@n-7.1~%~", "@n12.2~ €~", "n-15.2",   "N-15.2b",
    "@n6.2",     "@n7.2",   "@n0",       "@n-10.",     "@n-12.4",   "@n-40.18",   "@n-20.0",  "@n-9_.2",
    "@n$-6",     "@n(5)",   "@n-15.2  ", " @n-15.2",   "@n-4.2b"};
// Date, time and string pictures, mixed with an empty one and plain text, so that the reading of a
// picture that is not a number is compared as well.
const std::vector<std::string> kOtherPictures = {"@d1",  "@d01", "@d1b", "@d2",  "@d02b", "@d3",  "@d5",
                                                 "@d10", "@d17", "@d18", "@t1",  "@t3",   "@s10", "@s0",
                                                 "",     "text", "@n",   "@d19", "@x5"};

// Compares the two ways of formatting for each pair of value and picture; formatPicture is the
// reference, so this shows that they agree, not that either is right. The spot checks at the end
// give literal results for that.
void expectSameAsFormatPicture(const std::vector<Value>& values, const std::vector<std::string>& pictures) {
    for (const std::string& picture : pictures) {
        // One format object serves all the values of a picture, so anything left over from one
        // value would show up in the next.
        const qrv::PictureFormat format(picture);
        EXPECT_EQ(format.picture(), picture);
        for (const Value& v : values) {
            const std::string general = qrv::formatPicture(v, picture);
            EXPECT_EQ(format.format(v), general) << "picture \"" << picture << "\", value " << qrv::valueToString(v);
            // The temporary copy goes in as an rvalue, which may take another path than the const
            // value above; v itself stays whole for the next comparison.
            EXPECT_EQ(format.format(Value(v)), general) << "picture \"" << picture << "\", value moved in";
        }
    }
}

TEST(PictureFormat, ShowsEveryNumberAsFormatPictureDoes) { expectSameAsFormatPicture(numbers(), kNumberPictures); }

TEST(PictureFormat, ShowsDatesTimesStringsAndNoPictureAsFormatPictureDoes) {
    std::vector<Value> values = days();
    // The numbers go through these pictures too, so a date or time picture also meets fractions,
    // huge values and texts.
    for (const Value& n : numbers()) values.push_back(n);
    expectSameAsFormatPicture(values, kOtherPictures);
}

// Spot checks that the shared answers are the ones a user reads.
TEST(PictureFormat, WritesTheFiguresAUserReads) {
    // Rounds half away from zero to -1234.57, 8 characters, set to the right of 18.
    EXPECT_EQ(qrv::PictureFormat("@n-18_.2b").format(Value(Decimal::fromString("-1234.565"))), "          -1234.57");
    // 0.004 rounds to zero at two decimals, and this picture shows zero as blanks over its full
    // width.
    EXPECT_EQ(qrv::PictureFormat("@n-18_.2b").format(Value(Decimal::fromString("0.004"))), std::string(18, ' '));
    // The parentheses count towards the width: "(1,234.50)" is 10 characters, after 2 blanks.
    EXPECT_EQ(qrv::PictureFormat("@n(12.2)").format(Value(Decimal::fromString("-1234.5"))), "  (1,234.50)");
    // Even without its separator the figure takes 7 places, so a width of 6 is filled with # and
    // no digits are cut off.
    EXPECT_EQ(qrv::PictureFormat("@n6.2").format(Value(Decimal::fromString("1234.5"))), "######");
    // With the separator it would take 8 places; leaving that out makes it fit the 7.
    EXPECT_EQ(qrv::PictureFormat("@n7.2").format(Value(Decimal::fromString("1234.5"))), "1234.50");
    // Day 0 is no date and gives an empty text here.
    EXPECT_EQ(qrv::PictureFormat("@d1b").format(Value(0LL)), "");
    // Month and day are padded with a blank, and the year has two digits.
    EXPECT_EQ(qrv::PictureFormat("@d1").format(Value(static_cast<long long>(qrv::makeDate(3, 5, 2026).day))),
              " 3/ 5/26");
    EXPECT_EQ(qrv::PictureFormat("@d02").format(Value(static_cast<long long>(qrv::makeDate(3, 5, 2026).day))),
              "03/05/2026");
    // A format made without a picture returns the text unchanged, trailing blanks included.
    EXPECT_EQ(qrv::PictureFormat().format(Value(std::string("as it is  "))), "as it is  ");
}

}  // namespace
}  // namespace qrvtest
