// Turning a portrait report to landscape: controls spread by the factor, rules keep their width,
// the footer moves up, and the page header keeps its own place unless the report spreads it too.

#include <gtest/gtest.h>

#include "frame/report_landscape.h"

namespace qrv {
namespace {

TEST(ReportLandscape, ControlsSpreadAndTheHeaderKeepsItsPlaceUnlessAskedToSpread) {
    for (const bool spreadHeader : {false, true}) {
        Report r("Landscape");
        r.area = {500, 1000, 7500, 9000};
        ReportBand& header = r.addBand(BandKind::PageHeader, "Header", {500, 500, 7500, 300});
        header.add({.name = "?Title", .at = {1000, 0, 3000, 250}});
        ReportBand& footer = r.addBand(BandKind::PageFooter, "Footer", {500, 10300, 7500, 200});
        footer.add({.name = "?Rule", .at = {100, 0, 10, 10}});
        turnToLandscape(r, 1.3, spreadHeader);
        EXPECT_TRUE(r.landscape);
        EXPECT_EQ(r.area.w, 10000);
        EXPECT_EQ(r.area.h, 6500);
        EXPECT_EQ(header.at.x, spreadHeader ? 650 : 500);
        EXPECT_EQ(header.controls[0].at.x, 1300);
        EXPECT_EQ(header.controls[0].at.w, 3900);
        EXPECT_EQ(footer.at.y, 7800);
        EXPECT_EQ(footer.controls[0].at.x, 130);
        EXPECT_EQ(footer.controls[0].at.w, 10);  // a rule keeps its width
    }
}

}  // namespace
}  // namespace qrv
