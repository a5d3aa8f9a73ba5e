/*
 * Reads a date column of an import by one of the known formats, in two ways. readImportDate is
 * strict: the parts must be plain numbers that make a real calendar day. constructedImportDate
 * reads each part as a number as best it can, a missing one as 0, and leaves the outcome to
 * makeDate. Both trim the column, look up the format, split the column into three parts and let
 * the format's first letter decide whether day or month leads.
 */
#include "importexport/import_date.h"

#include <algorithm>

#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/digits.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

struct DateParts {
    std::string first, second, third;
};

std::string trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

// Cuts at the first two separators and leaves a further one in the third part: "1/2/3/4" gives
// "1", "2" and "3/4", which wholeNumber then refuses. Fewer than two separators give nothing.
std::optional<DateParts> splitAt(std::string_view text, char separator) {
    const size_t a = text.find(separator);
    if (a == std::string_view::npos) return std::nullopt;
    const size_t b = text.find(separator, a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    return DateParts{trimmed(text.substr(0, a)), trimmed(text.substr(a + 1, b - a - 1)), trimmed(text.substr(b + 1))};
}

// A whole number of one to `most` digits.
std::optional<int> wholeNumber(const std::string& s, size_t most) {
    // The length limit also keeps the sum below within an int, as callers ask for 2 or 4 digits.
    if (s.empty() || s.size() > most) return std::nullopt;
    int n = 0;
    for (char c : s) {
        if (!isDigit(c)) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<Date> dateOf(const DateParts& p, bool dayFirst) {
    const auto month = wholeNumber(dayFirst ? p.second : p.first, 2);
    const auto day = wholeNumber(dayFirst ? p.first : p.second, 2);
    const auto year = wholeNumber(p.third, 4);
    if (!month || !day || !year) return std::nullopt;
    // The number of digits in the column decides, not the format: "99" goes through twoDigitYear,
    // "1999" is taken as it is, and "0099" stays 99, which the next test refuses.
    const int fullYear = p.third.size() <= 2 ? twoDigitYear(*year) : *year;
    // The month is tested before the day, so daysInMonth is asked only about months 1 to 12.
    if (fullYear < 1801 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*month, fullYear))
        return std::nullopt;
    return makeDate(*month, *day, fullYear);
}

// A part as the runtime reads a number: text that is none reads as 0; a number past any day of the
// calendar is held within the constructor's reach (it gives no date for it all the same).
int runtimeNumber(const std::string& part) {
    constexpr long long kFar = 1'000'000'000;
    // The limit of 1,000,000,000 fits an int, so the cast cannot overflow.
    return static_cast<int>(std::clamp(Decimal::fromString(part).toLong(), -kFar, kFar));
}

bool knownFormat(const std::string& f) {
    const std::vector<std::string>& formats = importDateFormats();
    return std::find(formats.begin(), formats.end(), f) != formats.end();
}

// The column split into its parts by the format: at its separator (a part missing is empty), or
// characters 1-2, 3-4 and the rest.
DateParts partsOf(const std::string& column, const std::string& format) {
    // The third character tells separated formats from packed ones: '/' in "MM/DD/YY", 'D' in
    // "MMDDYY". The format must have passed knownFormat, or this index may lie outside it.
    if (format[2] == '/' || format[2] == '-') {
        const char separator = format[2];
        const size_t a = column.find(separator);
        const size_t b = a == std::string::npos ? std::string::npos : column.find(separator, a + 1);
        // With no separator a is npos and substr(0, a) is the whole column: "12" gives "12" and
        // two empty parts.
        return DateParts{trimmed(std::string_view(column).substr(0, a)),
                         a == std::string::npos ? std::string() : trimmed(column.substr(a + 1, b - a - 1)),
                         b == std::string::npos ? std::string() : trimmed(column.substr(b + 1))};
    }
    return DateParts{sub(column, 1, 2), sub(column, 3, 2), column.size() > 4 ? column.substr(4) : std::string()};
}

}  // namespace

// The readers look only at characters 0 and 2 of a listed format, so YY and YYYY read alike. A
// format added here must keep its D or M first and its separator, if it has one, third.
const std::vector<std::string>& importDateFormats() {
    static const std::vector<std::string> formats = {"MM/DD/YY",   "MM-DD-YY",   "MMDDYY",     "MM/DD/YYYY",
                                                     "MM-DD-YYYY", "MMDDYYYY",   "DD/MM/YY",   "DD-MM-YY",
                                                     "DDMMYY",     "DD/MM/YYYY", "DD-MM-YYYY", "DDMMYYYY"};
    return formats;
}

std::optional<Date> readImportDate(std::string_view text, std::string_view format) {
    const std::string column = trimmed(text);
    const std::string f = clip(format);
    // An empty Date means there was nothing to read, a blank column or an unlisted format; nullopt
    // further down means text that is no date.
    if (column.empty() || !knownFormat(f)) return Date{};
    const bool dayFirst = f[0] == 'D';
    std::optional<DateParts> parts;
    if (f[2] == '/' || f[2] == '-') {
        parts = splitAt(column, f[2]);
    } else if (column.size() > 4) {
        // With at least five characters the year part is not empty: "010299" becomes "01", "02"
        // and "99".
        parts = DateParts{column.substr(0, 2), column.substr(2, 2), column.substr(4)};
    }
    if (!parts) return std::nullopt;
    return dateOf(*parts, dayFirst);
}

Date constructedImportDate(std::string_view text, std::string_view format) {
    const std::string column = trimmed(text);
    const std::string f = clip(format);
    // A column without a single digit, such as "n/a", gives an empty date here; otherwise its
    // parts would reach makeDate as zeros.
    if (!knownFormat(f) || std::none_of(column.begin(), column.end(), [](char c) { return isDigit(c); })) return {};
    const DateParts p = partsOf(column, f);
    const bool dayFirst = f[0] == 'D';
    // makeDate takes month, day, year, so the first two parts change places for a format that
    // begins with the day.
    return makeDate(runtimeNumber(dayFirst ? p.second : p.first), runtimeNumber(dayFirst ? p.first : p.second),
                    runtimeNumber(p.third));
}

}  // namespace qrv
