/*
 * Checks the calendar and time arithmetic on plain day numbers and hundredths of a second. Dates
 * are built with makeDate and taken apart with splitDate, so most tests go one way and back or
 * compare with a known day number. Zero stands for no date or no time throughout, and the
 * functions given it return zero or blank parts. The test of two-digit years fixes the clock
 * first, because their century depends on today's date.
 */
#include <gtest/gtest.h>

#include "runtime/values/clock.h"
#include "runtime/values/date.h"

using namespace qrv;

namespace {
constexpr int32_t k5Mar2006 = 74942;  // counted from 28 December 1800
constexpr int32_t k29Feb2024 = 81512;
}  // namespace

TEST(Date, DayNumbersStartAt29December1800) {
    EXPECT_EQ(makeDate(12, 29, 1800), 1);
    EXPECT_EQ(makeDate(12, 28, 1800), 0);  // before the first day: no date
    // 29, 30 and 31 December are days 1 to 3.
    EXPECT_EQ(makeDate(1, 1, 1801), 4);
    EXPECT_EQ(makeDate(3, 5, 2006), k5Mar2006);
    EXPECT_EQ(makeDate(2, 29, 2024), k29Feb2024);
    EXPECT_EQ(makeDate(12, 31, 9999), kLastDay);
    EXPECT_EQ(makeDate(1, 1, 10000), 0);
    YMD first = splitDate(1);
    EXPECT_EQ(first.year, 1800);
    EXPECT_EQ(first.month, 12);
    EXPECT_EQ(first.day, 29);
    YMD none = splitDate(0);
    EXPECT_EQ(none.year + none.month + none.day, 0);
    EXPECT_EQ(weekday(1), 1);  // a Monday
    // Weekdays run from 0 for Sunday. 74942 is 7 times 10706 with nothing over, and day 1, a
    // Monday, gives 1.
    EXPECT_EQ(weekday(k5Mar2006), 0);  // a Sunday
    EXPECT_EQ(weekdayName(weekday(k5Mar2006)), "Sunday");
}

TEST(Date, SplitsEveryDayBackToItself) {
    // Takes every 97th day, which lands on differing days and months over the whole range; the
    // last day is checked apart.
    for (int32_t d = 1; d < kLastDay; d += 97) {
        YMD p = splitDate(d);
        ASSERT_EQ(makeDate(p.month, p.day, p.year), d) << d;
    }
    YMD last = splitDate(kLastDay);
    EXPECT_EQ(last.year, 9999);
    EXPECT_EQ(splitDate(kLastDay + 1).year, 0);
}

TEST(Date, OutOfRangeMonthsAndDaysRollOver) {
    // Month, day and year given, then the date expected. The month is settled first and the days
    // are counted on from there: 61 April 2006 is 30 days of April and then 31 May, and day 0 of
    // March is the last day of February.
    struct Case {
        int m, d, y;
        int em, ed, ey;
    } cases[] = {
        {13, 1, 2006, 1, 1, 2007},  {1, 32, 2006, 2, 1, 2006}, {3, 0, 2006, 2, 28, 2006},  {3, 0, 2024, 2, 29, 2024},
        {1, 0, 2006, 12, 31, 2005}, {0, 1, 2006, 12, 1, 2005}, {-1, 1, 2006, 11, 1, 2005}, {25, 1, 2006, 1, 1, 2008},
        {2, 30, 2006, 3, 2, 2006},  {2, 30, 2024, 3, 1, 2024}, {12, 32, 2006, 1, 1, 2007}, {1, -1, 2006, 12, 30, 2005},
        {4, 61, 2006, 5, 31, 2006},
    };
    for (auto& c : cases) {
        YMD r = splitDate(makeDate(c.m, c.d, c.y));
        // Packs each date into one number, so 31 May 2006 becomes 20060531 and a single comparison
        // covers all three parts.
        EXPECT_EQ(r.year * 10000 + r.month * 100 + r.day, c.ey * 10000 + c.em * 100 + c.ed)
            << c.m << "/" << c.d << "/" << c.y;
    }
}

