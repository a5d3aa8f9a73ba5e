#include "runtime/reports/report_control.h"

#include "runtime/reports/report_band.h"
#include "runtime/values/picture.h"

namespace qrv {

// A picture pads to its width; the blanks after the text draw nothing and would only shift a
// right-aligned or centred text, so they are dropped.
std::string ReportControl::displayText() const {
    if (!use) return text;
    if (pictureRead.picture() != picture) pictureRead = PictureFormat(picture);
    std::string shown = pictureRead.format(use());
    shown.resize(clipView(shown).size());
    return shown;
}

ReportControl& ReportBand::add(ReportControl c) { return controls.emplace_back(std::move(c)); }

ReportControl* ReportBand::find(std::string_view controlName) {
    for (ReportControl& c : controls)
        if (c.name == controlName) return &c;
    return nullptr;
}

}  // namespace qrv
