#pragma once
// Which periods the period list shows (open, closed, locked): the entry "GLPeriods" of section
// "Morvast Quorvel" in "\Quorvel.ini" of the settings folder, one "0" or "1" for each in this order.

#include <cstdint>
#include <string>
#include <string_view>

namespace qrv {

struct PeriodListFlags {
    uint8_t showOpen = 1;
    uint8_t showClosed = 1;
    uint8_t showLocked = 1;
};

// Missing or blank: all three on; a character that is not a digit gives 0.
PeriodListFlags parsePeriodListFlags(std::string_view value);
std::string periodListFlagsText(const PeriodListFlags& flags);  // "101"

PeriodListFlags readPeriodListFlags();
void savePeriodListFlags(const PeriodListFlags& flags);

}  // namespace qrv
