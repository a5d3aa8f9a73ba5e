/*
 * Checks the text helpers one by one: justifying, substrings, searching, comparing, changing case,
 * recognising numbers and converting encodings. They share no state, so each test stands alone.
 * Widths and positions are in characters of UTF-8 text, which is why accented samples sit beside
 * the plain ones.
 */
#include <gtest/gtest.h>

#include "runtime/values/text.h"

using namespace qrv;

TEST(Text, JustifiesAndClipsByCharacter) {
    EXPECT_EQ(clip("ab  "), "ab");
    EXPECT_EQ(clip("  "), "");
    // Without a width the result keeps the length of the input, so the blanks taken from the front
    // return at the end.
    EXPECT_EQ(leftJustify("  ab  "), "ab    ");
    EXPECT_EQ(leftJustify("  ab", 6), "ab    ");
    EXPECT_EQ(leftJustify("  abcdef", 3), "abc");
    EXPECT_EQ(rightJustify("ab  "), "  ab");
    EXPECT_EQ(rightJustify(" 123456789", 10), " 123456789");
    EXPECT_EQ(rightJustify("abcdef  ", 3), "def");  // of a longer text its last characters
    EXPECT_EQ(center("ab", 6), "  ab  ");
    // Outer blanks are dropped before centring. That leaves three spare places for "abc" in six,
    // and the odd one goes to the right.
    EXPECT_EQ(center(" abc ", 6), " abc  ");
    EXPECT_EQ(center("abcdefgh", 4), "abcd");
    EXPECT_EQ(padTo("ab", 4), "ab  ");
    EXPECT_EQ(padTo("abcdef", 4), "abcd");
    // Widths count characters, not bytes.
    EXPECT_EQ(leftJustify(" Café", 6), "Café  ");
    EXPECT_EQ(leftJustify("  Café"), "Café  ");
    EXPECT_EQ(leftJustify("  ab\xC3"), "ab  ") << "a sequence cut short at the end is no character";
    EXPECT_EQ(rightJustify("€1", 4), "  €1");
    EXPECT_EQ(padTo("Crème brûlée", 9), "Crème brû");
    EXPECT_EQ(charCount("Crème"), 5u);
}

// Positions start at 1 and negative ones count from the end. Position 0 lies before the first
// character and uses up one of the length, so 0 with length 3 gives only "AB".
TEST(Text, SubTakesCharactersByPosition) {
    struct Case {
        const char* s;
        long start, length;
        const char* out;
    } cases[] = {
        {"ABCDEF", 2, 3, "BCD"},      {"ABCDEF", 1, 1, "A"},  {"ABCDEF", 5, 10, "EF"}, {"ABCDEF", 7, 1, ""},
        {"ABCDEF", -2, 2, "EF"},      {"ABCDEF", -1, 1, "F"}, {"ABCDEF", 3, 0, ""},    {"ABCDEF", 0, 3, "AB"},
        {"Café au lait", 4, 2, "é "}, {"", 1, 3, ""},
    };
    for (auto& c : cases) EXPECT_EQ(sub(c.s, c.start, c.length), c.out) << c.s << " " << c.start << "," << c.length;
}

TEST(Text, InstringFindsByStep) {
    EXPECT_EQ(instring("C", "ABCABC"), 3u);
    EXPECT_EQ(instring("C", "ABCABC", 1, 4), 6u);
    EXPECT_EQ(instring("BC", "ABCABC", 3, 1), 0u);  // only positions 1 and 4 are looked at
    // Starting at 2 in steps of 3 looks at positions 2 and 5, and so misses the matches at 1 and
    // 4.
    EXPECT_EQ(instring("AB", "ABCABC", 3, 2), 0u);
    EXPECT_EQ(instring("AB", "ABCABC", 3, 1), 1u);
    EXPECT_EQ(instring("[Date]", "Balance at [Date]"), 12u);
    EXPECT_EQ(instring("x", "ABC"), 0u);
    EXPECT_EQ(instring("", "ABC"), 0u);
    EXPECT_EQ(instring("b", "éab"), 3u);  // a character position, not a byte offset
}

TEST(Text, ComparesIgnoringTrailingBlanks) {
    EXPECT_TRUE(sameText("ABC", "ABC   "));
    EXPECT_FALSE(sameText("ABC", " ABC"));
    EXPECT_FALSE(sameText("ABC", "abc"));
    EXPECT_TRUE(sameTextNoCase("Rent ", "RENT"));
    EXPECT_TRUE(sameText("", "   "));
}

TEST(Text, ChangesCase) {
    EXPECT_EQ(upper("rent, march 1"), "RENT, MARCH 1");
    EXPECT_EQ(upper("café à ÿ ß"), "CAFÉ À ÿ ß");  // ÿ and ß have no capital in Latin-1
    EXPECT_EQ(lower("CAFÉ À Ø"), "café à ø");
    // In Latin-1 the signs × and ÷ stand as far apart as a capital and its small letter, so a
    // plain shift of the range would turn one into the other.
    EXPECT_EQ(upper("÷"), "÷");
    EXPECT_EQ(lower("×"), "×");
}

// Blanks around the number are allowed but not inside it, and at least one digit is needed. Commas
// are refused here, although deformatPicture accepts them.
TEST(Text, RecognisesNumbers) {
    struct Case {
        const char* s;
        bool numeric;
    } cases[] = {
        {"123", true},    {" 123 ", true}, {"-5", true},   {"+5", true},     {"12.50", true},   {".5", true},
        {"00123", true},  {"", false},     {"   ", false}, {"1,000", false}, {"12a", false},    {"A12", false},
        {"1.2.3", false}, {"-", false},    {".", false},   {"1 2", false},   {"1234:1", false},
    };
    for (auto& c : cases) EXPECT_EQ(isNumeric(c.s), c.numeric) << '"' << c.s << '"';
}

TEST(Text, ChecksUtf8) {
    EXPECT_TRUE(isValidUtf8("plain"));
    EXPECT_TRUE(isValidUtf8("€ café 𝄞"));
    EXPECT_FALSE(isValidUtf8("caf\xe9"));
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));  // overlong
    EXPECT_FALSE(isValidUtf8("\xE0\x80\xAF"));  // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));  // surrogate
    EXPECT_FALSE(isValidUtf8("\xE2\x82"));  // cut short
    EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
}

TEST(Text, ReadsWindows1252) {
    EXPECT_EQ(cp1252ToUtf8("caf\xe9"), "café");
    EXPECT_EQ(cp1252ToUtf8("\x80 5"), "€ 5");
    EXPECT_EQ(cp1252ToUtf8("\x93quoted\x94 \x95"), "“quoted” •");
    // Windows-1252 assigns no character to byte 0x81, so it becomes the code point of the same
    // number instead of being lost.
    EXPECT_EQ(cp1252ToUtf8("\x81"), "\xC2\x81");
    EXPECT_EQ(cp1252ToUtf8("\xff"), "ÿ");
    // Valid UTF-8 is kept because converting it again would turn the two bytes of é into two
    // characters. Only text that fails the check is read as Windows-1252.
    EXPECT_EQ(outsideTextToUtf8("café"), "café");  // already UTF-8: kept
    EXPECT_EQ(outsideTextToUtf8("Caf\xe9 \x80"), "Café €");
    // The length is given because the sample starts with a zero byte, which would otherwise end
    // the string at once and leave nothing to check.
    EXPECT_TRUE(isValidUtf8(cp1252ToUtf8(std::string("\x00\x7f\x80\x9f\xa0\xff", 6))));
}
