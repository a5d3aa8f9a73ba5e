/*
 * Checks that formatPicture turns a value into the exact text a picture asks for, and that
 * deformatPicture turns typed text back into a value or refuses it. Most tests walk a table of
 * pictures, inputs and expected results, so a new picture is covered by adding a row. Dates and
 * times travel as plain integers, and only the picture gives them their meaning. The tests run
 * under a fixed clock, because two-digit years are read relative to the current date. The last
 * test joins both directions by typing shown text back in.
 */
#include <gtest/gtest.h>

#include "runtime/values/clock.h"
#include "runtime/values/date.h"
#include "runtime/values/picture.h"

using namespace qrv;

namespace {

Value num(const char* text) { return Decimal::fromString(text); }
// The day number goes in as a bare integer, so nothing in the value itself marks it as a date. The
// same number under a picture that is not valid shows as its digits, as "@d19" does in
// PicturesAreReadLoosely.
Value day(int m, int d, int y) { return static_cast<long long>(makeDate(m, d, y).day); }
// The count starts at 1 for midnight, which leaves 0 free to mean that there is no time. A test
// that wants an empty time passes 0LL directly instead of calling this.
Value clockAt(int h, int m, int s = 0) { return static_cast<long long>(makeTime(h, m, s).t); }

// The expected text includes every padding blank, so the length of shown is itself part of what is
// checked.
struct Case {
    const char* picture;
    Value value;
    const char* shown;
};

// The two-digit years below are read in the window of this clock.
class PictureTest : public ::testing::Test {
protected:
    // With 2026 as the current year, 45 reads as 2045 and 46 as 1946. Under the real date that
    // boundary would move from year to year, and the rows of ReadsTypedDates and the edge dates of
    // ShownTextReadsBack would stop holding.
    ScopedClock clock_{makeDate(6, 15, 2026), makeTime(9, 0)};
};

// Uses EXPECT rather than ASSERT so that one run reports all mismatching rows. A failure is
// located in this helper and not at the table row, so the message has to carry the picture and the
// value.
void expectFormats(const std::vector<Case>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(formatPicture(c.value, c.picture), c.shown)
            << "picture " << c.picture << " value " << valueToString(c.value);
}

}  // namespace

