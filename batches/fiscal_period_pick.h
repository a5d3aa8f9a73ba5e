#pragma once
// The fiscal period fields of the batch windows: the range their spin box runs over, and the
// period list (BrowseGLFiscal picking) behind their "..." button.

#include <cstdint>
#include <optional>

namespace qrv {

struct PeriodRange {
    int first = 0;  // 0 for both when there are no periods
    int last = 0;
};
PeriodRange fiscalPeriodRange();

// The period the user picks from the list opened on `preset`; none when cancelled.
std::optional<uint16_t> pickFiscalPeriod(uint16_t preset);

}  // namespace qrv
