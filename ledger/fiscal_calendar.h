#pragma once
// The fiscal periods (GLFISCAL) as posting and the batch steps look them up: by number, or the
// first period (ascending) whose dates enclose a day.

#include <optional>
#include <string>
#include <vector>

#include "ledger/kinds.h"
#include "runtime/field_types.h"

namespace qrv {

struct FiscalPeriod {
    int number = 0;
    std::string description;
    Date begin;
    Date end;
    std::optional<PeriodStatus> status;   // none for a blank or unknown letter
    std::string label;
    bool yearEnd = false;

    bool encloses(Date day) const { return begin <= day && day <= end; }
    // Whether entries may be posted into it: not locked, not closed.
    bool open() const { return status != PeriodStatus::Locked && status != PeriodStatus::Closed; }
};

class FiscalCalendar {
public:
    static FiscalCalendar read();   // every period, ascending

    const FiscalPeriod* find(int number) const;
    const FiscalPeriod* enclosing(Date day) const;
    const std::vector<FiscalPeriod>& periods() const { return periods_; }

private:
    std::vector<FiscalPeriod> periods_;
};

}  // namespace qrv