// Every number picture the system uses, with the figures its windows, reports and texts show.
TEST_F(PictureTest, NumberPictures) {
    // The width counts the sign, commas, currency sign, brackets and any text between tildes:
    // -1234.5 in a width of 15 is six blanks and the nine characters of "-1,234.50". An underscore
    // drops the commas, a trailing b blanks a zero, and a leading 0 in the width fills with zeros.
    // In bracket pictures a positive figure keeps a blank where the closing bracket would stand,
    // so that digits line up in a column. Commas are given up before a figure is declared too
    // wide.
    expectFormats({
        // amounts: leading minus, commas, right-aligned in the width
        {"@n-15.2", num("-1234.5"), "      -1,234.50"},
        {"n-15.2", num("0"), "           0.00"},  // export rows: zero shows as 0.00
        {"n-15.2", num("1000000"), "   1,000,000.00"},
        {"@n-15.2b", num("0"), "               "},
        {"n-15.2b", num("250"), "         250.00"},
        {"n$-15.2", num("250"), "        $250.00"},
        {"n$-15.2", num("1234.5"), "      $1,234.50"},
        {"n$-15.2", num("-5"), "         $-5.00"},
        {"@n-15", num("-1234.5"), "         -1,235"},
        {"@n-17.2", num("-1234.5"), "        -1,234.50"},  // brackets off, commas on
        {"n-17.2", num("99999999.99"), "    99,999,999.99"},
        {"@n-17.2b", num("0"), "                 "},
        {"@n-17.2b", num("-0.004"), "                 "},  // rounds to zero: blank, never -0.00
        {"n-17_.2", num("-1234.5"), "         -1234.50"},
        {"n-18.2", num("-0.5"), "             -0.50"},
        {"@n-18.2b", num("12.345"), "             12.35"},  // half away from zero
        {"@n-18.2b", num("-12.345"), "            -12.35"},
        {"@n-18_.2", num("1234567.8"), "        1234567.80"},
        {"n-18_.2b", num("0"), "                  "},
        {"n-18_.2B", num("-42"), "            -42.00"},
        {"n18_.2", num("1500"), "           1500.00"},
        {"n-18_", num("1234.56"), "              1235"},  // whole currency units
        {"n-18_", num("0"), "                 0"},
        {"n-19.2", num("99999999.99"), "      99,999,999.99"},
        {"n-19.2", num("100000000"), "     100,000,000.00"},
        {"n-19.2b", num("-250"), "            -250.00"},
        {"n19.2b", num("250"), "             250.00"},
        {"n19.2b", num("0"), "                   "},
        {"@n-21.2", num("-9999999999999.99"), "-9,999,999,999,999.99"},
        {"@n-21.2b", num("0"), "                     "},
        {"n-21_.2b", num("12345.6"), "             12345.60"},
        {"n-13.2", num("1500.25"), "     1,500.25"},
        {"@n15.2", num("1250.5"), "       1,250.50"},
        {"n15.2", num("-1250.5"), "      -1,250.50"},  // no sign in the picture: the minus is kept
        {"@n10.2", num("33.333"), "     33.33"},
        {"N18.2B", num("3.5"), "              3.50"},
        {"N18.2B", num("0"), "                  "},
        // negatives in brackets
        {"@n(17.2)", num("-1234.5"), "       (1,234.50)"},  // brackets on, commas on
        {"@n(17.2)", num("1234.5"), "        1,234.50 "},
        {"@n(17_.2)", num("-1234.5"), "        (1234.50)"},  // brackets on, commas off
        {"@n(9.2)", num("-12.5"), "  (12.50)"},
        {"@n(9_.2)", num("12.5"), "   12.50 "},
        {"@n(15)", num("-1234.5"), "        (1,235)"},
        {"@n(15_.)", num("-1234.5"), "         (1235)"},
        // percents and ratios
        {"@n-9.2", num("-12.5"), "   -12.50"},
        {"n-9_.2", num("1234.5"), "  1234.50"},
        {"N-7_.2B", num("25"), "  25.00"},
        {"N-7_.2B", num("0"), "       "},
        {"n-7.1~%~", num("25"), "  25.0%"},
        {"n-7.1~%~", num("-12.5"), " -12.5%"},
        {"n-7.1~%~", num("0"), "   0.0%"},
        {"n7.2~%~", num("0.01"), "  0.01%"},  // "two decimals and a trailing % in a field seven wide"
        {"n7.2~%~", num("99.99"), " 99.99%"},
        {"n-8.3~%~", num("12"), " 12.000%"},
        {"n-9.3~%~b", num("7.25"), "   7.250%"},
        {"n-9.3~%~b", num("0"), "         "},
        {"n-10.3~%~b", num("12.5"), "   12.500%"},
        {"n4~%~b", num("30"), " 30%"},
        {"n4~%~b", num("100"), "100%"},
        {"n4~%~b", num("0"), "    "},
        {"n-6.1b", num("1.54"), "   1.5"},
        {"n-6.1b", num("0"), "      "},
        {"n7.3", num("33.333"), " 33.333"},
        // counts, periods, identifiers
        {"@n3", 7LL, "  7"},
        {"@n3", 1000LL, "###"},  // too wide
        {"n3b", 0LL, "   "},
        {"n3b", 30LL, " 30"},
        {"n2b", 6LL, " 6"},
        {"@n4", 12LL, "  12"},
        {"N4", 1000LL, "1000"},  // "1,000" would not fit
        {"n4b", 0LL, "    "},
        {"@n6", 65535LL, "65,535"},
        {"n6b", 12LL, "    12"},
        {"n6b", 0LL, "      "},
        {"@n6_", 123456LL, "123456"},
        {"@n6_B", 0LL, "      "},
        {"@n6_B", 5LL, "     5"},
        {"@n7", 1234567LL, "1234567"},  // grouped it would need 9
        {"n7", 123456LL, "123,456"},
        {"@n13", 1234567LL, "    1,234,567"},
        {"@n13b", 0LL, "             "},
        {"N13_B", 1234567LL, "      1234567"},
        {"n15", 1234LL, "          1,234"},
        {"n-10", 1234567LL, " 1,234,567"},
        {"@n_13", 1234567LL, "      1234567"},
        {"n_13b", 0LL, "             "},
        {"n_4", 13LL, "  13"},
        {"n_4b", 0LL, "    "},
        {"n_4b", 9999LL, "9999"},
        {"@n_5b", 42LL, "   42"},
        {"@n_6", 65535LL, " 65535"},
        {"n_6b", 0LL, "      "},
        {"n_7", 1234567LL, "1234567"},
        {"n_7b", 12LL, "     12"},
        {"@n_8", 123LL, "     123"},
        {"n_9b", 123456789LL, "123456789"},
        // zero-filled numbers of output files
        {"N02", 7LL, "07"},
        {"N03", 7LL, "007"},
        {"N03", 120LL, "120"},
        {"N01", 3LL, "3"},
    });
}

