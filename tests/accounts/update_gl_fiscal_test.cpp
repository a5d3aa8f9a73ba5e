// The form of one fiscal period: the label built from the end date, the checks of OK, and the
// balance rows a new period gives every account.
#include <gtest/gtest.h>

#include "accounts/fiscal_procedures.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "frame/module_lifecycle.h"
#include "frame/procedure_frame.h"
#include "runtime/values/date.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/local_record.h"
#include "suite/records/notes.h"
#include "suite/services/letter_case.h"
#include "frame/procedure_frame.h"
#include "runtime/windows/error_manager.h"
#include "support/test_driver.h"
#include "support/scratch_folder.h"
#include "tests/accounts/fiscal_test_fixture.h"

namespace {

using namespace qrv;

class UpdateGLFiscalTest : public qrvtest::FiscalCalendarTest {};

// The form on the period `number`, as the list opens it.
TestDriver startOn(int number, int request) {
    return TestDriver::start([number, request] {
        GLF.FiscalPeriod = static_cast<uint16_t>(number);
        access(GLF).tryFetch("KEYFISCALPERIODUP");
        globalRequest() = request;
        UpdateGLFiscal();
    });
}

TEST_F(UpdateGLFiscalTest, ANewPeriodTakesItsLabelFromTheEndDateAndGivesEveryAccountARow) {
    addMonths(1);
    {  // the account's own budget in the period before is carried forward
        GLBALRecord b;
        b.AccountNumber = "1000";
        b.FiscalPeriod = 1;
        ASSERT_EQ(access(b).tryFetch("KEYACCOUNTFP"), 0);
        b.Budget = Decimal(900);
        ASSERT_EQ(access(b).tryUpdate(), 0);
        releaseAccess(&b);
    }
    auto ui = TestDriver::start("UPDATEGLFISCAL", InsertRecord);
    EXPECT_EQ(ui.title(), "Adding a Fiscal Period  (New)");
    EXPECT_TRUE(ui.checked("?GLF:Status:Radio1"));
    ui.type("?GLF:Description", "FEB 2024").type("?GLF:BeginDate", "2/10/24").focus("?GLF:EndDate");
    EXPECT_EQ(ui.text("?GLF:EndDate"), "2/29/24");
    EXPECT_EQ(ui.text("?GLF:FPLabel"), "FEB24");
    EXPECT_EQ(ui.text("?GLF:Quarter"), "1");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);

    auto p = periods();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].number, 2);
    EXPECT_EQ(p[1].label, "FEB24");
    EXPECT_EQ(p[1].status, "O");
    EXPECT_EQ(p[1].end, makeDate(2, 29, 2024));
    expectBalanceRowsComplete();
    GLBALRecord b;
    b.AccountNumber = "1000";
    b.FiscalPeriod = 2;
    ASSERT_EQ(access(b).tryFetch("KEYACCOUNTFP"), 0);
    EXPECT_EQ(b.Budget.value(), Decimal(900));
    releaseAccess(&b);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Added a new fiscal period (2) FEB 2024"}));
}

// A note of a period, as its "Notes..." button makes it.
void addPeriodNote(int period, const char* heading) {
    LocalRecord<NOTESRecord> n;
    n.rec.FILENAME = "GLFiscal";
    n.rec.ENTITYID = std::to_string(period);
    n.rec.HEADING = heading;
    ASSERT_EQ(n.file().tryInsert(), 0);
}

std::string periodOfNote(const char* heading) {
    LocalRecord<NOTESRecord> n;
    n.file().setRecordOrder();
    while (n.file().tryNext() == 0)
        if (n.rec.HEADING == heading) return n.rec.ENTITYID.str();
    return "none";
}

void fillMonth(TestDriver& ui, const char* description, const char* begin) {
    ui.type("?GLF:Description", description).type("?GLF:BeginDate", begin).focus("?GLF:EndDate").press("?OK");
}

TEST_F(UpdateGLFiscalTest, ANewPeriodTakesTheNumberAfterTheHighestWhenItIsSaved) {
    addMonths(1);
    auto first = TestDriver::start("UPDATEGLFISCAL", InsertRecord);  // holds period 2
    auto second = TestDriver::start("UPDATEGLFISCAL", InsertRecord);  // another user's form holds 3
    addPeriodNote(3, "Made in the second form");
    first.press("?Cancel");
    fillMonth(second, "FEB 2024", "2/1/24");
    ASSERT_TRUE(second.finished());
    auto p = periods();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].number, 2);  // no gap where the cancelled form's number was
    EXPECT_EQ(p[1].description, "FEB 2024");
    EXPECT_EQ(periodOfNote("Made in the second form"), "2");  // the note follows its period

    auto third = TestDriver::start("UPDATEGLFISCAL", InsertRecord);  // holds 3
    auto run = TestDriver::start("INSERTMULTIPLEPERIODS");  // meanwhile another user adds two periods
    run.type("?PeriodsToAdd", "2")
        .choose("?FiscalYearEndMonth", "December")
        .press("?Proceed")
        .answer("&Yes")
        .answer("&OK");
    ASSERT_TRUE(run.finished());
    fillMonth(third, "MAY 2024", "5/1/24");
    ASSERT_TRUE(third.finished());
    EXPECT_EQ(third.response(), RequestCompleted);
    p = periods();
    ASSERT_EQ(p.size(), 5u);
    for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].number, int(i) + 1);
    EXPECT_EQ(p[2].description, "MAR 2024");
    EXPECT_EQ(p[4].description, "MAY 2024");
    expectBalanceRowsComplete();
}

