// A favourite report added from its list is on its user's menu, and opening it from there shows
// the list with that one report.
#include <gtest/gtest.h>

#include "host/installation/favourite_reports.h"
#include "suite/services/running_procedures.h"
#include "tests/host/signed_in_installation.h"
#include "runtime/windows/headless_display.h"
#include "runtime/windows/window.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

class FavouriteReports : public test::SignedInInstallation {
protected:
    // Two new transaction listings through the list's form; the first becomes a favourite.
    static void addTwoSetsAndAFavourite() {
        auto ui = TestDriver::start("BROWSEGLTRANSLIMITS");
        for (const char* title : {"Month end", "Year end"}) {
            ui.press("?Insert").type("?GLL:ReportTitle", title).press("?OK");
            ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
        }
        ASSERT_EQ(ui.rowCount("?Browse:1"), 2);
        ui.pick("?Browse:1", 1);  // in title order: "Month end"
        ui.press("?Favorite");
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, "Report Added");
        ui.answer(1);
        ui.press("?Close");
    }
};

TEST_F(FavouriteReports, AFavouriteIsOnItsUsersMenuAndOpensItsListOnThatReport) {
    EXPECT_TRUE(favouriteMenu("ADM").empty());
    addTwoSetsAndAFavourite();
    const std::vector<MenuEntry> menu = favouriteMenu("ADM");
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].group, kFavouritesGroup);
    EXPECT_EQ(menu[0].caption, "G/L Transaction Listing: Month end");
    EXPECT_EQ(menu[0].procedure, "BROWSEGLTRANSLIMITS");
    EXPECT_NE(menu[0].favourite, 0);
    EXPECT_TRUE(favouriteMenu("ACC").empty()) << "another user's favourite";

    HeadlessDisplay display;
    RunningProcedures procedures;
    EXPECT_FALSE(startFavourite("ADM", static_cast<uint16_t>(menu[0].favourite + 1), procedures, &display));
    ASSERT_TRUE(startFavourite("ADM", menu[0].favourite, procedures, &display));
    display.settle();
    Window* list = display.activeWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ((*list)["?Browse:1"].rowCount(), 1) << "the list shows the favourite alone";
    EXPECT_TRUE((*list)["?Insert"].hidden());
    display.closeDown();
    procedures.joinAll();
}

}  // namespace