// Each kind of value has to reach the same formatting: native numbers, text, an empty value, and
// the fixed-size field types. Passing them without a cast also checks that they convert implicitly
// to what formatPicture takes.
TEST_F(PictureTest, NumbersFromOtherValueKinds) {
    EXPECT_EQ(formatPicture(1234.5, "n-15.2"), "       1,234.50");
    EXPECT_EQ(formatPicture(Value(std::string("12.5")), "n-9.2"), "    12.50");
    EXPECT_EQ(formatPicture(Value(std::string("A100")), "n-9.2"), "     0.00");  // not a number reads as 0
    // An empty value counts as zero, so the b blanks it, and the result still has the full nine
    // characters.
    EXPECT_EQ(formatPicture(Value(), "n-9.2b"), "         ");
    EXPECT_EQ(formatPicture(Decimal(5), "n4"), "   5");
    EXPECT_EQ(formatPicture(42, "n4"), "  42");
    EXPECT_EQ(formatPicture(uint16_t(7), "n_4b"), "   7");
    Dec<15, 2> amount = Decimal::fromString("-1234.5");
    EXPECT_EQ(formatPicture(amount, "n-15.2"), "      -1,234.50");
    Str<10> text = "Rent";
    EXPECT_EQ(formatPicture(text, "@s6"), "Rent  ");
    EXPECT_EQ(formatPicture(Date(makeDate(3, 5, 2006)), "@d01"), "03/05/06");
    EXPECT_EQ(formatPicture(Time(makeTime(17, 30)), "@t3"), " 5:30PM");
    // A figure too large for the decimals asked shows as a row of "#", never an error.
    Decimal huge = Decimal::fromString("12345678901234567890123456789");
    // The figure has 29 digits before the point and the picture asks for 18 after it, 47 in all.
    // The row of "#" is as long as the picture is wide, here 20.
    EXPECT_EQ(formatPicture(huge, "n-20.18"), "####################");
    Value v;
    // Reading the same figure reports failure through the return value, the counterpart of the "#"
    // row when showing it.
    EXPECT_FALSE(deformatPicture("12345678901234567890123456789", "n-20.18", v));
}

