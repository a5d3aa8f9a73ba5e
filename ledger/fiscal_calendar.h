#pragma once
// The fiscal periods (GLFISCAL) as posting and the batch steps look them up: by number, or the
// first period (ascending) whose dates enclose a day.

#include <optional>
#include <string>
#include <vector>

#include "ledger/kinds.h"
#include "runtime/values/field_types.h"

namespace qrv {

struct FiscalPeriod {
    int number = 0;
    std::string description;
    Date begin;
    Date end;
    std::optional<PeriodStatus> status;  // none for a blank or unknown letter
    std::string label;
    bool yearEnd = false;

    bool encloses(Date day) const { return begin <= day && day <= end; }
    // Whether entries may be posted into it: not locked, not closed.
    bool open() const { return status != PeriodStatus::Locked && status != PeriodStatus::Closed; }
};

struct PeriodRange {
    int first = 0;
    int last = 0;
};

class FiscalCalendar {
public:
    static FiscalCalendar read();  // every period, ascending

    const FiscalPeriod* find(int number) const;
    const FiscalPeriod* enclosing(Date day) const;
    // The fiscal year a period number falls in: from the period after the last year-end period
    // before it (the first period on file without one) to the first year-end period at or after it
    // (the last period on file without one). None on an empty calendar.
    std::optional<PeriodRange> fiscalYearOf(int number) const;
    // The ordinary periods of that fiscal year: without the startup period before the calendar's
    // first month (a one-day period first on file) nor the year-end closing period.
    std::optional<PeriodRange> ordinaryPeriodsOf(int number) const;
    // Whether the periods on file from range.first to range.last belong to more than one fiscal
    // year (a year-end period among them is followed by another of them).
    bool spansFiscalYears(PeriodRange range) const;
    const std::vector<FiscalPeriod>& periods() const { return periods_; }

private:
    std::vector<FiscalPeriod> periods_;
};

}  // namespace qrv
