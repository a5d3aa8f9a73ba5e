// The class codes of the fixed asset report's formats: the drop list's own values and nothing else
// (not the codes the assets use); a code typed that the list lacks opens the list's editor with it,
// ready to be added; and the editor adds, changes and removes values, refusing a blank or a
// repeated one.
#include <gtest/gtest.h>

#include "assets_loans/asset_procedures.h"
#include "runtime/records/local_record.h"
#include "suite/records/droplist.h"
#include "suite/services/drop_list.h"
#include "suite/services/call_globals.h"
#include "tests/assets_loans/loans_fixture.h"

namespace {

using namespace qrv;
using namespace qrvtest;

class ClassCodeList : public LoansTest {
protected:
    static std::vector<std::string> offered(TestDriver& ui, const char* combo) { return ui.control(combo).itemTexts(); }
};

TEST_F(ClassCodeList, ACodeTheListLacksIsAddedThroughItsEditor) {
    addAsset({.id = "EX-200", .description = "Excavator", .classCode = "EARTHMOVING"});
    auto ui = TestDriver::start(UpdateGLAssetReportLimits, InsertRecord);
    ui.type("?EQLM:ReportTitle", "By class").check("?EQLM:SELECTEDCLASS");
    EXPECT_EQ(offered(ui, "?EQLM:ClassFrom"), std::vector<std::string>{});  // an asset's code is not the list's
    ui.type("?EQLM:ClassFrom", "CRANES");
    ASSERT_EQ(ui.title(), "Drop List Values  (EQH Class Code)");
    EXPECT_EQ(ui.text("?DRP:Value"), "CRANES");
    ui.press("?Insert");
    EXPECT_EQ(ui.row("?List", 1), std::vector<std::string>{"CRANES"});
    ui.press("?Close");
    ASSERT_EQ(ui.title(), "Adding a Fixed Asset Listing  (New)");
    EXPECT_EQ(offered(ui, "?EQLM:ClassTo"), std::vector<std::string>{"CRANES"});
    EXPECT_EQ(ui.text("?EQLM:ClassFrom"), "CRANES");
    ui.type("?EQLM:ClassTo", "CRANES");  // a code the list has: no editor
    EXPECT_EQ(ui.title(), "Adding a Fixed Asset Listing  (New)");
    ui.type("?EQLM:ClassTo", "EARTHMOVING");  // an asset's code the list lacks: the editor
    ASSERT_EQ(ui.title(), "Drop List Values  (EQH Class Code)");
    ui.press("?Insert").press("?Close");
    EXPECT_EQ(offered(ui, "?EQLM:ClassFrom"), (std::vector<std::string>{"CRANES", "EARTHMOVING"}));
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(dropListValues(kClassCodeList), (std::vector<std::string>{"CRANES", "EARTHMOVING"}));
}

TEST_F(ClassCodeList, TheEditorAddsChangesAndRemovesValues) {
    REPORTFILTER.set(Str<3000>(std::string(kClassCodeList)));
    auto ui = TestDriver::start("UPDATEDROPLIST");
    EXPECT_EQ(ui.rowCount("?List"), 0);
    ui.type("?DRP:Value", "TRUCKS").press("?Insert");
    ui.type("?DRP:Value", "LIFTS").press("?Insert");
    EXPECT_EQ(ui.rowCount("?List"), 2);
    for (const char* refused : {"", "TRUCKS"}) {
        ui.type("?DRP:Value", refused).press("?Insert");
        ASSERT_TRUE(ui.showsMessage()) << refused;
        EXPECT_EQ(ui.message().text, *refused ? "\"TRUCKS\" is in the list already." : "Please type the value.");
        ui.answer("OK");
    }
    ui.pick("?List", 2);  // TRUCKS, after LIFTS
    EXPECT_EQ(ui.text("?DRP:Value"), "TRUCKS");
    ui.type("?DRP:Value", "HAULERS").press("?Change");
    EXPECT_EQ(dropListValues(kClassCodeList), (std::vector<std::string>{"HAULERS", "LIFTS"}));
    ui.pick("?List", 2).press("?Delete");
    EXPECT_EQ(ui.message().text, "Remove \"LIFTS\" from the list?");
    ui.answer("Yes");
    EXPECT_EQ(dropListValues(kClassCodeList), std::vector<std::string>{"HAULERS"});
    ui.press("?Close");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
}

}  // namespace