// Every date and time picture the system uses.
TEST_F(PictureTest, DateAndTimePictures) {
    // An empty date or time gives an empty string, with or without the b, and not a row of blanks
    // as a zero number does. A 0 before the format number fills with zeros where the plain form
    // pads with blanks: "@d1" gives " 3/ 5/06" and "@d01" gives "03/05/06". Format 17 pads with
    // neither.
    expectFormats({
        {"@d1", day(3, 5, 2006), " 3/ 5/06"},
        {"@D1", day(10, 31, 2024), "10/31/24"},
        {"d1", day(12, 29, 1800), "12/29/00"},  // day number 1, a new loan's payment date
        {"@d1", 0LL, ""},
        {"@d1b", day(3, 5, 2006), " 3/ 5/06"},
        {"@d1b", 0LL, ""},
        {"D1B", day(11, 7, 2026), "11/ 7/26"},
        {"@d01", day(3, 5, 2006), "03/05/06"},  // "mm/dd/yy"
        {"D01", day(12, 31, 2025), "12/31/25"},
        {"@d2", day(3, 5, 2006), " 3/ 5/2006"},  // the batch export's date
        {"@d2", day(10, 31, 2024), "10/31/2024"},
        {"d2b", 0LL, ""},
        {"@d3", day(3, 5, 2006), "MAR 5,2006"},
        {"@d3", day(10, 31, 2024), "OCT 31,2024"},
        {"@d4", day(10, 1, 2024), "October 1, 2024"},
        {"@d4", day(3, 15, 2006), "March 15, 2006"},
        {"@d14", day(3, 5, 2006), " 3/2006"},  // month/year
        {"@d014", day(3, 5, 2006), "03/2006"},
        {"@d17", day(3, 5, 2006), "3/5/2006"},
        {"@d17", day(12, 29, 1800), "12/29/1800"},
        {"@d17", 0LL, ""},
        {"@T3", clockAt(17, 30), " 5:30PM"},
        {"t3", clockAt(9, 5), " 9:05AM"},
        {"t3", clockAt(0, 0), "12:00AM"},  // midnight is clock count 1
        {"t3", clockAt(12, 0), "12:00PM"},
        {"t3", clockAt(23, 59, 59), "11:59PM"},
        {"t3", 0LL, ""},  // no time
        {"@t7", clockAt(17, 30), "5:30 PM"},
        {"t7", clockAt(0, 7), "12:07 AM"},
    });
}

// The remaining date and time formats of the grammar.
TEST_F(PictureTest, EveryDateAndTimeFormat) {
    // Month 3 and day 5 are different and both have one digit, so a swapped order and a missing
    // pad each show up: "d5" must give " 5/ 3/06" where "@d1" gives " 3/ 5/06".
    Value d = day(3, 5, 2006);
    expectFormats({
        {"d5", d, " 5/ 3/06"},
        {"d6", d, " 5/ 3/2006"},
        {"d05", d, "05/03/06"},
        {"d7", d, "5 MAR 06"},
        {"d8", d, "5 MAR 2006"},
        {"d08", d, "05 MAR 2006"},
        {"d9", d, "06/ 3/ 5"},
        {"d10", d, "2006/ 3/ 5"},
        {"d010", d, "2006/03/05"},
        {"d11", d, "060305"},
        {"d12", d, "20060305"},
        {"d13", d, " 3/06"},
        {"d15", d, "06/ 3"},
        {"d16", d, "2006/ 3"},
        {"d18", d, "Sunday, March 5, 2006"},
        {"d03", d, "MAR 05,2006"},
    });
    // The hour lies after noon and the minute and second have one digit each. That separates the
    // 24-hour formats from the 12-hour ones and proves that minutes and seconds are filled with a
    // zero.
    Value t = clockAt(17, 5, 9);
    expectFormats({
        {"t1", t, "17:05"},
        {"t1", clockAt(9, 5), " 9:05"},
        {"t01", clockAt(9, 5), "09:05"},
        {"t2", clockAt(9, 5), "0905"},
        {"t4", t, "17:05:09"},
        {"t5", t, "170509"},
        {"t6", t, " 5:05:09PM"},
        {"t6", clockAt(10, 0), "10:00:00AM"},
        {"t8", t, "5:05:09 PM"},
        {"t03", t, "05:05PM"},
        {"t1b", 0LL, ""},
    });
}

