/*
 * Checks the period series calculator purely in memory, with no files or windows. Small helpers
 * build a request, either for an empty calendar or for one that goes on after its highest period,
 * computePeriodSeries turns it into a list of new periods, and expectPeriods compares chosen
 * entries field by field. The remaining cases cover the defaults offered before a series is
 * requested and the texts shown or logged around it. Dates are given to makeDate as month, day,
 * year, and a date of 0 stands for none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/period_series.h"
#include "runtime/values/date.h"

using namespace qrv;

namespace {

struct Expected {
    int number;
    const char* description;
    const char* label;
    Date begin, end;
    int quarter;
    bool yearEnd;
};

// The size check guards the indexing below. Being an ASSERT in a void helper, it leaves only this
// helper, so the calling test carries on after a mismatch. Status is not part of Expected because
// each new period must be open ('O').
void expectPeriods(const std::vector<NewPeriod>& got, const std::vector<Expected>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].description);
        EXPECT_EQ(got[i].number, want[i].number);
        EXPECT_EQ(got[i].description, want[i].description);
        EXPECT_EQ(got[i].label, want[i].label);
        EXPECT_EQ(got[i].beginDate, want[i].begin);
        EXPECT_EQ(got[i].endDate, want[i].end);
        EXPECT_EQ(got[i].quarter, want[i].quarter);
        EXPECT_EQ(got[i].yearEnd, want[i].yearEnd);
        EXPECT_EQ(got[i].status, 'O');
    }
}

// Leaves the highest number and highest end date at their defaults, which is what makes the series
// begin with a startup period numbered 1.
PeriodSeriesRequest onEmptyCalendar(int periods, int month, int year, int fiscalYearEnd) {
    PeriodSeriesRequest r;
    r.periodsToAdd = periods;
    r.startingMonth = month;
    r.startingYear = year;
    r.fiscalYearEndMonth = fiscalYearEnd;
    return r;
}

// Sets no starting month: the first month follows from the highest end date, so 4/30/2025 leads to
// MAY 2025.
PeriodSeriesRequest afterHighest(int periods, int year, int fiscalYearEnd, int highestNumber, Date highestEnd) {
    PeriodSeriesRequest r;
    r.periodsToAdd = periods;
    r.startingYear = year;
    r.fiscalYearEndMonth = fiscalYearEnd;
    r.highestNumber = highestNumber;
    r.highestEndDate = highestEnd;
    return r;
}

}  // namespace

// The startup period and the year end count towards the number asked for: 1 startup, 10 months
// from March to December, 1 year end and 6 months of 2026 make 18.
TEST(PeriodSeries, EmptyCalendarWithTheDefaults) {
    auto periods = computePeriodSeries(onEmptyCalendar(18, 3, 2025, 12));
    ASSERT_EQ(periods.size(), 18u);
    expectPeriods({periods[0], periods[1], periods[2], periods[10], periods[11], periods[12], periods[17]},
                  {{1, "Startup", "START", makeDate(2, 28, 2025), makeDate(2, 28, 2025), 1, false},
                   {2, "MAR 2025", "MAR25", makeDate(3, 1, 2025), makeDate(3, 31, 2025), 1, false},
                   {3, "APR 2025", "APR25", makeDate(4, 1, 2025), makeDate(4, 30, 2025), 2, false},
                   {11, "DEC 2025", "DEC25", makeDate(12, 1, 2025), makeDate(12, 31, 2025), 4, false},
                   {12, "Year End 2025", "YREND", makeDate(12, 31, 2025), makeDate(12, 31, 2025), 4, true},
                   {13, "JAN 2026", "JAN26", makeDate(1, 1, 2026), makeDate(1, 31, 2026), 1, false},
                   {18, "JUN 2026", "JUN26", makeDate(6, 1, 2026), makeDate(6, 30, 2026), 2, false}});
    EXPECT_EQ(addedPeriodsLogText(periods), "Added fiscal periods from (1) Startup to (18) JUN 2026");
}

// The startup period lasts one day, and its quarter is that of its own date, not of the first
// month. Starting in January 2025 it falls on 12/31/2024, in quarter 4; starting in May it falls
// on 4/30, in quarter 2 like May itself.
TEST(PeriodSeries, StartupPeriodIsTheDayBeforeTheFirstMonth) {
    struct Case {
        int month, year;
        Date end;
        int quarter;
    };
    const Case cases[] = {
        {1, 2025, makeDate(12, 31, 2024), 4},  {2, 2025, makeDate(1, 31, 2025), 1},
        {3, 2024, makeDate(2, 29, 2024), 1},   {5, 2025, makeDate(4, 30, 2025), 2},
        {8, 2025, makeDate(7, 31, 2025), 3},   {11, 2025, makeDate(10, 31, 2025), 4},
        {12, 2025, makeDate(11, 30, 2025), 4},
    };
    for (const Case& c : cases) {
        // Periods to add 1: the startup period and one month (which does not end the fiscal year).
        auto periods = computePeriodSeries(onEmptyCalendar(1, c.month, c.year, c.month % 12 + 1));
        ASSERT_EQ(periods.size(), 2u) << c.month;
        EXPECT_EQ(periods[0].beginDate, c.end) << c.month;
        EXPECT_EQ(periods[0].endDate, c.end) << c.month;
        EXPECT_EQ(periods[0].quarter, c.quarter) << c.month;
        EXPECT_EQ(periods[1].beginDate, makeDate(c.month, 1, c.year)) << c.month;
    }
}

TEST(PeriodSeries, GoesOnAfterTheHighestPeriod) {
    auto periods = computePeriodSeries(afterHighest(12, 2025, 12, 13, makeDate(12, 31, 2024)));
    // Twelve months and the year-end period, although only twelve were asked for.
    ASSERT_EQ(periods.size(), 13u);
    expectPeriods({periods.front(), periods[11], periods.back()},
                  {{14, "JAN 2025", "JAN25", makeDate(1, 1, 2025), makeDate(1, 31, 2025), 1, false},
                   {25, "DEC 2025", "DEC25", makeDate(12, 1, 2025), makeDate(12, 31, 2025), 4, false},
                   {26, "Year End 2025", "YREND", makeDate(12, 31, 2025), makeDate(12, 31, 2025), 4, true}});
}

// Here the year end fits within the three periods asked for. It repeats the last day of June and
// keeps the calendar quarter, 2, although June closes the fiscal year.
TEST(PeriodSeries, YearEndFollowsTheLastMonthOfTheFiscalYear) {
    expectPeriods(computePeriodSeries(afterHighest(3, 2025, 6, 40, makeDate(4, 30, 2025))),
                  {{41, "MAY 2025", "MAY25", makeDate(5, 1, 2025), makeDate(5, 31, 2025), 2, false},
                   {42, "JUN 2025", "JUN25", makeDate(6, 1, 2025), makeDate(6, 30, 2025), 2, false},
                   {43, "Year End 2025", "YREND", makeDate(6, 30, 2025), makeDate(6, 30, 2025), 2, true}});
}

TEST(PeriodSeries, MonthsEndOnTheirLastDay) {
    // The startup period and twelve months already make 13; the year end still comes with
    // December, so one more than requested is returned.
    auto periods = computePeriodSeries(onEmptyCalendar(13, 1, 2023, 12));
    ASSERT_EQ(periods.size(), 14u);  // startup, twelve months, year end
    for (int m = 1; m <= 12; ++m) {
        // The startup period sits at index 0, so month m is found at index m. The quarter formula
        // gives March (3 - 1) / 3 + 1 = 1 and April (4 - 1) / 3 + 1 = 2.
        const NewPeriod& p = periods[size_t(m)];
        EXPECT_EQ(p.beginDate, makeDate(m, 1, 2023)) << m;
        EXPECT_EQ(p.endDate, makeDate(m, daysInMonth(m, 2023), 2023)) << m;
        EXPECT_EQ(p.quarter, (m - 1) / 3 + 1) << m;
    }
}

TEST(PeriodSeries, FebruaryOfLeapYears) {
    struct Case {
        int year, lastDay;
    };
    // The century years tell the full leap year rule from a plain division by four: 2000 is
    // divisible by 400 and has a 29th, 2100 is not and has none.
    for (Case c : {Case{2024, 29}, Case{2025, 28}, Case{2000, 29}, Case{2100, 28}}) {
        auto periods = computePeriodSeries(onEmptyCalendar(1, 2, c.year, 12));
        ASSERT_EQ(periods.size(), 2u);
        EXPECT_EQ(periods[1].endDate, makeDate(2, c.lastDay, c.year)) << c.year;
    }
}

// A request with one unusable value yields an empty list rather than a partial series, and the log
// text of an empty list is empty too.
TEST(PeriodSeries, NothingForRequestsThatCannotBeMet) {
    EXPECT_TRUE(computePeriodSeries(onEmptyCalendar(0, 3, 2025, 12)).empty());
    EXPECT_TRUE(computePeriodSeries(onEmptyCalendar(18, 3, 2025, 0)).empty());  // fiscal year end left blank
    EXPECT_TRUE(computePeriodSeries(onEmptyCalendar(18, 13, 2025, 12)).empty());
    EXPECT_TRUE(computePeriodSeries(onEmptyCalendar(18, 3, 25, 12)).empty());  // a two-digit year
    EXPECT_TRUE(addedPeriodsLogText({}).empty());
}

TEST(PeriodSeries, DefaultsOfAnEmptyCalendar) {
    // With no highest period the start is taken from the day passed in, 8/14/2026, and stays open
    // to change (startFixed is false).
    PeriodSeriesDefaults d = periodSeriesDefaults(0, 0, 0, makeDate(8, 14, 2026));
    EXPECT_EQ(d.periodsToAdd, 18);
    EXPECT_EQ(d.startingMonth, 8);
    EXPECT_EQ(d.startingYear, 2026);
    EXPECT_EQ(d.fiscalYearEndMonth, 12);
    EXPECT_FALSE(d.startFixed);
}

// Once periods exist, the start is the month after the highest end date and is fixed. The fiscal
// year end is the month of the latest year-end period, so 3/31/2024 gives 3, and the number of
// periods is left at 0 for the user to fill in.
TEST(PeriodSeries, DefaultsFollowTheCalendar) {
    struct Case {
        Date highestEnd, yearEndEnd;
        int month, year, fiscalYearEnd;
    };
    const Case cases[] = {
        {makeDate(12, 31, 2024), makeDate(12, 31, 2024), 1, 2025, 12},
        {makeDate(6, 30, 2024), makeDate(12, 31, 2023), 7, 2024, 12},
        {makeDate(6, 30, 2024), makeDate(3, 31, 2024), 7, 2024, 3},
        {makeDate(6, 30, 2024), 0, 7, 2024, 0},  // no year-end period yet: left blank
        {0, 0, 1, 2026, 0},  // a highest period without an end date
    };
    for (const Case& c : cases) {
        PeriodSeriesDefaults d = periodSeriesDefaults(5, c.highestEnd, c.yearEndEnd, makeDate(8, 14, 2026));
        EXPECT_EQ(d.periodsToAdd, 0);
        EXPECT_EQ(d.startingMonth, c.month);
        EXPECT_EQ(d.startingYear, c.year);
        EXPECT_EQ(d.fiscalYearEndMonth, c.fiscalYearEnd);
        EXPECT_TRUE(d.startFixed);
    }
}

// Trailing blanks are ignored in a month name, and 0 means that no month was recognised.
TEST(PeriodSeries, MonthNamesAndTexts) {
    EXPECT_EQ(monthNumberFromName("January"), 1);
    EXPECT_EQ(monthNumberFromName("December  "), 12);
    EXPECT_EQ(monthNumberFromName(""), 0);
    EXPECT_EQ(monthNumberFromName("Smarch"), 0);
    EXPECT_EQ(confirmAddPeriodsText(18), "Are you sure you want to add 18 fiscal periods?");
}
