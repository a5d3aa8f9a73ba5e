/*
 * Turns the text of a picture into a small parsed form and uses it both ways: to lay a value out
 * as text and to read typed text back. parsePicture serves both directions, and a text it cannot
 * read to its last character counts as no picture. formatPicture parses on each call, while
 * PictureFormat parses once in its constructor; its writeNumber and writeDate must give the same
 * bytes as formatNumber and formatDate. The deformat functions set `out` only when the text is
 * accepted, and deformatNumber judges the width by calling formatNumber, so a change to that
 * layout also changes what can be typed.
 */
#include "runtime/values/picture.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>
#include <optional>
#include <vector>

#include "runtime/values/date.h"
#include "runtime/values/text.h"

namespace qrv {

// A picture as read: shared with PictureFormat, which keeps one.
namespace picture_parts {

// Filled by parseNumber and only read afterwards. The prefix keeps the written order of "$" and
// sign, while `minus` and `parens` repeat the sign as flags so that the layout need not search the
// prefix.
struct NumberPicture {
    std::string prefix;  // "$" and/or the sign, in the order written: "$", "-", "(", "$-", "-$" ...
    bool minus = false;  // leading minus
    bool parens = false;  // negatives in parentheses
    bool zeroFill = false;
    // Cleared by the zero flag and by an underscore on either side of the width.
    bool grouped = true;
    // Counted in characters, not bytes. 0 means no limit: the text is neither padded nor replaced
    // by "#".
    int width = 0;
    int decimals = 0;
    std::string suffixText;  // ~text~
    bool blankWhenZero = false;
};

// One struct for all kinds: `kind` tells which of the other fields mean something, and the rest
// keep their defaults. String is the default kind, which the 's' case of parsePicture relies on.
struct Picture {
    enum Kind { Number, Date, Time, String } kind = String;
    NumberPicture number;
    int format = 0;  // date or time format number
    bool zeroPad = false;  // date/time "0" flag
    int width = 0;  // string width
};

}  // namespace picture_parts

namespace {

using picture_parts::NumberPicture;
using picture_parts::Picture;

// Reads at most `maxDigits` digits and leaves `i` on the first character not taken. A longer
// number is not an error here: "n1234" gives width 123, and the "4" left over makes the caller's
// end-of-text test refuse the picture. Without any digit the result is false and `out` is 0.
bool readInt(std::string_view s, size_t& i, int& out, int maxDigits) {
    size_t start = i;
    long v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && i - start < size_t(maxDigits))
        v = v * 10 + (s[i++] - '0');
    out = int(v);
    return i > start;
}

// The flag is optional, so its absence is no failure; anything else standing here is caught by the
// caller's end-of-text test.
bool readBlankFlag(std::string_view s, size_t& i) {
    if (i < s.size() && (s[i] == 'b' || s[i] == 'B')) {
        ++i;
        return true;
    }
    return false;
}

// Takes the parts strictly in the order of the syntax, moving `i` past each one found. Optional
// parts are simply skipped when absent, so a part in the wrong place stays unread and is refused
// at the end.
std::optional<Picture> parseNumber(std::string_view s, size_t i) {
    Picture p;
    p.kind = Picture::Number;
    NumberPicture& n = p.number;
    for (int k = 0; k < 2 && i < s.size(); ++k) {  // "$" and the sign, either order
        char c = s[i];
        // At most one "$" and one sign are taken; a second of either ends the prefix and then
        // fails as a width.
        if (c == '$' && n.prefix.find('$') == std::string::npos) n.prefix += c;
        else if ((c == '-' || c == '(') && !n.minus && !n.parens) {
            n.prefix += c;
            (c == '-' ? n.minus : n.parens) = true;
        } else break;
        ++i;
    }
    // A "0" is the zero flag only when another digit follows. "n03" is zero-filled to width 3, but
    // in "n0" the zero is the width itself, which means no limit.
    if (i < s.size() && s[i] == '0' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
        n.zeroFill = true;
        n.grouped = false;
        ++i;
    } else if (i < s.size() && s[i] == '_') {
        n.grouped = false;
        ++i;
    }
    if (!readInt(s, i, n.width, 3)) return std::nullopt;
    if (i < s.size() && s[i] == '_') {
        n.grouped = false;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        // The result is ignored on purpose, as "n5." is a whole-number picture: `decimals` is then
        // 0.
        readInt(s, i, n.decimals, 2);
        if (n.decimals > Decimal::kMaxScale) return std::nullopt;
    }
    // The closing parenthesis may be left out, since the opening one has already chosen the style.
    if (n.parens && i < s.size() && s[i] == ')') ++i;
    if (i < s.size() && s[i] == '~') {
        // Searched as raw text, so the suffix may hold blanks, digits or letters that would mean
        // something elsewhere in a picture. An opening "~" without its partner makes the whole
        // text no picture.
        size_t end = s.find('~', i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        n.suffixText = std::string(s.substr(i + 1, end - i - 1));
        i = end + 1;
    }
    n.blankWhenZero = readBlankFlag(s, i);
    if (i != s.size()) return std::nullopt;
    return p;
}

// Dates and times: [0] number [b].
std::optional<Picture> parseDateOrTime(std::string_view s, size_t i, Picture::Kind kind) {
    Picture p;
    p.kind = kind;
    // As with numbers, "0" is a flag only before another digit: "d02" is form 2 with zeros, while
    // "d0" reads as form 0 and is refused below.
    if (i + 1 < s.size() && s[i] == '0' && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
        p.zeroPad = true;
        ++i;
    }
    if (!readInt(s, i, p.format, 2)) return std::nullopt;
    int last = kind == Picture::Date ? 18 : 8;
    // The `default` branches of formatDate and formatTime stand for forms 18 and 8 and rely on
    // this range; a new form needs its limit raised here and its own case there.
    if (p.format < 1 || p.format > last) return std::nullopt;
    readBlankFlag(s, i);  // no date and no time always show blank
    if (i != s.size()) return std::nullopt;
    return p;
}

// Trims the blanks and drops one "@", then lets the first letter choose the parser, which starts
// at the character after it. An empty text, or a lone "@", is no picture.
std::optional<Picture> parsePicture(std::string_view text) {
    std::string_view s = clipView(text);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    if (!s.empty() && s.front() == '@') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    switch (std::tolower(static_cast<unsigned char>(s[0]))) {
        case 'n': return parseNumber(s, 1);
        case 'd': return parseDateOrTime(s, 1, Picture::Date);
        case 't': return parseDateOrTime(s, 1, Picture::Time);
        case 's': {
            Picture p;
            size_t i = 1;
            // The width is required and nothing may follow it.
            if (!readInt(s, i, p.width, 5) || i != s.size()) return std::nullopt;
            return p;
        }
        default: return std::nullopt;
    }
}

// ---- numbers ---------------------------------------------------------------------------------

std::string groupThousands(const std::string& digits) {
    std::string out;
    // The size of the first, possibly shorter group. For "1234567" it is 1, so commas go in before
    // positions 1 and 4: "1,234,567". The added 3 in the test below keeps the unsigned subtraction
    // from going below zero.
    size_t lead = digits.size() % 3;
    for (size_t k = 0; k < digits.size(); ++k) {
        if (k != 0 && (k + 3 - lead) % 3 == 0) out += ',';
        out += digits[k];
    }
    return out;
}

// Builds the text from head (sign and "$"), figure and tail, then fits it to the width.
// writeNumber does the same without the intermediate strings, so the two have to be changed
// together.
std::string formatNumber(const Decimal& value, const NumberPicture& n) {
    Decimal d;
    try {
        // Rounding comes before the tests for zero and sign because they must judge what will be
        // shown: 0.004 with two decimals is 0.00, which is blank under the "b" flag.
        d = value.rounded(n.decimals);
    } catch (const DecimalOverflow&) { return std::string(size_t(n.width), '#'); }
    if (n.blankWhenZero && d.isZero()) return std::string(size_t(n.width), ' ');
    bool negative = d.isNegative();
    std::string plain = d.abs().toString();  // digits, with exactly `decimals` after a point
    size_t point = plain.find('.');
    std::string whole = plain.substr(0, point);
    std::string figure = n.grouped ? groupThousands(whole) : whole;
    if (point != std::string::npos) figure += plain.substr(point);

    std::string head;
    for (char c : n.prefix) {
        if (c == '$') head += '$';
        else if (negative) head += c;  // "-" or "("
    }
    // With no sign in the picture the minus goes in front of everything, so -5 under "n$10" shows
    // as "-$5" after the blanks.
    if (negative && !n.minus && !n.parens) head.insert(0, "-");
    std::string tail = n.parens ? (negative ? ")" : " ") : "";
    tail += n.suffixText;

    // The zeros go between the head and the figure, so the sign stays in front: -5 under "n-08.2"
    // has 5 characters, gets 3 zeros and shows as "-0005.00".
    if (n.zeroFill) {
        size_t used = charCount(head) + figure.size() + charCount(tail);
        if (used < size_t(n.width)) figure.insert(0, size_t(n.width) - used, '0');
    }
    std::string text = head + figure + tail;
    size_t chars = charCount(text);
    if (n.width > 0 && chars > size_t(n.width)) {
        // A figure that fits only without its separators is shown without them rather than not at all.
        if (n.grouped) {
            // One retry at most, because the copy is no longer grouped. 12345.67 takes 9
            // characters with its comma: at width 8 it shows as "12345.67", at width 7 as seven
            // "#".
            NumberPicture plainer = n;
            plainer.grouped = false;
            return formatNumber(value, plainer);
        }
        return std::string(size_t(n.width), '#');
    }
    return std::string(n.width > 0 ? size_t(n.width) - chars : 0, ' ') + text;
}

// ---- dates and times -------------------------------------------------------------------------

std::string twoDigits(int v) { return std::string{char('0' + v / 10 % 10), char('0' + v % 10)}; }
// Splits the year into two pairs, 2006 into "20" and "06", so it suits values of up to four
// digits.
std::string fourDigits(int v) { return twoDigits(v / 100) + twoDigits(v % 100); }
// A month, day or hour in two characters: "05" with the zero flag, " 5" without.
std::string padded(int v, bool zero) { return v < 10 && !zero ? " " + std::to_string(v) : twoDigits(v); }
// A day next to a month name: "05" with the zero flag, "5" without.
std::string plainDay(int v, bool zero) { return zero ? twoDigits(v) : std::to_string(v); }

// The range is tested on the long long, before the day is narrowed to 32 bits; otherwise a huge
// number could wrap round into a valid day.
std::string formatDate(long long day, const Picture& p) {
    if (day < 1 || day > kLastDay) return {};
    YMD d = splitDate(Date(int32_t(day)));
    bool z = p.zeroPad;
    std::string yy = twoDigits(d.year % 100), yyyy = fourDigits(d.year);
    std::string mm = padded(d.month, z), dd = padded(d.day, z);
    const std::string& mon = monthAbbrev(d.month);
    switch (p.format) {
        case 1: return mm + "/" + dd + "/" + yy;
        case 2: return mm + "/" + dd + "/" + yyyy;
        case 3: return mon + " " + plainDay(d.day, z) + "," + yyyy;
        case 4: return monthName(d.month) + " " + plainDay(d.day, z) + ", " + yyyy;
        case 5: return dd + "/" + mm + "/" + yy;
        case 6: return dd + "/" + mm + "/" + yyyy;
        case 7: return plainDay(d.day, z) + " " + mon + " " + yy;
        case 8: return plainDay(d.day, z) + " " + mon + " " + yyyy;
        case 9: return yy + "/" + mm + "/" + dd;
        case 10: return yyyy + "/" + mm + "/" + dd;
        case 11: return yy + twoDigits(d.month) + twoDigits(d.day);
        case 12: return yyyy + twoDigits(d.month) + twoDigits(d.day);
        case 13: return mm + "/" + yy;
        case 14: return mm + "/" + yyyy;
        case 15: return yy + "/" + mm;
        case 16: return yyyy + "/" + mm;
        // The run-together forms use two digits whatever the flag says. A blank inside would split
        // the run that deformatDate cuts up by position.
        case 17: return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + yyyy;
        default:
            return weekdayName(weekday(Date(int32_t(day)))) + ", " + monthName(d.month) + " " + std::to_string(d.day) +
                   ", " + yyyy;
    }
}

std::string formatTime(long long count, const Picture& p) {
    if (count < 1) return {};
    // Brings a count past the end of the day back into 1 to kTimeLast: kTimeLast + 1 becomes 1.
    // Subtracting 1 first keeps kTimeLast itself from turning into 0, which means no time.
    HMS t = splitTime(Time(int32_t((count - 1) % kTimeLast + 1)));
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    int h12 = t.hours % 12 == 0 ? 12 : t.hours % 12;
    std::string xm = t.hours < 12 ? "AM" : "PM";
    std::string mm = twoDigits(t.minutes), ss = twoDigits(t.seconds);
    bool z = p.zeroPad;
    switch (p.format) {
        case 1: return padded(t.hours, z) + ":" + mm;
        case 2: return twoDigits(t.hours) + mm;
        case 3: return padded(h12, z) + ":" + mm + xm;
        case 4: return padded(t.hours, z) + ":" + mm + ":" + ss;
        case 5: return twoDigits(t.hours) + mm + ss;
        case 6: return padded(h12, z) + ":" + mm + ":" + ss + xm;
        case 7: return std::to_string(h12) + ":" + mm + " " + xm;
        default: return std::to_string(h12) + ":" + mm + ":" + ss + " " + xm;
    }
}

// As formatNumber, written straight into one text: `suffixChars` counts the code points of the
// picture's ~text~.
std::string writeNumber(const Decimal& value, const NumberPicture& n, size_t suffixChars) {
    // Works in two steps: it first counts the characters of all parts, then fills a single string
    // of the final size. The counting and the filling have to follow the same conditions, or the
    // writes would not match the size.
    const size_t width = n.width > 0 ? size_t(n.width) : 0;
    Decimal d;
    try {
        d = value.rounded(n.decimals);
    } catch (const DecimalOverflow&) { return std::string(width, '#'); }
    if (n.blankWhenZero && d.isZero()) return std::string(width, ' ');
    const bool negative = d.isNegative();
    char digits[Decimal::kMaxTextLength];
    char* const end = digits + sizeof digits;
    const size_t decimals = size_t(d.scale());
    // Asking for one digit more than the scale gives at least one whole digit, so 0.05 has its
    // leading zero. The unsigned `whole - 1` below depends on that.
    const char* first = d.writeDigits(end, d.scale() + 1);
    const size_t whole = size_t(end - first) - decimals;
    const bool bareMinus = negative && !n.minus && !n.parens;
    size_t head = bareMinus ? 1 : 0;
    // Adds 1 for a "$" in any case and for a sign only when the value is negative, the same test
    // as in the loop that writes the prefix.
    for (char c : n.prefix) head += c == '$' || negative;
    const size_t tail = (n.parens ? 1 : 0) + suffixChars;
    // A figure that fits only without its separators is shown without them rather than not at all.
    for (const bool grouped : {n.grouped, false}) {
        // Whole digits, commas, then the point with its decimals. Seven whole digits and two
        // decimals make 7 + 2 + 3 = 12 characters, as in "1,234,567.89".
        const size_t figure = whole + (grouped ? (whole - 1) / 3 : 0) + (decimals > 0 ? decimals + 1 : 0);
        const size_t used = head + figure + tail;
        const size_t zeros = n.zeroFill && used < width ? width - used : 0;
        const size_t chars = used + zeros;
        if (width > 0 && chars > width) {
            // Goes on to the second pass, which counts the figure again without commas; only if
            // that is also too wide do the "#" appear.
            if (grouped) continue;
            return std::string(width, '#');
        }
        // One text of its final length, filled in place: blanks, sign and "$", zeros, figure, tail.
        const size_t blanks = width > chars ? width - chars : 0;
        // The width counts characters but a string is sized in bytes, so the suffix is taken out
        // as characters and put back as bytes. With a one-character, three-byte suffix, 7 at width
        // 5 has 3 blanks and 2 characters, hence 3 + 2 - 1 + 3 = 7 bytes.
        std::string text(blanks + chars - suffixChars + n.suffixText.size(), ' ');
        char* at = text.data() + blanks;
        if (bareMinus) *at++ = '-';
        for (char c : n.prefix)
            if (c == '$' || negative) *at++ = c;
        at = std::fill_n(at, zeros, '0');
        for (size_t k = 0; k < whole; ++k) {
            // Counts the digits still to come, which puts the commas where groupThousands does: of
            // 5 digits, 3 remain at position 2, giving "12,345".
            if (grouped && k != 0 && (whole - k) % 3 == 0) *at++ = ',';
            *at++ = first[k];
        }
        if (decimals > 0) {
            *at++ = '.';
            at = std::copy_n(first + whole, decimals, at);
        }
        if (n.parens) *at++ = negative ? ')' : ' ';
        std::copy(n.suffixText.begin(), n.suffixText.end(), at);
        return text;
    }
    return std::string(width, '#');
}

// As formatDate, with the month/day/year forms written straight into one text.
std::string writeDate(long long day, const Picture& p) {
    // Only forms 1 and 2 have the direct path; the others, form 18 included, go through
    // formatDate.
    if (p.format != 1 && p.format != 2) return formatDate(day, p);
    if (day < 1 || day > kLastDay) return {};
    const YMD d = splitDate(Date(int32_t(day)));
    // Room for exactly the longest form, "mm/dd/yyyy". A longer form needs a larger buffer.
    char text[10];
    size_t n = 0;
    // Appends two characters and moves `n` on. With `blankTen` a value below 10 gets a blank in
    // place of its zero, as padded does; the year passes false because its zeros must show.
    auto two = [&](int v, bool blankTen) {
        text[n++] = blankTen && v < 10 ? ' ' : char('0' + v / 10 % 10);
        text[n++] = char('0' + v % 10);
    };
    two(d.month, !p.zeroPad);
    text[n++] = '/';
    two(d.day, !p.zeroPad);
    text[n++] = '/';
    // The century goes first, so 2006 is written as 20 and then 06.
    if (p.format == 2) two(d.year / 100, false);
    two(d.year % 100, false);
    return std::string(text, n);
}

}  // namespace

bool isValidPicture(std::string_view picture) { return parsePicture(picture).has_value(); }

bool isNumberPicture(std::string_view picture) {
    std::optional<Picture> p = parsePicture(picture);
    return p && p->kind == Picture::Number;
}

bool isWholeValuePicture(std::string_view picture) {
    constexpr int kLongestWholeText = 24;
    std::optional<Picture> p = parsePicture(picture);
    return p && (p->kind != Picture::String || p->width <= kLongestWholeText);
}

// A number picture of width 0 also answers 0, which fits, as it sets no limit.
int pictureInputLength(std::string_view picture) {
    std::optional<Picture> p = parsePicture(picture);
    if (!p) return 0;
    if (p->kind == Picture::Number) return p->number.width;
    return p->kind == Picture::String ? p->width : 0;
}

std::string formatPicture(const Value& value, std::string_view picture) {
    std::optional<Picture> p = parsePicture(picture);
    // A text that is no picture is not an error: the value still shows, only without layout.
    if (!p) return valueToString(value);
    switch (p->kind) {
        case Picture::Number: return formatNumber(valueToDecimal(value), p->number);
        case Picture::Date: return formatDate(valueToLong(value), *p);
        case Picture::Time: return formatTime(valueToLong(value), *p);
        case Picture::String: return padTo(valueToString(value), size_t(p->width));
    }
    return {};
}

// Never changed once built, so copies of a PictureFormat can share one through the pointer.
struct PictureFormat::Parsed {
    picture_parts::Picture picture;
    size_t suffixChars = 0;  // code points of a number's ~text~
};

PictureFormat::PictureFormat(std::string_view picture) : picture_(picture) {
    if (std::optional<Picture> p = parsePicture(picture)) {
        // Counted before the picture is moved from in the next statement. For dates, times and
        // strings the suffix is empty and the count is 0.
        const size_t suffixChars = charCount(p->number.suffixText);
        parsed_ = std::make_shared<const Parsed>(Parsed{std::move(*p), suffixChars});
    }
}

std::string PictureFormat::format(const Value& value) const {
    if (!parsed_) return valueToString(value);
    const Picture& p = parsed_->picture;
    switch (p.kind) {
        case Picture::Number: return writeNumber(valueToDecimal(value), p.number, parsed_->suffixChars);
        case Picture::Date: return writeDate(valueToLong(value), p);
        case Picture::Time: return formatTime(valueToLong(value), p);
        case Picture::String: return padTo(valueToString(value), size_t(p.width));
    }
    return {};
}

std::string PictureFormat::format(Value&& value) const {
    // Only a string without a parsed picture can be handed over as it is; a string under a picture
    // still has to be laid out, so it takes the other overload.
    if (std::string* text = std::get_if<std::string>(&value); text && !parsed_) return std::move(*text);
    return format(std::as_const(value));
}

// ---- reading typed text back -----------------------------------------------------------------

namespace {

bool eraseAll(std::string& s, std::string_view what) {
    // An empty text is found at position 0 again and again, so without this test the loop below
    // would not end. A number picture without a suffix passes one.
    if (what.empty()) return false;
    bool any = false;
    for (size_t at; (at = s.find(what)) != std::string::npos; any = true) s.erase(at, what.size());
    return any;
}

// Strips what the picture adds, parses what remains, then checks the rounded figure against the
// sign and width of the picture.
bool deformatNumber(std::string_view text, const NumberPicture& n, Value& out) {
    std::string s(text);
    // The suffix goes first because it may hold blanks or a "$" itself; once those were erased
    // from the text, a suffix such as " kg" would no longer be found.
    eraseAll(s, n.suffixText);
    eraseAll(s, "$");
    eraseAll(s, " ");
    eraseAll(s, "\t");
    Decimal d;
    if (s.empty()) d = Decimal();
    else if (!Decimal::parse(s, d)) return false;
    try {
        d = d.rounded(n.decimals);
    } catch (const DecimalOverflow&) { return false; }
    if (d.isNegative() && !n.minus && !n.parens) return false;
    NumberPicture fit = n;
    // With the flag on, a zero would come back as blanks and skip the width check. Off, 0.00 under
    // "n1.2b" is seen to need four characters and is refused.
    fit.blankWhenZero = false;
    // A positive width gives a text that is not empty, so front() is valid. A text that fits
    // starts with a blank, sign, "$" or digit, so "#" there can only mean too wide.
    if (n.width > 0 && formatNumber(d, fit).front() == '#') return false;
    out = d;
    return true;
}

// The digit runs are kept as text because their length matters later: it tells a two-digit year
// from a four-digit one and a run of 6 digits from one of 8.
struct DateTokens {
    std::vector<std::string> numbers;
    int monthByName = 0;
};

// Cuts where digits, letters and separators meet, so "5MAR2006" gives the numbers 5 and 2006 and
// month 3 without any separator. The order of the fields is left to deformatDate.
bool tokenizeDate(std::string_view s, DateTokens& t) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isdigit(c)) {
            size_t start = i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            t.numbers.emplace_back(s.substr(start, i - start));
        } else if (std::isalpha(c)) {
            size_t start = i;
            while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
            std::string word = upper(s.substr(start, i - start));
            int month = 0;
            // A word of three letters or more matches a month whose name it begins, so "MAR",
            // "MARC" and "MARCH" all give 3.
            for (int m = 1; m <= 12 && word.size() >= 3; ++m)
                if (upper(monthName(m)).compare(0, word.size(), word) == 0) month = m;
            bool weekdayWord = false;
            for (int w = 0; w < 7 && word.size() >= 3; ++w)
                weekdayWord |= upper(weekdayName(w)).compare(0, word.size(), word) == 0;
            // A weekday name is accepted and dropped, which lets "Sunday, March 5, 2006" be read
            // back. A second month name, or any other word, refuses the text.
            if (month != 0 && t.monthByName == 0) t.monthByName = month;
            else if (!weekdayWord) return false;
        } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ' ' || c == '\t') {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// The digits typed decide, not the value: "06" goes through the century window, while "0006" is
// the year 6, which deformatDate then refuses.
int yearFrom(const std::string& digits) {
    int v = std::stoi(digits);  // at most 8 digits
    return digits.size() <= 2 ? twoDigitYear(v) : v;
}

bool deformatDate(std::string_view text, const Picture& p, Value& out) {
    std::string_view s = clipView(text);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    if (s.empty()) {
        out = 0LL;
        return true;
    }
    DateTokens t;
    if (!tokenizeDate(s, t)) return false;
    // Has to come before the conversions below, as std::stoi throws on a number too large for an
    // int.
    for (const auto& n : t.numbers)
        if (n.size() > 8) return false;
    enum Order { MDY, DMY, YMD, MY, YM } order;
    switch (p.format) {
        case 5:
        case 6:
        case 7:
        case 8: order = DMY; break;
        case 9:
        case 10:
        case 11:
        case 12: order = YMD; break;
        case 13:
        case 14: order = MY; break;
        case 15:
        case 16: order = YM; break;
        default: order = MDY;
    }
    // Only forms 11 and 12 take a run without separators. The year is what is left before the last
    // four digits: "060305" gives 06, 03, 05 and "20060305" gives 2006, 03, 05.
    if (t.numbers.size() == 1 && t.monthByName == 0 && (t.numbers[0].size() == 6 || t.numbers[0].size() == 8) &&
        (p.format == 11 || p.format == 12)) {
        std::string n = t.numbers[0];
        size_t yl = n.size() - 4;
        t.numbers = {n.substr(0, yl), n.substr(yl, 2), n.substr(yl + 2, 2)};
    }
    // The day starts at 1 and stays so for the month-year orders, which read no day.
    int y = 0, m = 0, d = 1;
    const auto& v = t.numbers;
    auto num = [&](size_t k) { return std::stoi(v[k]); };
    // A month given by name frees the other numbers from the month's place, so "5 Mar 2006" and
    // "Mar 5, 2006" both read as day then year, whether the picture is day first or month first.
    if (t.monthByName != 0) {
        m = t.monthByName;
        bool monthYear = order == MY || order == YM;
        if (v.size() != (monthYear ? 1u : 2u)) return false;
        if (monthYear) y = yearFrom(v[0]);
        else if (order == YMD) {
            y = yearFrom(v[0]);
            d = num(1);
        } else {
            d = num(0);
            y = yearFrom(v[1]);
        }
    } else if (order == MY || order == YM) {
        if (v.size() != 2) return false;
        m = num(order == MY ? 0 : 1);
        y = yearFrom(v[order == MY ? 1 : 0]);
    } else {
        if (v.size() != 3) return false;
        if (order == MDY) {
            m = num(0);
            d = num(1);
            y = yearFrom(v[2]);
        } else if (order == DMY) {
            d = num(0);
            m = num(1);
            y = yearFrom(v[2]);
        } else {
            y = yearFrom(v[0]);
            m = num(1);
            d = num(2);
        }
    }
    // The month is tested first, so daysInMonth is asked only about months 1 to 12. The 30th of
    // February is refused here rather than carried into March.
    if (m < 1 || m > 12 || d < 1 || d > daysInMonth(m, y) || y < 1800 || y > 9999) return false;
    Date date = makeDate(m, d, y);
    // Day 0 stands for no date, which only an empty text may give.
    if (date.day == 0) return false;
    out = static_cast<long long>(date.day);
    return true;
}

// Takes no picture, because all time forms are read alike: what is typed decides between 12 and 24
// hours.
bool deformatTime(std::string_view text, Value& out) {
    std::string s = upper(clipView(text));
    size_t b = s.find_first_not_of(' ');
    s = b == std::string::npos ? "" : s.substr(b);
    if (s.empty()) {
        out = 0LL;
        return true;
    }
    // 0 means that no suffix was typed and the hour is taken on the 24-hour clock.
    int half = 0;  // 1 = AM, 2 = PM
    for (const char* suffix : {"AM", "PM", "A", "P"}) {
        std::string_view sv(suffix);
        if (s.size() >= sv.size() && s.compare(s.size() - sv.size(), sv.size(), sv) == 0) {
            half = sv[0] == 'A' ? 1 : 2;
            s.resize(s.size() - sv.size());
            while (!s.empty() && s.back() == ' ') s.pop_back();
            break;
        }
    }
    std::vector<int> parts;
    std::string digits;
    // A colon closes a part of one or two digits. The last part has no colon after it and stays in
    // `digits`, so "5:" leaves that empty and is refused below.
    for (char c : s) {
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
        else if (c == ':' && !digits.empty() && digits.size() <= 2) {
            parts.push_back(std::stoi(digits));
            digits.clear();
        } else return false;
    }
    if (digits.empty() || digits.size() > 6) return false;
    if (parts.empty() && digits.size() > 2) {  // hhmm or hhmmss
        if (digits.size() != 4 && digits.size() != 6 && digits.size() != 3 && digits.size() != 5) return false;
        // An odd run lacks the leading zero of its hour: "530" becomes "0530" and reads as 5 and
        // 30, "93015" as 9, 30 and 15.
        if (digits.size() % 2 == 1) digits.insert(0, "0");
        for (size_t k = 0; k < digits.size(); k += 2) parts.push_back(std::stoi(digits.substr(k, 2)));
    } else {
        if (digits.size() > 2) return false;
        parts.push_back(std::stoi(digits));
    }
    // An hour alone is enough, so "5 PM" reads as 5:00 PM.
    if (parts.size() == 1) parts.push_back(0);
    if (parts.size() > 3) return false;
    int h = parts[0], m = parts[1], sec = parts.size() > 2 ? parts[2] : 0;
    if (half != 0) {
        if (h < 1 || h > 12) return false;
        // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives
        // 12 and 5 PM gives 17.
        h = h % 12 + (half == 2 ? 12 : 0);
    }
    Time t = makeTime(h, m, sec);
    // A count of 0 means no time, so for text that is not empty it is taken as a refusal.
    if (t.t == 0) return false;
    out = static_cast<long long>(t.t);
    return true;
}

}  // namespace

bool deformatPicture(std::string_view text, std::string_view picture, Value& out) {
    std::optional<Picture> p = parsePicture(picture);
    if (!p) return false;
    switch (p->kind) {
        case Picture::Number: return deformatNumber(text, p->number, out);
        case Picture::Date: return deformatDate(text, *p, out);
        case Picture::Time: return deformatTime(text, out);
        // Text is cut to the width rather than refused, unlike a number that is too wide.
        case Picture::String: out = cutToChars(text, size_t(p->width)); return true;
    }
    return false;
}

}  // namespace qrv