// Every string picture the system uses: cut or padded to the width in characters.
TEST_F(PictureTest, StringPictures) {
    // The text must stay longer than 200 characters, or the widest picture would pad it and no
    // longer match the substring. It must also stay plain ASCII, because substr counts bytes while
    // the picture counts characters.
    const char* longText =
        "A description long enough to be cut by every string picture that the ledger uses, up to and beyond the "
        "two hundred characters of the widest error line picture, so each width shows exactly its own count.......";
    for (int width : {1, 3, 5, 8, 10, 12, 14, 15, 20, 24, 25, 27, 30, 35, 40, 50, 60, 100, 200}) {
        for (const char* form : {"@s", "s", "@S", "S"}) {
            std::string pic = form + std::to_string(width);
            std::string shown = formatPicture(Value(std::string(longText)), pic);
            // A cut text keeps a blank at its end: at width 14 both sides are "A description "
            // with the final blank.
            EXPECT_EQ(shown, std::string(longText).substr(0, size_t(width))) << pic;
        }
    }
    // "Café" is four characters but five bytes, so "@s6" must add two blanks; counting bytes would
    // add one. "@s4" must keep both bytes of the é. A number under a string picture shows its
    // decimals as they were given, "12.50" and not "12.5".
    expectFormats({
        {"@s5", Value(std::string("AB")), "AB   "},
        {"@s3", Value(std::string("Café")), "Caf"},
        {"@s4", Value(std::string("Café au lait")), "Café"},
        {"@s6", Value(std::string("Café")), "Café  "},
        {"@s5", num("12.50"), "12.50"},
        {"@s1", Value(std::string("C")), "C"},
    });
}

// A picture is matched without regard to case and with trailing blanks dropped. Anything that
// still does not parse falls back to the plain value, so a bad picture costs the layout but never
// the figure.
TEST_F(PictureTest, PicturesAreReadLoosely) {
    EXPECT_EQ(formatPicture(num("-5"), "@N-9.2B  "), "    -5.00");  // stored blank-padded, any case
    EXPECT_EQ(formatPicture(day(3, 5, 2006), "@d01      "), "03/05/06");
    // What is not a picture shows the plain value rather than failing.
    EXPECT_EQ(formatPicture(num("12.5"), ""), "12.5");
    // There is no date format 19, so the day number of 3/5/2006 appears as it is stored.
    EXPECT_EQ(formatPicture(day(3, 5, 2006), "@d19"), "74942");
    EXPECT_EQ(formatPicture(num("3"), "@x12"), "3");
    // A number picture needs a width, and in the next check the text opened by a tilde needs a
    // closing one.
    EXPECT_EQ(formatPicture(num("3"), "@n"), "3");
    EXPECT_EQ(formatPicture(num("3"), "@n5.2~%"), "3");
    // Date formats run from 1 to 18 and time formats from 1 to 8, so 0 and 9 are just outside. A
    // string picture without a width is refused as well.
    EXPECT_FALSE(isValidPicture("@d0"));
    EXPECT_FALSE(isValidPicture("@t9"));
    EXPECT_FALSE(isValidPicture("@s"));
    EXPECT_FALSE(isValidPicture("mm/dd/yy"));
    for (const char* p : {"@n-15.2", "@n$-15.2", "@n(15_.)", "N03", "n-7.1~%~", "@d01", "d17", "@T3", "@s200"})
        EXPECT_TRUE(isValidPicture(p)) << p;
}

// Numbers, dates and times count as whole at any width listed here, while for string pictures the
// width decides. "@S24" and "@s25" pin both sides of that limit, so moving it means changing this
// test.
TEST_F(PictureTest, FiguresDatesTimesAndShortTextsAreReadWhole) {
    for (const char* p : {"@n-18.2b", "@n_6", "@d1b", "@t7", "@s1", "@s5", "@S24"})
        EXPECT_TRUE(isWholeValuePicture(p)) << p;
    // Free text, and what is no picture at all, may be cut where it shows.
    for (const char* p : {"@s25", "@s40", "@S60", "", "mm/dd/yy"}) EXPECT_FALSE(isWholeValuePicture(p)) << p;
}

