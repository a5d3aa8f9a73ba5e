#pragma once
// Readability bars: bands printed in runs of three coloured and three plain. Before a band is
// printed the cycle moves on (1 to 6, then 1 again) and gives the band the bar colour at 1 to 3
// and no colour at 4 to 6. With the bars off, or no colour (0 or less), bands keep their colour and
// the cycle stands still.
//
// A cycle keeps its position itself, from 0, or in the module's one counter, which the balance
// reports and the fixed asset report share: the trial balance, the chart of accounts and the cash
// disbursements summary start it again, and the subsidiary schedule and the fixed asset report go on
// from where the last of them left it.

#include <atomic>
#include <cstdint>

#include "runtime/reports/report_band.h"

namespace qrv {

// The module's bar counter: one for the process, 0 when the module is loaded.
inline std::atomic<uint8_t> ReadabilityBarCounter{0};

class ReadabilityBarsCycle {
public:
    // `counter`: where the position is kept; none: in the cycle itself, from 0.
    ReadabilityBarsCycle(bool on, int colour, std::atomic<uint8_t>* counter = nullptr)
        : on_(on && colour > 0), colour_(colour), counter_(counter) {}
    void colour(ReportBand& band) {
        if (!on_) return;
        const int next = position() >= 6 ? 1 : position() + 1;
        setPosition(next);
        band.fill = next <= 3 ? colour_ : kNoColor;
    }
    void restart() { setPosition(0); }
    int position() const { return counter_ ? counter_->load() : own_; }

private:
    void setPosition(int p) {
        if (counter_) counter_->store(static_cast<uint8_t>(p));
        else own_ = p;
    }

    bool on_;
    int colour_;
    std::atomic<uint8_t>* counter_;
    int own_ = 0;
};

}  // namespace qrv