// The form held the last number a period can have, and another station took it meanwhile: the
// save is refused in the file's own words, with the step that failed, and the form stays open.
TEST_F(UpdateGLFiscalTest, RunningOutOfPeriodNumbersSaysWhyInTheFilesWordsAndSavesNothing) {
    addPeriodNumbered(65534, "Before");
    auto ui = TestDriver::start("UPDATEGLFISCAL", InsertRecord);  // holds 65535
    addPeriodNumbered(65535, "Taken");
    fillMonth(ui, "FEB 2024", "2/1/24");
    expectNoPeriodNumberLeft(ui);
    auto p = periods();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].description, "Taken");
    EXPECT_TRUE(logTexts().empty());
}

// A balance row that cannot be numbered is told as the numbering step, not as its insert.
TEST_F(UpdateGLFiscalTest, ABalanceRowThatCannotBeNumberedSaysAutoincrementingGLBal) {
    addMonths(1);
    {
        LocalRecord<GLBALRecord> highest;
        highest.rec.RECORDID = 4294967295u;
        highest.rec.AccountNumber = "9999";
        ASSERT_EQ(highest.file().tryInsert(), 0);
    }
    auto ui = TestDriver::start("UPDATEGLFISCAL", InsertRecord);
    fillMonth(ui, "FEB 2024", "2/1/24");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "no number above 4294967295 is left for RECORDID Autoincrementing GLBal");
    ui.answer("&OK");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(periods().size(), 1u);  // the period and its rows are one unit
}

TEST_F(UpdateGLFiscalTest, AYearEndPeriodIsLabelledEndInTheFourthQuarter) {
    auto ui = TestDriver::start("UPDATEGLFISCAL", InsertRecord);
    ui.type("?GLF:Description", "Year End 2024").type("?GLF:BeginDate", "12/31/24").check("?GLF:YEAREND");
    ui.focus("?GLF:EndDate");
    EXPECT_EQ(ui.text("?GLF:FPLabel"), "END24");
    EXPECT_EQ(ui.text("?GLF:Quarter"), "4");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    auto p = periods();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].yearEnd, 1);
    expectBalanceRowsComplete();  // period 1 starts from the beginning balances
}

TEST_F(UpdateGLFiscalTest, OkChecksTheFieldsInOrderAndSavesNothingUntilTheyPass) {
    auto ui = TestDriver::start("UPDATEGLFISCAL", InsertRecord);
    ui.press("?OK");
    EXPECT_EQ(ui.focusedEquate(), "?GLF:Quarter");
    ui.type("?GLF:Quarter", "5").press("?OK");
    EXPECT_EQ(ui.focusedEquate(), "?GLF:Quarter");
    ui.type("?GLF:Quarter", "2").press("?OK");
    EXPECT_EQ(ui.focusedEquate(), "?GLF:Description");
    ui.type("?GLF:Description", "APR 2024").press("?OK");
    EXPECT_EQ(ui.focusedEquate(), "?GLF:FPLabel");
    ui.type("?GLF:FPLabel", "APR24").press("?OK");
    EXPECT_EQ(ui.focusedEquate(), "?GLF:BeginDate");
    ui.type("?GLF:BeginDate", "4/30/24").press("?OK");
    EXPECT_EQ(ui.focusedEquate(), "?GLF:EndDate");
    ui.type("?GLF:EndDate", "4/01/24").press("?OK");
    EXPECT_EQ(ui.message().title, "Date Mismatch");
    EXPECT_EQ(ui.message().text, "The ending date must be equal to or later than the beginning date.");
    ui.answer("&OK");
    EXPECT_EQ(ui.focusedEquate(), "?GLF:EndDate");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_TRUE(periods().empty());
    expectBalanceRowsComplete();
}

