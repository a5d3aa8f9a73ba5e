// The fixed asset report's format form: the readability bars' colour is chosen by clicking its
// sample (a hand over it), which then shows the colour chosen; no button stands beside it.
#include <gtest/gtest.h>

#include "assets_loans/asset_procedures.h"
#include "runtime/records/local_record.h"
#include "suite/records/equipment.h"
#include "tests/assets_loans/loans_fixture.h"

namespace {

using namespace qrv;
using namespace qrvtest;

class AssetReportFormat : public LoansTest {};

TEST_F(AssetReportFormat, TheBarColourIsChosenByClickingItsSample) {
    auto ui = TestDriver::start(UpdateGLAssetReportLimits, InsertRecord);
    ui.type("?EQLM:ReportTitle", "Coloured").check("?EQLM:COLORBARS");
    EXPECT_TRUE(ui.control("?BarColor").hasHandCursor());
    EXPECT_EQ(ui.window().find("?BarColorButton"), nullptr);
    ui.press("?BarColor");
    ASSERT_EQ(ui.title(), "Readability Bar Color");
    ui.type("?Red", "255").type("?Green", "0").type("?Blue", "0");
    ui.press("?OK");
    EXPECT_EQ(ui.control("?BarColor").colours().background, 255);
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    LocalRecord<EQLIMITSRecord> format;
    ASSERT_EQ(format.file().tryNext(), 0);
    EXPECT_EQ(format.rec.BarColor, 255);
    EXPECT_EQ(format.rec.COLORBARS, 1);
}

}  // namespace
