#pragma once
// Adding several fiscal periods at once: the monthly periods, the one-day year-end period after the
// last month of every fiscal year and, on an empty calendar, the startup period before the first month.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/field_types.h"

namespace qrv {

// The years a series may start in.
inline constexpr int kFirstSeriesYear = 1801;
inline constexpr int kLastSeriesYear = 9999;

// One period to be added to the calendar, as its GLFISCAL record takes it.
struct NewPeriod {
    int number = 0;  // the next after the highest, in the order of adding
    std::string description;  // "JAN 2024", "Year End 2024", "Startup"
    std::string label;  // "JAN24", "YREND", "START"
    Date beginDate;
    Date endDate;
    int quarter = 0;  // calendar quarter of the period's month
    bool yearEnd = false;
    char status = 'O';
};

// The calendar as it stands and what the user asked for.
struct PeriodSeriesRequest {
    int periodsToAdd = 0;  // year-end periods and the startup period count too
    int startingMonth = 0;  // 1..12; read only for an empty calendar
    int startingYear = 0;
    int fiscalYearEndMonth = 0;  // 1..12: the month after which a year-end period is added
    int highestNumber = 0;  // highest period of the calendar; 0: the calendar is empty
    Date highestEndDate;  // end date of that period
};

// The periods to add, in order. At least one month is always added; a month that ends the fiscal year
// is always followed by its year-end period, even past the count. Nothing when periodsToAdd is not
// positive, a month is out of 1..12 or the starting year is outside 1801..9999.
std::vector<NewPeriod> computePeriodSeries(const PeriodSeriesRequest& request);

// What the window offers when it opens.
struct PeriodSeriesDefaults {
    int periodsToAdd = 0;
    int startingMonth = 0;
    int startingYear = 0;
    int fiscalYearEndMonth = 0;  // 0: blank
    bool startFixed = false;  // starting month and year follow the calendar and cannot be changed
};
// highestNumber 0: empty calendar (18 periods, from this month, fiscal year ending in December).
// Otherwise the months go on after the highest period's end date, and the fiscal year ends in the month
// of the latest year-end period's end date (`latestYearEndDate`, 0 when the calendar has none).
PeriodSeriesDefaults periodSeriesDefaults(int highestNumber, Date highestEndDate, Date latestYearEndDate, Date today);

// "January" .. "December" as the drop lists show them: 1 .. 12; 0 for a blank or unknown name.
int monthNumberFromName(std::string_view name);

// "(" number ") " description (trailing blanks cut): how the log names a period added or deleted.
std::string periodReference(int number, std::string_view description);
std::string periodReference(const NewPeriod& period);
// "Added fiscal periods from (1) Startup to (18) JUN 2025"; empty when nothing was added.
std::string addedPeriodsLogText(const std::vector<NewPeriod>& added);

std::string confirmAddPeriodsText(int periodsToAdd);
inline constexpr std::string_view kConfirmAddPeriodsTitle = "Confirm Adding Multiple Fiscal Periods";
inline constexpr std::string_view kPeriodsAddedMessage =
    "Fiscal Periods have been added and are ready for transaction processing.";
inline constexpr std::string_view kPeriodsAddedTitle = "Process Complete";

}  // namespace qrv
