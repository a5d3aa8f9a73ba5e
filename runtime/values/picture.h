#pragma once
// Display pictures: how a number, date, time or string is shown in a control, a report or a text,
// and how typed text is read back. The leading "@" is optional and letters may be either case, so
// "@n-15.2", "n-15.2" and "N-15.2" are one picture; trailing blanks of a picture are ignored.
//
// Numbers   n [$] [-|(] [0|_] width [_] [.[decimals]] [)] [~text~] [b]
//   $         a "$" in front of the figure (before or after the sign, as written)
//   -         a leading minus sign for negatives;  (  negatives in parentheses, positives end in a blank
//             so that the points line up; with neither, negatives still get a leading minus
//   0         zero-filled to the width, no thousands separators ("N03": 7 shows as 007)
//   _         before the width: blank-filled without thousands separators; after the width: no
//             thousands separators. Otherwise whole digits are grouped by threes with ","
//   .decimals digits after the point (rounded half away from zero); "." alone or none: whole numbers
//   ~text~    text written after the figure ("n-7.1~%~": -12.5%)
//   b         blank when the value rounds to zero; without b zero shows as 0 (0.00 with two decimals)
//   The width counts every character. The text is right-aligned in the width; a figure that fits only
//   without its thousands separators is shown without them, one that does not fit at all shows as
//   `width` "#" characters.
// Dates     d [0] number [b]   (month and day right-aligned in two characters with a blank, or with a
//           zero after the "0" flag; names of months written without padding of the day)
//   1 mm/dd/yy   2 mm/dd/yyyy   3 MMM d,yyyy (MAR 5,2006)   4 Month d, yyyy (March 5, 2006)
//   5 dd/mm/yy   6 dd/mm/yyyy   7 d MMM yy   8 d MMM yyyy   9 yy/mm/dd   10 yyyy/mm/dd
//   11 yymmdd    12 yyyymmdd    13 mm/yy     14 mm/yyyy     15 yy/mm     16 yyyy/mm
//   17 the short date of en-US (3/5/2006)   18 the long date of en-US (Sunday, March 5, 2006)
//   No date (day 0) and day numbers out of range show as an empty text, with or without "b".
// Times     t [0] number [b]   (hours right-aligned in two characters with a blank, or a zero after "0")
//   1 hh:mm   2 hhmm   3 hh:mmXM (5:30PM)   4 hh:mm:ss   5 hhmmss   6 hh:mm:ssXM
//   7 the short time of en-US (5:30 PM)   8 the long time of en-US (5:30:00 PM)
//   No time (0) shows as an empty text.
// Strings   s width   the text cut or padded with blanks to `width` characters.
// A picture that is none of these shows the value as plain text (valueToString).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"
#include "runtime/records/record.h"

namespace qrv {

std::string formatPicture(const Value& value, std::string_view picture);
inline std::string formatPicture(const Decimal& v, std::string_view picture) {
    return formatPicture(Value(v), picture);
}
template <class T>
requires std::is_arithmetic_v<T> std::string formatPicture(T v, std::string_view picture) {
    if constexpr (std::is_floating_point_v<T>) return formatPicture(Value(static_cast<double>(v)), picture);
    else return formatPicture(Value(static_cast<long long>(v)), picture);
}
template <int P, int S>
std::string formatPicture(const Dec<P, S>& v, std::string_view picture) {
    return formatPicture(Value(v.value()), picture);
}
inline std::string formatPicture(Date d, std::string_view picture) {
    return formatPicture(Value(static_cast<long long>(d.day)), picture);
}
inline std::string formatPicture(Time t, std::string_view picture) {
    return formatPicture(Value(static_cast<long long>(t.t)), picture);
}

// A picture read once, for showing many values through it (a report control prints one value a
// line): format() answers what formatPicture answers for the same value and picture, byte for byte,
// and writes a number or a date of the common forms straight into its text.
class PictureFormat {
public:
    PictureFormat() = default;  // the empty picture: values show as plain text
    explicit PictureFormat(std::string_view picture);

    const std::string& picture() const { return picture_; }
    std::string format(const Value& value) const;
    // As format(); a text shown as it is (no picture) is moved out, not copied.
    std::string format(Value&& value) const;

private:
    struct Parsed;
    std::string picture_;
    std::shared_ptr<const Parsed> parsed_;  // none when the text is no picture
};

// Reads typed text back into a value: a Decimal with the picture's decimals for numbers, the day
// number or clock count (as long long) for dates and times, the text cut to the width for strings.
// Empty text reads as 0 / no date / no time. Returns false, leaving `out` alone, for text that does
// not fit the picture:
//   numbers  blanks, the "$", the picture's ~text~ and "," separators are ignored; "(5.00)", "-5" and
//            "5-" are negative. A minus in a picture without "-" or "(", or a figure too wide for the
//            picture, is refused.
//   dates    the fields in the picture's order (month first for 1-4, 13, 14, 17, 18; day first for 5-8;
//            year first for 9, 10, 15, 16; 11 and 12 also as one run of 6 or 8 digits), separated by
//            "/", "-", ".", "," or blanks; a month may be a name or its first three letters. A year of
//            one or two digits is read in the century window (runtime/values/date.h twoDigitYear). Month-year
//            pictures read the first day of the month. A day that is not in its month is refused.
//   times    h:mm, h:mm:ss, hhmm or hhmmss, optionally followed by AM/PM (or A/P), any case.
bool deformatPicture(std::string_view text, std::string_view picture, Value& out);

// Whether the text is a picture this formatter knows.
bool isValidPicture(std::string_view picture);

// Whether the picture shows numbers (a display aligns them to the right).
bool isNumberPicture(std::string_view picture);

// Whether a value under the picture is read whole wherever it shows (a list's column is at least as
// wide as its widest value): figures, dates, times and texts of up to 24 characters (codes, labels,
// names). A longer text is free text, which a narrow place may cut.
bool isWholeValuePicture(std::string_view picture);

// The most characters a text typed under the picture may have: the width of a number or string
// picture; 0 for dates, times and texts that are no picture (their length is not the picture's).
int pictureInputLength(std::string_view picture);

}  // namespace qrv