// The signs accepted are wider than the one the picture shows: brackets and a trailing minus also
// read as negative under "n-15.2". The result is rounded to the decimals of the picture, so
// "1.235" becomes 1.24, and blank text reads as zero.
TEST_F(PictureTest, ReadsTypedNumbers) {
    struct Row {
        const char* text;
        const char* picture;
        const char* value;
    } rows[] = {
        {"1,234.50", "n-15.2", "1234.50"},
        {"(5.00)", "n-15.2", "-5.00"},
        {"5-", "n-15.2", "-5.00"},
        {"-5", "n-15.2", "-5.00"},
        {"$1,234", "n$-15.2", "1234.00"},
        {" $ 12.5 ", "n$-15.2", "12.50"},
        {"1.235", "n-15.2", "1.24"},
        {"", "n-15.2b", "0.00"},
        {"   ", "n_4b", "0"},
        {"12.5%", "n-7.1~%~", "12.5"},
        {"100%", "n4~%~b", "100"},
        {"(1,234.50)", "@n(17.2)", "-1234.50"},
        {"1234", "n_4b", "1234"},
        {"007", "N03", "7"},
        {"9,999", "n6", "9999"},
    };
    for (auto& r : rows) {
        Value v;
        // ASSERT stops the test here, because the std::get below would throw if no Decimal had
        // been stored.
        ASSERT_TRUE(deformatPicture(r.text, r.picture, v)) << r.text << " " << r.picture;
        ASSERT_TRUE(std::holds_alternative<Decimal>(v));
        // Comparing text rather than numbers also checks the scale: "1,234.50" must come back as
        // "1234.50", which a numeric comparison could not tell from 1234.5.
        EXPECT_EQ(std::get<Decimal>(v).toString(), r.value) << r.text << " " << r.picture;
    }
}

// Typed text is measured against the picture as it would be shown. "99999999999999" has 14 digits,
// and with ".00" it needs 17 places in a field of 15. A minus is refused where the picture has no
// sign, although formatPicture does show one there.
TEST_F(PictureTest, RefusesNumbersThatDoNotFit) {
    struct Row {
        const char* text;
        const char* picture;
    } rows[] = {
        {"abc", "n-15.2"}, {"12a", "n-15.2"}, {"1.2.3", "n-15.2"},
        {"1000", "n3"},    {"12345", "n_4b"}, {"-5", "n19.2b"},  // a debit or credit amount is unsigned
        {"(5)", "n_4b"},   {"--5", "n-15.2"}, {"99999999999999", "n-15.2"},
    };
    for (auto& r : rows) {
        // Starting with a string makes a stray write visible, since reading a number would replace
        // it with a Decimal. A refusal has to leave the caller's value alone.
        Value v = std::string("untouched");
        EXPECT_FALSE(deformatPicture(r.text, r.picture, v)) << r.text << " " << r.picture;
        EXPECT_EQ(std::get<std::string>(v), "untouched");
    }
}

// The picture decides the order of the parts and the text decides the separators: "5/3/06" under
// the day-first "d6" is March 5, and "3-5-06" and "3.5.06" read like slashes. The number of digits
// typed for the year need not match the picture. Formats without a day give the first of the
// month.
TEST_F(PictureTest, ReadsTypedDates) {
    struct Row {
        const char* text;
        const char* picture;
        int m, d, y;
    } rows[] = {
        {"3/5/06", "@d1", 3, 5, 2006},
        {"03/05/2006", "@d1", 3, 5, 2006},
        {" 3/ 5/06", "@d1", 3, 5, 2006},
        {" 3/ 5/2006", "@d2", 3, 5, 2006},
        {"3-5-06", "d1b", 3, 5, 2006},
        {"3.5.06", "@d01", 3, 5, 2006},
        {"12/31/45", "@d1", 12, 31, 2045},
        {"1/1/46", "@d1", 1, 1, 1946},
        {"1/1/0", "@d1", 1, 1, 2000},
        {"12/29/1800", "@d2", 12, 29, 1800},
        {"2/29/2024", "@d2", 2, 29, 2024},
        {"MAR 5,2006", "@d3", 3, 5, 2006},
        {"March 5, 2006", "@d4", 3, 5, 2006},
        {"mar 5 06", "@d3", 3, 5, 2006},
        {"October 1, 2024", "@d4", 10, 1, 2024},
        {"5/3/06", "d6", 3, 5, 2006},
        {"5 MAR 2006", "d8", 3, 5, 2006},
        {"06/3/5", "d9", 3, 5, 2006},
        {"060305", "d11", 3, 5, 2006},
        {"20060305", "d12", 3, 5, 2006},
        {"03/2006", "d14", 3, 1, 2006},
        {"3/06", "d13", 3, 1, 2006},
        {"2006/3", "d16", 3, 1, 2006},
        {"3/5/2006", "d17", 3, 5, 2006},
        {"Sunday, March 5, 2006", "d18", 3, 5, 2006},
        {"3/5/06", "@d4", 3, 5, 2006},  // figures for a named month
    };
    for (auto& r : rows) {
        Value v;
        ASSERT_TRUE(deformatPicture(r.text, r.picture, v)) << r.text << " " << r.picture;
        EXPECT_EQ(valueToLong(v), makeDate(r.m, r.d, r.y).day) << r.text << " " << r.picture;
    }
    // The value starts at 5 so that the check proves 0 was written. Blank text is a successful
    // entry of no date, unlike the refusals in the next test, which change nothing.
    Value none = 5LL;
    EXPECT_TRUE(deformatPicture("  ", "@d1b", none));
    EXPECT_EQ(valueToLong(none), 0);
}

