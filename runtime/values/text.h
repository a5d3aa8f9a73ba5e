#pragma once
// Fixed-width text helpers with the runtime's semantics. Text is UTF-8; positions, lengths and widths
// count characters (code points), never bytes. Cutting never splits a character (cutToChars,
// runtime/values/field_types.h).

#include <string>
#include <string_view>

#include "runtime/values/field_types.h"

namespace qrv {

size_t charCount(std::string_view s);  // code points

std::string clip(std::string_view s);  // without trailing blanks
// LEFT: leading blanks dropped, then blanks added behind up to `width` characters; of a longer text
// its first `width` characters. Without a width the text keeps its own width.
std::string leftJustify(std::string_view s, size_t width = std::string_view::npos);
// RIGHT: trailing blanks dropped, then blanks added in front up to `width` characters; of a longer text
// its last `width` characters. Without a width the text keeps its own width.
std::string rightJustify(std::string_view s, size_t width = std::string_view::npos);
// CENTER: the text without surrounding blanks, centred in `width` characters (the odd blank goes to the
// right); of a longer text its first `width` characters.
std::string center(std::string_view s, size_t width);
// Exactly `width` characters: cut, or padded with blanks behind.
std::string padTo(std::string_view s, size_t width);

// Equal after trailing blanks are ignored ("ABC" equals "ABC  "); case-sensitive.
bool sameText(std::string_view a, std::string_view b);
// Equal ignoring trailing blanks and the case of ASCII letters.
bool sameTextNoCase(std::string_view a, std::string_view b);
// The same characters, ASCII letters in either case (no blanks dropped): names of fields and keys.
bool sameNameNoCase(std::string_view a, std::string_view b);
// Every `from` in the text replaced by `to`, left to right.
void replaceAll(std::string& text, std::string_view from, std::string_view to);

// Upper and lower case of ASCII letters and the Latin-1 letters (a-with-grave .. y-with-diaeresis).
std::string upper(std::string_view s);
std::string lower(std::string_view s);

// SUB(text, start, length): `length` characters from the 1-based position `start`; a negative start
// counts from the end (-1 is the last character). Characters that do not exist are left out.
std::string sub(std::string_view s, long start, long length);

// INSTRING(needle, haystack, step, start): the 1-based character position of the first occurrence of
// `needle` at or after `start` among the positions start, start + step, ...; 0 when none (or when
// needle is empty). Case-sensitive.
size_t instring(std::string_view needle, std::string_view haystack, size_t step = 1, size_t start = 1);

// NUMERIC: blanks around it allowed, an optional leading sign, digits with at most one decimal point;
// at least one digit. "1,000", "12a" and "" are not numeric.
bool isNumeric(std::string_view s);

// Encoding of text read from outside.
bool isValidUtf8(std::string_view s);
std::string cp1252ToUtf8(std::string_view s);
// Text read from a file or a peer: kept when it is valid UTF-8, otherwise read as Windows-1252.
std::string outsideTextToUtf8(std::string_view s);

// Percent-encoding of a URL part or a header parameter: letters, digits and "-._~" (and "/" when kept)
// stay, every other byte becomes %XX.
std::string percentEncoded(std::string_view s, bool keepSlash = false);

}  // namespace qrv
