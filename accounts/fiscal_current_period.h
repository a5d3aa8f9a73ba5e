#pragma once
// The company's current fiscal period: kept in the set-up record (SYSTEMS) and, for the running
// program, in CURRENTFISCALPERIOD and CURRENTFPLABEL.

#include <string>
#include <string_view>

#include "runtime/values/result.h"

namespace qrv {

struct CurrentPeriod {
    int period = 0;
    std::string label;
};

// The current period as the set-up record holds it now (0 when there is no set-up record).
CurrentPeriod storedCurrentPeriod();

// Stores the period as the company's current one: reads the set-up record afresh and writes back
// only its current-period fields, so that whatever others stored in it meanwhile (journal numbers
// ...) stays.
Result storeCurrentPeriod(int period, std::string_view label);

// The running program's current period (CURRENTFISCALPERIOD and CURRENTFPLABEL).
void setSessionCurrentPeriod(int period, std::string_view label);

// "Changed Current Fiscal Period from (1) JAN24 to (2) FEB24."
std::string currentPeriodChangeLogText(const CurrentPeriod& from, const CurrentPeriod& to);

}  // namespace qrv