// 12/28/1800 is the day before day number 1, and 1/1/10000 has a year of more than four digits.
// February 29 fails for 2006, which is not a leap year, while ReadsTypedDates accepts it for 2024.
// A year of three digits is neither a short nor a full one.
TEST_F(PictureTest, RefusesDatesThatDoNotExist) {
    struct Row {
        const char* text;
        const char* picture;
    } rows[] = {
        {"2/30/2006", "@d1"},  {"13/1/06", "@d1"},       {"0/1/06", "@d1"},   {"2/29/2006", "@d2"},
        {"12/28/1800", "@d2"}, {"3/5", "@d1"},           {"3/5/06/7", "@d1"}, {"abc", "@d1"},
        {"3/5/206", "@d2"},    {"Marz 5, 2006", "@d4"},  {"13/2006", "d14"},  {"3*5*06", "@d1"},
        {"1/1/10000", "@d2"},  {"123456789/1/1", "@d1"},
    };
    for (auto& r : rows) {
        Value v = 7LL;
        EXPECT_FALSE(deformatPicture(r.text, r.picture, v)) << r.text << " " << r.picture;
        EXPECT_EQ(valueToLong(v), 7);
    }
}

// Digits without colons are split into pairs from the right: "930" is 9:30, "1730" is 17:30 and
// "173015" is 17:30:15, while a lone "9" is an hour. Seconds are kept although "@t3" does not show
// them. A bare P is enough for PM.
TEST_F(PictureTest, ReadsTypedTimes) {
    struct Row {
        const char* text;
        int h, m, s;
    } rows[] = {
        {"5:30PM", 17, 30, 0},   {" 5:30pm", 17, 30, 0},   {"5:30 P", 17, 30, 0},  {"17:30", 17, 30, 0},
        {"1730", 17, 30, 0},     {"930", 9, 30, 0},        {"9", 9, 0, 0},         {"12:00AM", 0, 0, 0},
        {"12:15 pm", 12, 15, 0}, {"17:30:15", 17, 30, 15}, {"173015", 17, 30, 15}, {"5:05:09PM", 17, 5, 9},
    };
    for (auto& r : rows) {
        Value v;
        ASSERT_TRUE(deformatPicture(r.text, "@t3", v)) << r.text;
        EXPECT_EQ(valueToLong(v), makeTime(r.h, r.m, r.s).t) << r.text;
    }
    // With AM or PM the hour must lie between 1 and 12, which rules out both "13:00PM" and
    // "0:30AM". An hour is required, and seven digits are more than hours, minutes and seconds can
    // take.
    for (const char* bad : {"25:00", "10:60", "13:00PM", "0:30AM", "5:30XM", ":30", "1:2:3:4", "1234567"}) {
        Value v = 3LL;
        EXPECT_FALSE(deformatPicture(bad, "@t3", v)) << bad;
        EXPECT_EQ(valueToLong(v), 3);
    }
    Value none = 5LL;
    EXPECT_TRUE(deformatPicture("", "@t7", none));
    EXPECT_EQ(valueToLong(none), 0);
}

