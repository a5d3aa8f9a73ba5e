// A small stand-in for the shared picture formatter: numbers (@n), dates (@d1/@d2), times (@t) and
// text (@s). Controls reach it only through controlText/controlValue, so the full formatter can
// take its place without touching them.
#include "runtime/control_picture.h"

#include <cctype>
#include <cstdio>

namespace qrv {
namespace {

struct NumberPicture {
    int decimals = 0;
    bool grouping = true;
    bool blankWhenZero = false;
    bool zeroPad = false;
    bool currency = false;
    int width = 0;
};

// Reads the options up to the first digit, then width and decimals: "@n$10.2" gives currency,
// width 10 and two decimals. The width matters only for zero padding. A "b" anywhere after "@n"
// blanks zeros.
NumberPicture parseNumberPicture(std::string_view pic) {
    NumberPicture np;
    size_t i = 2;   // after "@n"
    while (i < pic.size() && !std::isdigit(static_cast<unsigned char>(pic[i]))) {
        if (pic[i] == '$') np.currency = true;
        if (pic[i] == '_') np.grouping = false;
        ++i;
    }
    // The leading 0 is not skipped, as it adds nothing to the width: "05" still reads as 5.
    if (i < pic.size() && pic[i] == '0') { np.zeroPad = true; np.grouping = false; }
    while (i < pic.size() && std::isdigit(static_cast<unsigned char>(pic[i]))) np.width = np.width * 10 + (pic[i++] - '0');
    if (i < pic.size() && pic[i] == '.') {
        ++i;
        np.decimals = 0;
        while (i < pic.size() && std::isdigit(static_cast<unsigned char>(pic[i]))) np.decimals = np.decimals * 10 + (pic[i++] - '0');
    }
    np.blankWhenZero = pic.find_first_of("bB", 2) != std::string_view::npos;
    return np;
}

// Expects digits without a sign. A comma goes in where a multiple of three digits remains:
// "1234567" becomes "1,234,567".
std::string groupThousands(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int k = 0; k < n; ++k) {
        if (k > 0 && (n - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    return out;
}

std::string formatNumber(const Decimal& v, std::string_view pic) {
    NumberPicture np = parseNumberPicture(pic);
    // Rounding comes before the zero test, so 0.004 with two decimals counts as zero and can be
    // blanked.
    Decimal r = v.rounded(np.decimals);
    if (np.blankWhenZero && r.isZero()) return "";
    // The sign is taken off so that padding and grouping see digits only, and is put back before
    // the currency sign, as in "-$1,234".
    std::string plain = r.abs().toString();
    std::string whole = plain.substr(0, plain.find('.'));
    std::string frac = plain.find('.') == std::string::npos ? "" : plain.substr(plain.find('.'));
    if (np.zeroPad && static_cast<int>(whole.size()) < np.width) whole.insert(0, np.width - whole.size(), '0');
    if (np.grouping) whole = groupThousands(whole);
    return std::string(r.isNegative() ? "-" : "") + (np.currency ? "$" : "") + whole + frac;
}

// Day 0 is 28 December 1800.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end. January and February
    // therefore belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years too, so the year within the 400-year era stays between 0 and
    // 399.
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = static_cast<unsigned>(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
// Dates are stored as days after this one, so 1 January 1801 is day 4 and 0 is free to mean no
// date.
const long long kDayZero = daysFromCivil(1800, 12, 28);

// The inverse of daysFromCivil. Months are counted from March as 0, so 10 and 11 are January and
// February and the year is raised by one for them.
void civilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = static_cast<unsigned>(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// "@d1" and "@d1b" match, but "@d10" does not.
bool twoDigitYear(std::string_view pic) { return pic.size() > 2 && (pic.substr(2) == "1" || pic.substr(2, 2) == "1b"); }

std::string formatDate(long long day, std::string_view pic) {
    if (day <= 0) return "";
    int y; unsigned m, d;
    civilFromDays(day + kDayZero, y, m, d);
    char buf[32];
    if (twoDigitYear(pic)) std::snprintf(buf, sizeof buf, "%02u/%02u/%02d", m, d, y % 100);
    else std::snprintf(buf, sizeof buf, "%02u/%02u/%04d", m, d, y);
    return buf;
}

bool parseDate(std::string_view text, Value& out) {
    unsigned m = 0, d = 0;
    int y = 0;
    char extra = 0;
    std::string s(text);
    if (s.find_first_not_of(' ') == std::string::npos) { out = 0LL; return true; }
    // The final %c catches anything left after the year: "1/2/2024x" fills four fields and is
    // refused.
    if (std::sscanf(s.c_str(), " %u/%u/%d %c", &m, &d, &y, &extra) != 3) return false;
    // 49 becomes 2049 and 50 becomes 1950.
    if (y < 100) y += y < 50 ? 2000 : 1900;
    if (m < 1 || m > 12 || d < 1 || d > 31) return false;
    long long day = daysFromCivil(y, m, d) - kDayZero;
    int cy; unsigned cm, cd;
    // Converting back exposes days the month does not have: 31 April comes back as 1 May and is
    // refused. Dates up to day zero are refused too.
    civilFromDays(day + kDayZero, cy, cm, cd);
    if (cm != m || cd != d || day <= 0) return false;
    out = day;
    return true;
}

std::string formatTime(long long t) {
    if (t <= 0) return "";
    // Times count from 1 at midnight, with 6000 units to the minute, so 0 can mean no time. 13:30
    // is 810 * 6000 + 1 = 4860001.
    long long minutes = (t - 1) / 6000;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes / 60 % 24, minutes % 60);
    return buf;
}

bool parseTime(std::string_view text, Value& out) {
    unsigned h = 0, mi = 0;
    std::string s(text);
    if (s.find_first_not_of(' ') == std::string::npos) { out = 0LL; return true; }
    if (std::sscanf(s.c_str(), " %u:%u", &h, &mi) != 2 || h > 23 || mi > 59) return false;
    out = static_cast<long long>((h * 60 + mi) * 6000 + 1);
    return true;
}

bool isNumberType(FieldType t) {
    return t != FieldType::String && t != FieldType::Date && t != FieldType::Time;
}

// Gives the letter after "@" in lower case, or 0 when there is no picture.
char pictureKind(std::string_view pic) {
    return pic.size() >= 2 && pic[0] == '@' ? static_cast<char>(std::tolower(static_cast<unsigned char>(pic[1]))) : 0;
}

}  // namespace

// A number, date or time picture decides the format whatever the field's type. With other pictures
// the type decides.
std::string controlText(const Value& value, FieldType type, std::string_view picture) {
    switch (pictureKind(picture)) {
    case 'n': return formatNumber(valueToDecimal(value), picture);
    case 'd': return formatDate(valueToLong(value), picture);
    case 't': return formatTime(valueToLong(value));
    default: break;
    }
    if (type == FieldType::Date) return formatDate(valueToLong(value), "@d2");
    if (type == FieldType::Time) return formatTime(valueToLong(value));
    return valueToString(value);
}

bool controlValue(std::string_view text, FieldType type, std::string_view picture, Value& out) {
    char kind = pictureKind(picture);
    if (kind == 'd' || (kind == 0 && type == FieldType::Date)) return parseDate(text, out);
    if (kind == 't' || (kind == 0 && type == FieldType::Time)) return parseTime(text, out);
    if (isNumberType(type) || kind == 'n') {
        std::string digits;
        bool negative = false;
        // Grouping, currency signs and spaces are dropped, and an opening parenthesis means
        // negative: "(1,250)" is read as -1250.
        for (char c : text) {
            if (c == ',' || c == '$' || c == ' ') continue;
            if (c == '(' || c == ')') { negative = negative || c == '('; continue; }
            digits += c;
        }
        Decimal d;
        // An emptied entry counts as zero rather than as an error.
        if (digits.empty()) d = Decimal(0);
        else if (!Decimal::parse(digits, d)) return false;
        if (negative) d = -d;
        if (type == FieldType::Real) out = d.toDouble();
        else if (type == FieldType::Decimal || type == FieldType::String) out = d;
        else out = d.toLong();
        return true;
    }
    out = std::string(text);
    return true;
}

}  // namespace qrv
