#pragma once
// Readability bars: bands printed in runs of three coloured and three plain. Before a band is
// printed the cycle moves on (1 to 6, then 1 again) and gives the band the bar colour at 1 to 3
// and no colour at 4 to 6. With the bars off, or no colour (0 or less), bands keep their colour and
// the cycle stands still.

#include "runtime/reports/report_band.h"

namespace qrv {

class ReadabilityBarsCycle {
public:
    ReadabilityBarsCycle(bool on, int colour) : on_(on && colour > 0), colour_(colour) {}
    void colour(ReportBand& band) {
        if (!on_) return;
        position_ = position_ >= 6 ? 1 : position_ + 1;
        band.fill = position_ <= 3 ? colour_ : kNoColor;
    }
    void restart() { position_ = 0; }
    int position() const { return position_; }

private:
    bool on_;
    int colour_;
    int position_ = 0;
};

}  // namespace qrv