// Typed text is cut to the width in characters, so the two bytes of the é stay together. A picture
// of unknown kind refuses the text, whereas formatPicture would show the plain value.
TEST_F(PictureTest, ReadsTypedText) {
    Value v;
    ASSERT_TRUE(deformatPicture("Café au lait", "@s4", v));
    EXPECT_EQ(std::get<std::string>(v), "Café");
    EXPECT_FALSE(deformatPicture("x", "@q3", v));
}

// What a picture shows, typed back, gives the value again.
TEST_F(PictureTest, ShownTextReadsBack) {
    const char* numberPictures[] = {"n-15.2",    "n$-15.2",  "n-15",   "n(17.2)",  "n(17_.2)",
                                    "n(15_.)",   "n-18_.2b", "n-21.2", "n-7.1~%~", "n4~%~b",
                                    "n-9.3~%~b", "n_13",     "n13",    "N03",      "n7.3"};
    const char* values[] = {"0", "1", "-1", "12.5", "-12.5", "999.99", "-0.25", "100"};
    for (const char* pic : numberPictures) {
        for (const char* text : values) {
            Decimal d = Decimal::fromString(text);
            std::string shown = formatPicture(d, pic);
            // Some pairs overflow on purpose: 999.99 under "N03" rounds to 1000, which has four
            // digits for three places. A row of "#" holds no figure to read back.
            if (shown.find('#') != std::string::npos) continue;
            Value back;
            // A picture accepts a negative only with a minus or brackets. Without either,
            // deformatPicture would refuse the shown text, so those pairs are skipped.
            bool negativeAllowed = std::string(pic).find_first_of("-(") != std::string::npos;
            if (d.isNegative() && !negativeAllowed) continue;
            ASSERT_TRUE(deformatPicture(shown, pic, back)) << pic << " '" << shown << "'";
            Value again;
            ASSERT_TRUE(deformatPicture(formatPicture(back, pic), pic, again));
            // The shown texts are compared, not the values, because a picture may round: 12.5
            // under "n-15" shows 13 and reads back as 13. What must hold is that a second pass
            // changes nothing.
            EXPECT_EQ(formatPicture(back, pic), shown) << pic << " " << text;
        }
    }
    for (int f = 1; f <= 18; ++f) {
        for (const char* zero : {"", "0"}) {
            std::string pic = "@d" + std::string(zero) + std::to_string(f);
            // Formats 13 to 16 show no day, so 3/5/2006 can only come back as 3/1/2006.
            bool monthOnly = f >= 13 && f <= 16;
            // 12/31/2045 and 1/1/1946 are the last and first days of the two-digit year window
            // under the fixture's clock. A date outside it would come back in another century from
            // the short-year formats.
            for (Value d : {day(3, 5, 2006), day(12, 31, 2045), day(1, 1, 1946), day(10, 31, 2024)}) {
                Value back;
                ASSERT_TRUE(deformatPicture(formatPicture(d, pic), pic, back)) << pic << " " << formatPicture(d, pic);
                Value expected =
                    monthOnly ? Value(static_cast<long long>(firstDayOfMonth(int32_t(valueToLong(d))).day)) : d;
                EXPECT_EQ(valueToLong(back), valueToLong(expected)) << pic << " " << formatPicture(d, pic);
            }
        }
    }
    for (int f = 1; f <= 8; ++f) {
        std::string pic = "@t" + std::to_string(f);
        // The other formats drop the seconds, so 9:05:07 is expected back as 9:05:00.
        bool seconds = f == 4 || f == 5 || f == 6 || f == 8;
        // Five seconds past midnight reads back as midnight itself in the formats without seconds.
        // That must give count 1 and not 0, which would mean no time.
        for (Value t : {clockAt(0, 0, 5), clockAt(9, 5, 7), clockAt(12, 0, 0), clockAt(23, 59, 59)}) {
            Value back;
            ASSERT_TRUE(deformatPicture(formatPicture(t, pic), pic, back)) << pic << " " << formatPicture(t, pic);
            HMS h = splitTime(int32_t(valueToLong(t)));
            EXPECT_EQ(valueToLong(back), makeTime(h.hours, h.minutes, seconds ? h.seconds : 0).t) << pic;
        }
    }
}
