/*
 * Loads the fiscal periods once into a vector and answers every later question from that copy, so
 * a calendar does not see changes made to the file after read(). The vector stays in ascending
 * number order, which the lookups and the year scans rely on. fiscalYearOf() finds the bounds of a
 * year from its year-end marks, and ordinaryPeriodsOf() trims those bounds.
 */
#include "ledger/fiscal_calendar.h"

#include <algorithm>

#include "data/glfiscal.h"
#include "runtime/records/local_record.h"
#include "runtime/values/date.h"

namespace qrv {

FiscalCalendar FiscalCalendar::read() {
    FiscalCalendar calendar;
    LocalRecord<GLFISCALRecord> f;
    // This key gives the ascending order that the binary search in find() needs.
    f.file().set("KEYFISCALPERIODUP");
    while (f.file().tryNext() == 0)
        calendar.periods_.push_back({f.rec.FiscalPeriod, f.rec.Description.str(), f.rec.BeginDate, f.rec.EndDate,
                                     kindOf<PeriodStatus>(f.rec.Status.str()), f.rec.FPLabel.str(),
                                     f.rec.YEAREND != 0});
    return calendar;
}

const FiscalPeriod* FiscalCalendar::find(int number) const {
    auto it = std::lower_bound(periods_.begin(), periods_.end(), number,
                               [](const FiscalPeriod& p, int n) { return p.number < n; });
    return it != periods_.end() && it->number == number ? &*it : nullptr;
}

const FiscalPeriod* FiscalCalendar::enclosing(Date day) const {
    for (const FiscalPeriod& p : periods_)
        if (p.encloses(day)) return &p;
    return nullptr;
}

std::optional<PeriodRange> FiscalCalendar::fiscalYearOf(int number) const {
    if (periods_.empty()) return std::nullopt;
    PeriodRange year{periods_.front().number, periods_.back().number};
    // With year-end periods 13 and 26, number 15 moves the first bound to 14, then stops at 26.
    for (const FiscalPeriod& p : periods_) {
        if (p.number < number && p.yearEnd) year.first = p.number + 1;
        if (p.number >= number && p.yearEnd) {
            year.last = p.number;
            break;
        }
    }
    return year;
}

std::optional<PeriodRange> FiscalCalendar::ordinaryPeriodsOf(int number) const {
    std::optional<PeriodRange> year = fiscalYearOf(number);
    if (!year) return year;
    const auto first =
        std::find_if(periods_.begin(), periods_.end(), [&](const FiscalPeriod& p) { return p.number == year->first; });
    const auto last =
        std::find_if(periods_.begin(), periods_.end(), [&](const FiscalPeriod& p) { return p.number == year->last; });
    // The first bound is a year-end number plus one and may not be on file; the year is then
    // returned untrimmed, as is a year of one period.
    if (first == periods_.end() || last == periods_.end() || first >= last) return year;
    const bool startup = first == periods_.begin() && !first->yearEnd && first->begin == first->end;
    if (startup) year->first = std::next(first)->number;
    // The closing period is dropped only if an ordinary one remains: 0 to 13 with a startup period
    // 0 becomes 1 to 12, but 0 to 1 becomes 1 to 1.
    if (last->yearEnd && std::prev(last) >= first + (startup ? 1 : 0)) year->last = std::prev(last)->number;
    return year;
}

bool FiscalCalendar::spansFiscalYears(PeriodRange range) const {
    bool yearEnded = false;
    for (const FiscalPeriod& p : periods_) {
        if (p.number < range.first || p.number > range.last) continue;
        if (yearEnded) return true;
        yearEnded = p.yearEnd;
    }
    return false;
}

}  // namespace qrv
