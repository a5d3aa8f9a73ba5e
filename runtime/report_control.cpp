/*
 * Gives report controls their display text and bands their list of controls.
 */
#include "runtime/report_control.h"

#include "runtime/report_band.h"
#include "runtime/report_picture.h"

namespace qrv {

// A set use wins over the fixed text and is called afresh each time.
std::string ReportControl::displayText() const { return use ? formatForReport(use(), picture) : text; }

ReportControl& ReportBand::add(ReportControl c) { return controls.emplace_back(std::move(c)); }

ReportControl* ReportBand::find(std::string_view controlName) {
    for (ReportControl& c : controls)
        if (c.name == controlName) return &c;
    return nullptr;
}

}  // namespace qrv