TEST(Date, AddsMonthsKeepingTheDay) {
    // The day is kept and rolls over when the new month is too short, so going back a month from
    // 31 March 2006 gives 31 February, which is 3 March again.
    struct Case {
        int m, d, y, add;
        int em, ed, ey;
    } cases[] = {
        {1, 31, 2006, 1, 3, 3, 2006},  // 31 January plus one month is 3 March
        {1, 31, 2024, 1, 3, 2, 2024},  // ... or 2 March in a leap year
        {1, 15, 2006, 12, 1, 15, 2007}, {11, 15, 2006, 3, 2, 15, 2007}, {3, 15, 2006, -3, 12, 15, 2005},
        {3, 31, 2006, -1, 3, 3, 2006},  {6, 28, 2006, 24, 6, 28, 2008},
    };
    for (auto& c : cases) {
        YMD r = splitDate(addMonths(makeDate(c.m, c.d, c.y), c.add));
        EXPECT_EQ(r.year * 10000 + r.month * 100 + r.day, c.ey * 10000 + c.em * 100 + c.ed)
            << c.m << "/" << c.d << "/" << c.y << " + " << c.add;
    }
    // No date stays no date, however many months are added.
    EXPECT_EQ(addMonths(0, 1), 0);
}

TEST(Date, FirstAndLastDayOfMonth) {
    EXPECT_EQ(lastDayOfMonth(makeDate(2, 10, 2024)), k29Feb2024);
    EXPECT_EQ(lastDayOfMonth(makeDate(2, 10, 2100)), makeDate(2, 28, 2100));  // not a leap year
    EXPECT_EQ(lastDayOfMonth(makeDate(12, 5, 2006)), makeDate(12, 31, 2006));
    EXPECT_EQ(firstDayOfMonth(k5Mar2006), makeDate(3, 1, 2006));
    EXPECT_EQ(firstDayOfMonth(0), 0);
    // A century year is a leap year only when 400 divides it: 2000 is, 1900 and 2100 are not.
    EXPECT_EQ(daysInMonth(2, 2000), 29);
    EXPECT_EQ(daysInMonth(2, 1900), 28);
    EXPECT_EQ(daysInMonth(4, 2006), 30);
}

TEST(Date, TwoDigitYearsFallInTheCenturyWindow) {
    // The window moves with the current year, so the expected centuries hold only with the clock
    // fixed in 2026.
    ScopedClock clock(makeDate(6, 15, 2026), makeTime(9, 0));
    EXPECT_EQ(twoDigitYear(6), 2006);
    EXPECT_EQ(twoDigitYear(45), 2045);  // up to 19 years ahead
    EXPECT_EQ(twoDigitYear(46), 1946);  // 80 years back
    EXPECT_EQ(twoDigitYear(0), 2000);
    // makeDate puts a two-digit year through the same window, so year 6 is 2006.
    EXPECT_EQ(makeDate(3, 5, 6), k5Mar2006);
    EXPECT_EQ(yearOf(makeDate(1, 1, 99)), 1999);
}

TEST(Date, NamesMonthsAndDays) {
    EXPECT_EQ(monthName(1), "January");
    EXPECT_EQ(monthName(9), "September");
    EXPECT_EQ(monthAbbrev(1), "JAN");
    EXPECT_EQ(monthAbbrev(12), "DEC");
    // Months outside 1 to 12 have an empty name; they do not roll over as in makeDate.
    EXPECT_EQ(monthName(0), "");
    EXPECT_EQ(monthAbbrev(13), "");
    EXPECT_EQ(weekdayName(6), "Saturday");
}

TEST(Time, CountsHundredthsFromMidnightPlusOne) {
    EXPECT_EQ(makeTime(0, 0), kTimeMidnight);
    EXPECT_EQ(makeTime(0, 0), 1);
    EXPECT_EQ(makeTime(23, 59, 59, 99), kTimeLast);
    // 12 hours are 43200 seconds, 4320000 hundredths, plus one because midnight is 1 and 0 is left
    // for no time.
    EXPECT_EQ(makeTime(12, 0), 4320001);
    // Hours and minutes out of range give no time, where dates would roll over.
    EXPECT_EQ(makeTime(24, 0), 0);
    EXPECT_EQ(makeTime(10, 60), 0);
    HMS t = splitTime(makeTime(17, 30, 15, 42));
    EXPECT_EQ(t.hours, 17);
    EXPECT_EQ(t.minutes, 30);
    EXPECT_EQ(t.seconds, 15);
    EXPECT_EQ(t.hundredths, 42);
    HMS none = splitTime(0);
    EXPECT_EQ(none.hours + none.minutes + none.seconds + none.hundredths, 0);
}
