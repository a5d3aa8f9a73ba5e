/*
 * Works out a run of fiscal periods in memory, without reading or writing the calendar. The
 * defaults give a starting month and year, computePeriodSeries builds the numbered periods from a
 * request, and the remaining functions read month names and word the texts. On a calendar that has
 * periods, the month comes from the highest period's end date but the year from the request, so
 * the caller must pass the two in step, as the defaults derive them.
 */
#include "accounts/period_series.h"

#include "runtime/values/date.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

constexpr int kDefaultPeriodsToAdd = 18;
constexpr int kDecember = 12;

bool isMonth(int m) { return m >= 1 && m <= 12; }
int nextMonth(int m) { return m >= 12 ? 1 : m + 1; }
int quarterOfMonth(int m) { return (m - 1) / 3 + 1; }

// The month after the one in which the date falls; January after December and for no date.
int monthAfter(Date d) { return d == 0 ? 1 : nextMonth(monthOf(d)); }

// The quarter is that of the day before: a start in January 2024 gives 31 December 2023 and
// quarter 4.
NewPeriod startupPeriod(int startingMonth, int startingYear) {
    NewPeriod p;
    p.beginDate = p.endDate = makeDate(startingMonth, 0, startingYear);  // the day before the first month
    p.quarter = quarterOfMonth(monthOf(p.endDate));
    p.description = "Startup";
    p.label = "START";
    return p;
}

NewPeriod monthPeriod(int month, int year) {
    NewPeriod p;
    p.beginDate = makeDate(month, 1, year);
    p.endDate = lastDayOfMonth(p.beginDate);
    p.description = monthAbbrev(month) + " " + std::to_string(year);
    // Positions count from 1: "JAN 2024" gives "JAN" and "24", which relies on a three-letter
    // month and a four-digit year.
    p.label = sub(p.description, 1, 3) + sub(p.description, 7, 2);
    p.quarter = quarterOfMonth(month);
    return p;
}

NewPeriod yearEndPeriod(const NewPeriod& lastMonth, int year) {
    NewPeriod p;
    p.beginDate = p.endDate = lastMonth.endDate;
    p.description = "Year End " + std::to_string(year);
    p.label = "YREND";
    p.quarter = lastMonth.quarter;
    p.yearEnd = true;
    return p;
}

bool isValid(const PeriodSeriesRequest& r) {
    return r.periodsToAdd > 0 && isMonth(r.fiscalYearEndMonth) && r.startingYear >= kFirstSeriesYear &&
           r.startingYear <= kLastSeriesYear && (r.highestNumber > 0 || isMonth(r.startingMonth));
}

}  // namespace

std::vector<NewPeriod> computePeriodSeries(const PeriodSeriesRequest& request) {
    std::vector<NewPeriod> periods;
    if (!isValid(request)) return periods;
    auto add = [&](NewPeriod p) {
        // The size is taken before the push, so with 12 as the highest number the first period
        // added gets 13.
        p.number = request.highestNumber + static_cast<int>(periods.size()) + 1;
        periods.push_back(std::move(p));
    };

    Date lastEnd = request.highestEndDate;
    if (request.highestNumber == 0) {
        add(startupPeriod(request.startingMonth, request.startingYear));
        lastEnd = periods.back().endDate;
    }
    // After a startup period this leads back to the starting month: March 2024 puts its end on 29
    // February, and the month after is March.
    int month = monthAfter(lastEnd);
    int year = request.startingYear;
    // The count is tested after a whole month, so a request for 1 on an empty calendar yields the
    // startup period and one month. For 18 from January 2024 with a December year end, the run is
    // the startup, twelve months, the year end and January to April 2025. Passing the last year
    // ends the run early.
    do {
        add(monthPeriod(month, year));
        // This must come straight after the month is added, since back() is that month, and before
        // the year moves on, so that December's year end carries its own year.
        if (month == request.fiscalYearEndMonth) add(yearEndPeriod(periods.back(), year));
        if (month == kDecember) ++year;
        month = nextMonth(month);
    } while (static_cast<int>(periods.size()) < request.periodsToAdd && year <= kLastSeriesYear);
    return periods;
}

PeriodSeriesDefaults periodSeriesDefaults(int highestNumber, Date highestEndDate, Date latestYearEndDate, Date today) {
    PeriodSeriesDefaults d;
    if (highestNumber == 0) {
        d.periodsToAdd = kDefaultPeriodsToAdd;
        d.fiscalYearEndMonth = kDecember;
        d.startingMonth = monthOf(today);
        d.startingYear = yearOf(today);
        return d;
    }
    d.fiscalYearEndMonth = latestYearEndDate == 0 ? 0 : monthOf(latestYearEndDate);
    d.startingMonth = monthAfter(highestEndDate);
    // A highest period without an end date gives no year to go on from: this year is the likeliest.
    int endYear = highestEndDate == 0 ? yearOf(today) : yearOf(highestEndDate);
    // An end on 31 December 2024 leads to January 2025, one on 30 June 2024 to July 2024. Without
    // an end date the start is January of this year, with nothing added.
    d.startingYear = endYear + (d.startingMonth == 1 && highestEndDate != 0 ? 1 : 0);
    d.startFixed = true;
    return d;
}

int monthNumberFromName(std::string_view name) {
    for (int m = 1; m <= 12; ++m)
        if (sameText(name, monthName(m))) return m;
    return 0;
}

std::string periodReference(int number, std::string_view description) {
    return "(" + std::to_string(number) + ") " + clip(description);
}

std::string periodReference(const NewPeriod& period) { return periodReference(period.number, period.description); }

std::string addedPeriodsLogText(const std::vector<NewPeriod>& added) {
    // front() and back() need at least one element.
    if (added.empty()) return "";
    return "Added fiscal periods from " + periodReference(added.front()) + " to " + periodReference(added.back());
}

std::string confirmAddPeriodsText(int periodsToAdd) {
    return "Are you sure you want to add " + std::to_string(periodsToAdd) + " fiscal periods?";
}

}  // namespace qrv
