// The fixed asset report's format form: the readability bars' colour is chosen by clicking its
// sample (a hand over it), which then shows the colour chosen; no button stands beside it.
#include <gtest/gtest.h>

#include "assets_loans/asset_procedures.h"
#include "runtime/records/local_record.h"
#include "runtime/records/write_fault.h"
#include "runtime/values/text.h"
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

// The effective month's field stands with the option's second button and its calendar, without a
// prompt of its own; both are usable only with that button chosen.
TEST_F(AssetReportFormat, TheEffectiveMonthHasNoPromptOfItsOwn) {
    auto ui = TestDriver::start(UpdateGLAssetReportLimits, InsertRecord);
    EXPECT_EQ(ui.window().find("?EQLM:DATEFROM:Prompt"), nullptr);
    EXPECT_FALSE(ui.enabled("?EQLM:DATEFROM"));
    ui.press("?EQLM:SELECTEDDATES:Month");
    EXPECT_TRUE(ui.enabled("?EQLM:DATEFROM") && ui.enabled("?DateCalendar"));
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
}

// "Save and Print" of a new format stores it and prints it; the form stays open under the caption
// it opened with, and OK then changes the stored format rather than adding another.
TEST_F(AssetReportFormat, SaveAndPrintKeepsTheNewFormatsCaption) {
    auto ui = TestDriver::start(UpdateGLAssetReportLimits, InsertRecord);
    EXPECT_EQ(ui.title(), "Adding a Fixed Asset Listing  (New)");
    ui.type("?EQLM:ReportTitle", "Printed at once");
    ui.press("?SaveAndPrint");
    while (ui.showsMessage()) ui.answer(1);  // no asset: nothing to print
    EXPECT_EQ(ui.title(), "Adding a Fixed Asset Listing  (New)");
    ui.type("?EQLM:ReportTitle", "Renamed").press("?OK");
    ASSERT_TRUE(ui.finished());
    LocalRecord<EQLIMITSRecord> format;
    ASSERT_EQ(format.file().tryNext(), 0);
    EXPECT_EQ(clip(format.rec.ReportTitle.str()), "Renamed");
    EXPECT_NE(format.file().tryNext(), 0) << "one format";
}

// A stored format that cannot be written again before it prints says so in a plain box (the file
// error's text and step, no caption, no icon), and nothing prints.
TEST_F(AssetReportFormat, AFormatThatCannotBeSavedForPrintingSaysSoInAPlainBox) {
    auto ui = TestDriver::start(UpdateGLAssetReportLimits, InsertRecord);
    ui.type("?EQLM:ReportTitle", "Printed at once");
    ui.press("?SaveAndPrint");
    while (ui.showsMessage()) ui.answer(1);  // no asset: nothing to print
    ui.type("?EQLM:ReportTitle", "Renamed");
    failWriteAfter(0);
    ui.press("?SaveAndPrint");
    failWriteAfter(-1);
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_NE(ui.message().text.find(" Saving EQLimits"), std::string::npos) << ui.message().text;
    EXPECT_EQ(ui.message().title, "");
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer(1);
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;  // no run followed
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

}  // namespace