TEST_F(UpdateGLFiscalTest, ALockedPeriodKeepsItsStatusAndAnUnchangedSaveLogsNothing) {
    addMonths(1, "L");
    auto ui = startOn(1, ChangeRecord);
    EXPECT_EQ(ui.title(), "Changing a Fiscal Period  (JAN 2024)");
    EXPECT_FALSE(ui.enabled("?GLF:Status"));
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_TRUE(logTexts().empty());

    auto again = startOn(1, ChangeRecord);
    again.type("?GLF:Description", "January 2024").press("?OK");
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Changed fiscal period (1) January 2024"}));
}

TEST_F(UpdateGLFiscalTest, TheDeleteRequestKeepsTheCalendarsRules) {
    addMonths(2);
    auto ui = startOn(1, DeleteRecord);
    EXPECT_EQ(ui.message().text, "You can only delete the most recently added|(highest numbered) fiscal period.");
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCancelled);
    EXPECT_EQ(periods().size(), 2u);

    auto top = startOn(2, DeleteRecord);
    EXPECT_EQ(top.message().title, "Confirm Delete");
    top.answer("&OK");
    ASSERT_TRUE(top.finished());
    EXPECT_EQ(top.response(), RequestCompleted);
    EXPECT_EQ(periods().size(), 1u);
    expectBalanceRowsComplete();
}

TEST_F(UpdateGLFiscalTest, TheDescriptionTakesTheLetterCaseTheUserChose) {
    ASSERT_EQ(GETCASE("UPRGLF:Description"), "UPR");
    auto ui = TestDriver::start("UPDATEGLFISCAL", InsertRecord);
    ui.type("?GLF:Description", "feb 2024");
    EXPECT_EQ(ui.text("?GLF:Description"), "FEB 2024");
    ui.press("?Cancel");
}

// Enter moves from field to field, Ctrl with a click gives the description's letter case, and the
// description and the label offer what was saved there before.
TEST_F(UpdateGLFiscalTest, TheFieldsOfferTheFramesKeysMenusAndEarlierEntries) {
    test::ScratchFolder moduleFolder;
    qrvgl::ModuleLoad("", moduleFolder.path());
    auto ui = TestDriver::start("UPDATEGLFISCAL", InsertRecord);
    ui.type("?GLF:Description", "FEB 2024").key("?GLF:Description", Key::Enter);
    EXPECT_EQ(ui.focusedEquate(), "?GLF:BeginDate");
    ui.click("?GLF:Description", ProcedureFrame::kLetterCaseKey);
    ASSERT_TRUE(ui.showsPopup());
    ui.dismissPopup();
    ui.type("?GLF:BeginDate", "2/1/24").focus("?GLF:EndDate").press("?OK");
    ASSERT_TRUE(ui.finished());

    auto again = TestDriver::start("UPDATEGLFISCAL", InsertRecord);
    again.key("?GLF:FPLabel", Key::Alt + Key::Down);
    ASSERT_TRUE(again.showsPopup());
    EXPECT_EQ(again.popupItems(), std::vector<std::string>{"FEB24"});
    again.dismissPopup().key("?GLF:Description", Key::Alt + Key::Down);
    ASSERT_TRUE(again.showsPopup());
    EXPECT_EQ(again.popupItems(), std::vector<std::string>{"FEB 2024"});
    again.dismissPopup().press("?Cancel");
    qrvgl::ModuleUnload();
}

// The period form's frame: Enter and the arrows move from field to field (OK keeps its keys), a
// right click on a field offers Copy, Cut and Paste, and Ctrl with a click the description's letter
// case.
TEST_F(UpdateGLFiscalTest, EnterMovesOnAndTheFieldsOfferTheEditAndLetterCaseMenus) {
    auto ui = TestDriver::start("UPDATEGLFISCAL", InsertRecord);
    EXPECT_EQ(errorManagerInForce().procedureName(), "UpdateGLFiscal");
    ui.type("?GLF:Description", "feb 2024").key("?GLF:Description", Key::Enter);
    EXPECT_EQ(ui.focusedEquate(), "?GLF:BeginDate");
    ui.key(Key::Up);
    EXPECT_EQ(ui.focusedEquate(), "?GLF:Description");
    ui.selectText("?GLF:Description", 1, 3).rightClick("?GLF:Description");
    ASSERT_TRUE(ui.showsPopup());
    EXPECT_EQ(ui.popupItems(), (std::vector<std::string>{"&Copy", "Cu&t", "~&Paste"}));
    ui.choosePopup("&Copy");
    EXPECT_EQ(ui.display().clipboard(), "feb");
    ui.click("?GLF:Description", ProcedureFrame::kLetterCaseKey);
    ASSERT_TRUE(ui.showsPopup());
    ui.choosePopup("   ALL CAPS");
    ui.type("?GLF:Description", "feb 2024");
    EXPECT_EQ(ui.text("?GLF:Description"), "FEB 2024");
    EXPECT_EQ(GETCASE("000GLF:Description"), "UPR");
    ui.press("?Cancel");
}

}  // namespace
