/*
 * Recasts a portrait layout for landscape in one pass over its bands; a second call would widen
 * and spread it again, so processSet tests report.landscape first.
 */
#include "frame/report_landscape.h"

#include <cmath>

namespace qrv {

namespace {

constexpr int kLandscapeGain = 2500;

void spread(ReportRect& at, double factor) {
    at.x = static_cast<int>(std::lround(at.x * factor));
    // With factor 1.25 a width of 200 becomes 250, while a rule of width 10 stays 10.
    if (at.w > 10) at.w = static_cast<int>(std::lround(at.w * factor));
}

}  // namespace

void turnToLandscape(Report& report, double factor, bool spreadHeader) {
    report.landscape = true;
    report.area.w += kLandscapeGain;
    report.area.h -= kLandscapeGain;
    report.forEachBand([factor, spreadHeader](ReportBand& band) {
        if (band.kind == BandKind::PageFooter) band.at.y -= kLandscapeGain;
        // Kept from before the spread: the header's width is still scaled, and just its position
        // is put back.
        const int headerX = band.at.x;
        spread(band.at, factor);
        if (band.kind == BandKind::PageHeader && !spreadHeader) band.at.x = headerX;
        for (ReportControl& c : band.controls) spread(c.at, factor);
    });
}

}  // namespace qrv
