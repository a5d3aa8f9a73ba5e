/*
 * Converts between calendar dates and day numbers, and between times of day and clock counts.
 * Dates pass through a count of days from 1970, which kEpoch shifts to the runtime's own day 0.
 * makeDate() does the rolling over and range checks, and the month functions lean on it by passing
 * months or days outside the calendar. Two-digit years depend on the current clock.
 */
#include "runtime/values/date.h"

#include <array>

#include "runtime/values/clock.h"

namespace qrv {

namespace {

// Days from 1 January 1970 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long long daysFromCivil(long long y, int m, int d) {
    // The year is taken to start in March, which puts the leap day last and lets one formula give
    // the days before each month.
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of daysFromCivil(): finds the 400-year era, the year in it, then the March-based month
// and day.
YMD civilFromDays(long long z) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    int d = int(doy - (153 * mp + 2) / 5 + 1);
    int m = int(mp < 10 ? mp + 3 : mp - 9);
    return YMD{int(yoe + era * 400 + (m <= 2)), m, d};
}

// Comes to -61730, the days from 1 January 1970 back to day 0.
const long long kEpoch = daysFromCivil(1800, 12, 28);  // day number 0

// Rounds down where plain division rounds toward zero: floorDiv(-1, 12) is -1, not 0.
long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// In 2025 the window starts at 1945, so 45 gives 1945, while 44 gives 1944 first and is moved to
// 2044.
int twoDigitYear(int yy) {
    int first = yearOf(today()) - 80;
    int year = first - first % 100 + yy;
    return year < first ? year + 100 : year;
}

Date makeDate(int month, int day, int year) {
    long long y = year;
    if (y >= 0 && y <= 99) y = twoDigitYear(int(y));
    long long m0 = static_cast<long long>(month) - 1;  // months past December carry into the years
    // Month 14 has m0 = 13, which becomes February of the next year; month 0 has m0 = -1, which
    // becomes December of the year before.
    y += floorDiv(m0, 12);
    m0 -= floorDiv(m0, 12) * 12;
    // Looser than the final range because the day is still to be added: lastDayOfMonth() reaches
    // 31 December 9999 as day 0 of January 10000.
    if (y < 1700 || y > 10000) return 0;
    long long n = daysFromCivil(y, int(m0) + 1, 1) + day - 1 - kEpoch;
    if (n < 1 || n > kLastDay) return 0;
    return int32_t(n);
}

YMD splitDate(Date d) {
    if (d.day < 1 || d.day > kLastDay) return {};
    return civilFromDays(kEpoch + d.day);
}

// The second % 7 keeps a negative day number within 0..6.
int weekday(Date d) { return int(((d.day % 7) + 7) % 7); }

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

Date addMonths(Date d, int months) {
    if (d.day == 0) return 0;
    YMD p = splitDate(d);
    return makeDate(p.month + months, p.day, p.year);
}

Date firstDayOfMonth(Date d) {
    if (d.day == 0) return 0;
    YMD p = splitDate(d);
    return makeDate(p.month, 1, p.year);
}

Date lastDayOfMonth(Date d) {
    if (d.day == 0) return 0;
    YMD p = splitDate(d);
    return makeDate(p.month + 1, 0, p.year);
}

namespace {
const std::string kNone;
const std::array<std::string, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
const std::array<std::string, 12> kAbbrevs = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const std::array<std::string, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
}  // namespace

const std::string& monthName(int m) { return m >= 1 && m <= 12 ? kMonths[size_t(m - 1)] : kNone; }
const std::string& monthAbbrev(int m) { return m >= 1 && m <= 12 ? kAbbrevs[size_t(m - 1)] : kNone; }
const std::string& weekdayName(int w) { return w >= 0 && w <= 6 ? kWeekdays[size_t(w)] : kNone; }

Time makeTime(int hours, int minutes, int seconds, int hundredths) {
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 || hundredths < 0 ||
        hundredths > 99)
        return 0;
    // 12:30:00.00 gives 4320000 + 180000 + 1 = 4500001. The added 1 keeps midnight apart from 0,
    // no time.
    return hours * 360000 + minutes * 6000 + seconds * 100 + hundredths + 1;
}

HMS splitTime(Time t) {
    if (t.t <= 0) return {};
    // Taking off the 1 first makes 8640000 read as 23:59:59.99 and 8640001 wrap to midnight.
    int c = (t.t - 1) % (kTimeLast);
    return HMS{c / 360000, c / 6000 % 60, c / 100 % 60, c % 100};
}

}  // namespace qrv
