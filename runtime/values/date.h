#pragma once
// Calendar dates as day numbers and times of day as clock counts.
//
// A date is a day number: 1 is 29 December 1800 (the count starts at 28 December 1800), 0 is "no date".
// Day numbers run to 31 December 9999; a day number % 7 is the weekday, 0 = Sunday.
//
// A time is the runtime's clock count: hundredths of a second since midnight plus one, so 1 is
// midnight, 8,640,000 is 23:59:59.99 and 0 is "no time". The last four digits of the count, written
// with eight digits, are what page-file names take as their "clock digits".

#include <cstdint>
#include <string>

#include "runtime/values/field_types.h"

namespace qrv {

constexpr int32_t kLastDay = 2994626;  // 31 December 9999
constexpr int32_t kTimeMidnight = 1;
constexpr int32_t kTimeLast = 8640000;  // 23:59:59.99

// DATE(month, day, year) as the runtime builds it: a month outside 1..12 rolls into the following or
// earlier years, a day outside the month rolls into the following or earlier months (day 0 is the
// last day of the previous month). A year of 0 to 99 is read in the century window (twoDigitYear).
// A result before 29 December 1800 or after 31 December 9999 is 0 (no date).
Date makeDate(int month, int day, int year);

// The four-digit year for a two-digit one: the year ending in those digits that falls within the
// 100 years from 80 years before this year (by the clock, runtime/values/clock.h) to 19 years after it.
int twoDigitYear(int yy);

struct YMD {
    int year = 0, month = 0, day = 0;  // all 0 for day 0 (no date)
};
YMD splitDate(Date d);
inline int yearOf(Date d) { return splitDate(d).year; }
inline int monthOf(Date d) { return splitDate(d).month; }
inline int dayOf(Date d) { return splitDate(d).day; }
int weekday(Date d);  // 0 = Sunday .. 6 = Saturday

bool isLeapYear(int year);
int daysInMonth(int month, int year);  // month 1..12

// The same day `months` months later (earlier when negative), normalised like makeDate:
// 31 January plus one month is 3 March (2 March in a leap year).
Date addMonths(Date d, int months);
Date firstDayOfMonth(Date d);
Date lastDayOfMonth(Date d);

// "January" .. "December", "Sunday" .. "Saturday", and the three-letter capitals "JAN" .. "DEC";
// empty for a number out of range.
const std::string& monthName(int month);
const std::string& monthAbbrev(int month);
const std::string& weekdayName(int weekday);

// Clock counts. makeTime gives 0 for fields out of range (hours 0..23, minutes and seconds 0..59).
Time makeTime(int hours, int minutes, int seconds = 0, int hundredths = 0);
struct HMS {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};
HMS splitTime(Time t);  // all 0 for 0 (no time); counts beyond a day wrap within the day

}  // namespace qrv
