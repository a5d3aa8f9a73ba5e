// The departmental designer and its line-item form, driven as a user does: positions made whole on
// opening, items shown and coloured by department, moves among the items shown (buttons, keys and
// drag), items added with their department and accounts, a consolidation of "CON", the repair key,
// and a renumbering whose write fails changing nothing.
#include "tests/statement_design/statement_design_fixture.h"

#include "data/glmaster.h"
#include "runtime/records/database.h"
#include "runtime/values/text.h"
#include "runtime/windows/control.h"
#include "runtime/windows/control_list.h"
#include "statement_design/design_state.h"
#include "statement_design/line_items.h"
#include "statement_design/statement_design_procedures.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;
using qrvtest::Item;

constexpr int kNavy = 128 * 65536, kGreen = 128 * 256, kGray = 128 + 128 * 256 + 128 * 65536;

class DepartmentalDesignerTest : public qrvtest::StatementDesignTest {
protected:
    void SetUp() override {
        StatementDesignTest::SetUp();
        writeSetup({.departments = true, .departmentSegment = 2, .segments = {2, 3, 1}});
        addDepartment("100", "Field");
        addDepartment("200", "Shop");
        addAccount("100000", "Cash");
        addAccount("401001", "Revenue Field", "S");
        addAccount("402001", "Revenue Shop", "S");
        addAccount("501001", "Labor Field");
        addItem({.description = "Balance Sheet", .sort = 10});
        addSingle(1, "100000", "Cash", 20);
        addItem({.description = "Income", .sort = 30, .incomeStart = 1, .printAll = 1});
        revenueField = addItem(
            {.type = "S", .description = "Revenue Field", .sort = 40, .department = "100", .account = "401001"});
        addMember(revenueField, "401001");
        revenueShop =
            addItem({.type = "S", .description = "Revenue Shop", .sort = 50, .department = "200", .account = "402001"});
        addMember(revenueShop, "402001");
        net = addItem({.type = "T", .description = "Net Income", .sort = 60, .printAll = 1});
        addItemMember(net, revenueField);
        addItemMember(net, revenueShop);
    }
    static TestDriver openDesigner() { return TestDriver::start("BROWSEGLGROUP"); }
    static std::vector<std::string> shown(const TestDriver& ui) { return column(ui, "?Browse:1"); }
    static int foreground(const TestDriver& ui, int row) {
        return ui.control("?Browse:1").model()->cellStyle(row, 1).foreground;
    }

    uint16_t revenueField = 0, revenueShop = 0, net = 0;
};

TEST_F(DepartmentalDesignerTest, OpeningMakesThePositionsWholeAndShowsTheChosenDepartment) {
    addFormat(2, "Other");
    addItem({.format = 2, .description = "Other's", .sort = 15});  // between format 1's items
    auto ui = openDesigner();
    EXPECT_EQ(ui.title(), "Design Departmentalized Financial Statement");
    EXPECT_EQ(fileOrder(),
              (std::vector<std::string>{"1:H Balance Sheet@1", "1:S Cash@2", "1:H Income@3", "1:S Revenue Field@4",
                                        "1:S Revenue Shop@5", "1:T Net Income@6", "2:H Other's@7"}));
    EXPECT_EQ(column(ui, "?DepartmentList"), (std::vector<std::string>{"100", "200"}));
    EXPECT_EQ(shown(ui),
              (std::vector<std::string>{"Balance Sheet", "    Cash", "Income", "    Revenue Field", "Net Income"}));
    EXPECT_EQ(column(ui, "?Browse:1", 3), (std::vector<std::string>{"", "", "All", "100 Field", "All"}));
    EXPECT_EQ(foreground(ui, 1), kNavy);
    EXPECT_EQ(foreground(ui, 4), kGreen);

    ui.pick("?DepartmentList", 2);
    EXPECT_EQ(shown(ui)[3], "    Revenue Shop");
    ui.check("?ShowAllAccounts");
    EXPECT_TRUE(ui.visible("?LegendGray"));
    EXPECT_EQ(shown(ui).size(), 6u);
    EXPECT_EQ(foreground(ui, 4), kGray);  // Revenue Field, of another department
    ui.check("?ShowBalanceSheet", false);
    EXPECT_EQ(shown(ui), (std::vector<std::string>{"Income", "    Revenue Field", "    Revenue Shop", "Net Income"}));
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
    expectModelHolds();
}

TEST_F(DepartmentalDesignerTest, ItemsMoveAmongTheOnesShown) {
    auto ui = openDesigner();  // department 100: Revenue Shop is hidden
    ui.pick("?Browse:1", 5).press("?MoveUp");  // Net Income passes Revenue Field only
    EXPECT_EQ(itemsOf(1), (std::vector<std::string>{"H Balance Sheet", "S Cash", "H Income", "T Net Income",
                                                    "S Revenue Shop", "S Revenue Field"}));
    EXPECT_EQ(ui.selectedRow("?Browse:1"), 4);
    ui.key("?Browse:1", Key::Ctrl + Key::Down);
    EXPECT_EQ(itemsOf(1)[3], "S Revenue Field");
    expectModelHolds();

    ui.check("?ShowBalanceSheet", false);  // Income, Revenue Field, Net Income
    ui.pick("?Browse:1", 3).press("?MoveTop");
    EXPECT_EQ(itemsOf(1), (std::vector<std::string>{"H Balance Sheet", "S Cash", "T Net Income", "H Income",
                                                    "S Revenue Field", "S Revenue Shop"}));
    ui.dragAndDrop("?Browse:1", 1, "?Browse:1", 3);  // Net Income dropped on Revenue Field
    EXPECT_EQ(itemsOf(1), (std::vector<std::string>{"H Balance Sheet", "S Cash", "H Income", "S Revenue Field",
                                                    "T Net Income", "S Revenue Shop"}));
    ui.dragAndDrop("?Browse:1", 2, "?Browse:1", 2);  // on itself: nothing moves
    EXPECT_EQ(itemsOf(1)[3], "S Revenue Field");
    ui.press("?MoveBottom");  // the dragged item is the highlighted one
    EXPECT_EQ(shown(ui), (std::vector<std::string>{"Income", "Net Income", "    Revenue Field"}));
    EXPECT_EQ(itemsOf(1).back(), "S Revenue Shop");
    expectModelHolds();
    ui.press("?Close");
}

// Move Up names which of its three writes failed: the item moved parked past the file's last item
// (1), the item it passes taking the moved item's place (2), the parked item taking the passed
// item's place (3).
TEST_F(DepartmentalDesignerTest, AFailedMoveUpNamesWhichOfItsThreeWritesFailed) {
    auto ui = openDesigner();  // Net Income at 6 passes Revenue Field at 4
    for (const auto& [when, step] :
         {std::pair{"NEW.SortID = 7", " Saving GLGroup 1"}, std::pair{"NEW.SortID = 6", " Saving GLGroup 2"},
          std::pair{"NEW.SortID = 4", " Saving GLGroup 3"}}) {
        SCOPED_TRACE(when);
        const qrvtest::RefusedWrites refused(databasePath(Store::Company), "GLGROUP", "UPDATE", when);
        ui.pick("?Browse:1", 5).press("?MoveUp");
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().text, std::string(qrvtest::kRefusedWrite) + step);
        ui.answer(1);
    }
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

TEST_F(DepartmentalDesignerTest, ItemsAreAddedWithTheirDepartmentAndConsolidated) {
    addDepartment("CON", "Consolidated Statement");
    addAccount("502001", "Labor Shop");
    auto ui = openDesigner();
    ui.pick("?Browse:1", 4);  // after Revenue Field
    ui.press("?Insert:2");
    ui.choose("?GLG:TYPE", "&Master Account").type("?GLG:Description:2", "Labor").type("?GLG:DepartmentID", "100");
    EXPECT_EQ(ui.text("?DepartmentDescription"), "Field");
    ASSERT_EQ(column(ui, "?AccountList"), (std::vector<std::string>{"501001 - Labor Field", "502001 - Labor Shop"}));
    ui.pick("?AccountList", 2).press("?AddAccount");  // of department 200
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Invalid Account");
    ui.answer("&No");
    EXPECT_EQ(ui.rowCount("?IncludedList"), 0);
    ui.pick("?AccountList", 1).press("?AddAccount");
    EXPECT_EQ(column(ui, "?IncludedList"), (std::vector<std::string>{"501001 - Labor Field"}));
    ui.press("?OK");
    EXPECT_EQ(shown(ui)[4], "    Labor");
    EXPECT_EQ(itemsOf(1)[4], "M Labor");
    LocalRecord<GLMASTERRecord> labor;
    labor.rec.AccountNumber = "501001";
    ASSERT_EQ(labor.file().tryFetch("KEYACCOUNT"), 0);
    EXPECT_EQ(labor.rec.DepartmentID.str(), "100");
    expectModelHolds();

    // an item of "CON" gathers department items
    ui.pick("?Browse:1", 6).press("?Insert:2");
    ui.choose("?GLG:TYPE", "&Single Account").type("?GLG:DepartmentID", "con");
    EXPECT_EQ(ui.text("?GLG:DepartmentID"), "CON");
    EXPECT_TRUE(ui.visible("?Type:Consolidation"));
    EXPECT_FALSE(ui.visible("?Type:Single"));
    EXPECT_TRUE(ui.visible("?DepMemberList"));
    ui.type("?GLG:Description:2", "All Revenue");
    EXPECT_EQ(column(ui, "?ItemList"),
              (std::vector<std::string>{"401001 - Revenue Field", "Labor", "402001 - Revenue Shop", "Net Income"}));
    ui.pick("?ItemList", 1).press("?AddDepMem");
    ui.pick("?ItemList", 2).press("?AddDepMem");  // Revenue Shop
    ui.press("?OK");
    const GLGROUPRecord con = lineItemsOfFormat(1).back();
    EXPECT_EQ(con.TYPE.str(), "C");
    EXPECT_EQ(consolidationOf(con.GROUPID), (std::vector<std::string>{"Revenue Field", "Revenue Shop"}));
    expectModelHolds();
    ui.press("?Close");
}

// An item without a department gives its member accounts that blank department when it is saved.
TEST_F(DepartmentalDesignerTest, OkGivesTheMemberAccountsTheItemsDepartmentEvenABlankOne) {
    const auto departmentOf = [](const char* account) {
        LocalRecord<GLMASTERRecord> a;
        a.rec.AccountNumber = account;
        EXPECT_EQ(a.file().tryFetch("KEYACCOUNT"), 0);
        return clip(a.rec.DepartmentID.str());
    };
    {
        LocalRecord<GLMASTERRecord> cash;
        cash.rec.AccountNumber = "100000";
        ASSERT_EQ(cash.file().tryFetch("KEYACCOUNT"), 0);
        cash.rec.DepartmentID = "100";
        ASSERT_EQ(cash.file().tryUpdate(), 0);
    }
    auto ui = openDesigner();
    ASSERT_EQ(shown(ui)[1], "    Cash");
    ui.pick("?Browse:1", 2).press("?Change:2");
    ASSERT_EQ(ui.text("?GLG:DepartmentID"), "");
    ui.press("?OK");
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(departmentOf("100000"), "");
    expectModelHolds();
    ui.press("?Close");
}

// Insert frees the place after the highlighted item before the form opens; a new item left with
// Cancel leaves that place free, and the next one takes it.
TEST_F(DepartmentalDesignerTest, AnIncomeItemWithoutDepartmentIsQuestionedAndCancelLeavesItsPlaceFree) {
    auto ui = openDesigner();
    const int items = rowsOf<GLGROUPRecord>(), members = rowsOf<GLGRPMEMRecord>();
    ui.pick("?Browse:1", 4).press("?Insert:2");  // after Revenue Field, at 4
    EXPECT_EQ(fileOrder(), (std::vector<std::string>{"1:H Balance Sheet@1", "1:S Cash@2", "1:H Income@3",
                                                     "1:S Revenue Field@4", "1:S Revenue Shop@6", "1:T Net Income@7"}));
    ui.choose("?GLG:TYPE", "&Heading").type("?GLG:Description", "Other Income");
    ui.press("?OK");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Missing Department");
    ui.answer("&Cancel");
    ui.press("?Cancel");
    EXPECT_EQ(fileOrder().back(), "1:T Net Income@7");
    EXPECT_EQ(rowsOf<GLGROUPRecord>(), items);
    EXPECT_EQ(rowsOf<GLGRPMEMRecord>(), members);
    ui.pick("?Browse:1", 4).press("?Insert:2");  // the place after it is free: nothing moves
    ui.choose("?GLG:TYPE", "&Heading").type("?GLG:Description", "Other Income").press("?OK");
    ui.answer("C&ontinue");
    EXPECT_EQ(fileOrder(),
              (std::vector<std::string>{"1:H Balance Sheet@1", "1:S Cash@2", "1:H Income@3", "1:S Revenue Field@4",
                                        "1:H Other Income@5", "1:S Revenue Shop@6", "1:T Net Income@7"}));
    expectModelHolds();
    ui.press("?Close");
}

// The departments' list heads its two columns with "Department"; an item for all departments opens
// without a department; the accounts behind a line item added to a total are checked against the
// total's department even when it has none.
TEST_F(DepartmentalDesignerTest, TheFormChecksADepartmentlessTotalsItemsAndClearsAnAllDepartmentsItemsDepartment) {
    {
        LocalRecord<GLGROUPRecord> g;
        g.rec.GROUPID = net;
        ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        g.rec.DepartmentID = "100";  // left from before the box was ticked
        ASSERT_EQ(g.file().tryUpdate(), 0);
    }
    auto ui = openDesigner();
    for (const ListColumn& c : ui.control("?DepartmentList").listColumns()) {
        EXPECT_EQ(c.group, "Department");
        EXPECT_EQ(c.header, "");  // the id and the name under the group's heading alone
    }
    ui.pick("?Browse:1", 5).press("?Change:2");  // Net Income, for all departments
    EXPECT_EQ(ui.text("?GLG:DepartmentID"), "");
    EXPECT_FALSE(ui.enabled("?GLG:DepartmentID"));
    ui.press("?Cancel");
    ui.pick("?Browse:1", 5).press("?Insert:2");
    ui.choose("?GLG:TYPE", "&Total").check("?GLG:PrintAllDepartments", false);
    ui.pick("?ItemList", 1).press("?AddItem");  // Cash, account 100000 of department 000
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Invalid Account");
    EXPECT_EQ(ui.message().text,
              "You are attempting to add an account that does not belong to department .  This account should only be "
              "added to department 000.||Do you wish to proceed anyway?");
    ui.answer("&No");
    EXPECT_EQ(ui.rowCount("?IncludedList"), 0);
    ui.press("?Cancel").press("?Close");
    expectModelHolds();
}

// The form's prompts are the Department's and the account number's, without prompts over the
// descriptions. Before a kind is chosen only the large-font box and the included items are disabled;
// a consolidation item leaves the side and the indent as they stand; viewed, the members stay.
TEST_F(DepartmentalDesignerTest, TheFormDisablesWhatEachKindLeavesOut) {
    addDepartment("CON", "Consolidated Statement");
    auto ui = openDesigner();
    ui.press("?Insert:2");
    EXPECT_EQ(textsOf(ui, {ControlKind::Prompt}),
              (std::vector<std::string>{"Indent Total", "Tabs", "Cash Flow Category:", "Account Number (Display Only)",
                                        "Department"}));
    for (const char* enabled : {"?GLG:CREDITDEBIT", "?GLG:INDENT", "?GLG:STATEMENTSTART"})
        EXPECT_TRUE(ui.enabled(enabled)) << enabled;
    for (const char* disabled : {"?GLG:FONT", "?IncludeGroup"}) EXPECT_FALSE(ui.enabled(disabled)) << disabled;
    // heading, then "CON": a consolidation item keeps the heading's disabled side and indent
    ui.choose("?GLG:TYPE", "&Heading").type("?GLG:DepartmentID", "CON");
    ui.choose("?GLG:TYPE", "&Consolidation");
    EXPECT_FALSE(ui.enabled("?GLG:CREDITDEBIT"));
    EXPECT_FALSE(ui.enabled("?GLG:INDENT"));
    EXPECT_TRUE(ui.enabled("?IncludeGroup"));
    ui.choose("?GLG:TYPE", "&Total").choose("?GLG:TYPE", "&Consolidation");
    EXPECT_TRUE(ui.enabled("?GLG:CREDITDEBIT"));
    EXPECT_TRUE(ui.enabled("?GLG:INDENT"));
    ui.press("?Cancel").press("?Close");

    auto viewed = viewLineItem(UpdateGLGroupDep, revenueField);
    EXPECT_EQ(viewed.title(), "View Record");
    EXPECT_FALSE(viewed.enabled("?IncludeGroup"));
    viewed.press("?OK");
    EXPECT_TRUE(viewed.finished());
}

// A consolidation item is offered the department items again that it gathers already; one gathered in
// the form leaves the list until the list is built again.
TEST_F(DepartmentalDesignerTest, AConsolidationItemIsOfferedWhatItGathersAlready) {
    addDepartment("CON", "Consolidated Statement");
    const uint16_t gathering = addItem({.type = "C", .description = "All Revenue", .sort = 70, .department = "CON"});
    addConsolidationRow(gathering, revenueField);
    auto ui = openDesigner();
    ui.check("?ShowAllAccounts");
    ui.pick("?Browse:1", 7).press("?Change:2");
    // each list's columns stand under the list's name
    for (auto [list, name] : {std::pair{"?ItemList", "Available Line Items"},
                              {"?DepMemberList", "Items Included in this Consolidated Line Item"},
                              {"?IncludedList", "Included Accounts/Items"}})
        for (const ListColumn& c : ui.control(list).listColumns()) EXPECT_EQ(c.group, name) << list;
    EXPECT_EQ(column(ui, "?ItemList"),
              (std::vector<std::string>{"401001 - Revenue Field", "402001 - Revenue Shop", "Net Income"}));
    ui.pick("?ItemList", 2).press("?AddDepMem");
    EXPECT_EQ(column(ui, "?ItemList"), (std::vector<std::string>{"401001 - Revenue Field", "Net Income"}));
    EXPECT_EQ(consolidationOf(gathering), (std::vector<std::string>{"Revenue Field", "Revenue Shop"}));
    ui.press("?OK").press("?Close");
    expectModelHolds();
}

// The lists sort by a column heading clicked: ascending, descending, then their own order again; a
// move still goes by the statement's order; the form's included items compare their descriptions
// without regard to letter case.
TEST_F(DepartmentalDesignerTest, ListsSortByAColumnHeadingClicked) {
    const uint16_t apple = addItem({.type = "M", .description = "apple", .sort = 55, .department = "100"});
    const uint16_t banana = addItem({.type = "M", .description = "Banana", .sort = 56, .department = "100"});
    addItemMember(net, apple);
    addItemMember(net, banana);
    auto ui = openDesigner();
    ui.clickHeader("?DepartmentList", 2).clickHeader("?DepartmentList", 2);
    EXPECT_EQ(column(ui, "?DepartmentList"), (std::vector<std::string>{"200", "100"}));
    ui.clickHeader("?DepartmentList", 2);
    EXPECT_EQ(column(ui, "?DepartmentList"), (std::vector<std::string>{"100", "200"}));

    ui.clickHeader("?Browse:1", 1);
    EXPECT_EQ(shown(ui), (std::vector<std::string>{"    Banana", "    Cash", "    Revenue Field", "    apple",
                                                   "Balance Sheet", "Income", "Net Income"}));
    ui.pick("?Browse:1", 6).press("?MoveDown");  // Income passes Revenue Field, next in the statement
    EXPECT_EQ(itemsOf(1)[2], "S Revenue Field");
    EXPECT_EQ(itemsOf(1)[3], "H Income");
    ui.clickHeader("?Browse:1", 1).clickHeader("?Browse:1", 1);
    EXPECT_EQ(shown(ui), (std::vector<std::string>{"Balance Sheet", "    Cash", "    Revenue Field", "Income",
                                                   "    apple", "    Banana", "Net Income"}));

    ui.pick("?Browse:1", 7).press("?Change:2");  // Net Income
    ui.clickHeader("?IncludedList", 1);
    EXPECT_EQ(column(ui, "?IncludedList"),
              (std::vector<std::string>{"401001 - Revenue Field", "402001 - Revenue Shop", "apple", "Banana"}));
    ui.press("?Cancel").press("?Close");
    expectModelHolds();
}

TEST_F(DepartmentalDesignerTest, TheRepairKeyMakesConItemsConsolidationItems) {
    const uint16_t wrong = addItem({.type = "M", .description = "All Labor", .department = "CON"});
    const uint16_t heading = addItem({.description = "Consolidated", .department = "CON"});
    auto ui = openDesigner();
    ui.key(Key::Ctrl + Key::Shift + 'C');
    EXPECT_EQ(item(wrong).TYPE.str(), "C");
    EXPECT_EQ(item(heading).TYPE.str(), "H");
    EXPECT_EQ(ui.display().beeps(), 1);
    ui.press("?Close");
}

TEST_F(DepartmentalDesignerTest, ARenumberingWhoseWriteFailsChangesNothing) {
    const auto before = qrvtest::companyContents();
    std::vector<std::string> failures;
    const int writes = qrvtest::failEachWriteOf(
        [&] {
            auto ui = openDesigner();
            while (ui.showsMessage()) {
                failures.push_back(ui.message().text);
                ui.answer(1);
            }
            ui.press("?Close");
        },
        [&] {
            EXPECT_EQ(qrvtest::companyContents(), before);
            expectModelHolds();
        });
    EXPECT_EQ(writes, 6);
    ASSERT_EQ(failures.size(), 6u);
    for (const std::string& f : failures) EXPECT_TRUE(f.ends_with(" saving GLGroup")) << f;
    EXPECT_EQ(fileOrder().back(), "1:T Net Income@6");
}

}  // namespace

namespace {

TEST_F(DepartmentalDesignerTest, AnUnknownDepartmentOpensTheLookup) {
    auto ui = openDesigner();
    ui.pick("?Browse:1", 4).press("?Insert:2");
    ui.choose("?GLG:TYPE", "&Single Account").type("?GLG:DepartmentID", "300");
    ASSERT_EQ(ui.title(), "Select a Department");
    EXPECT_EQ(column(ui, "?Browse:1"), (std::vector<std::string>{"100", "200"}));
    ui.press("?Close");  // nothing chosen: back on the department
    EXPECT_EQ(ui.focusedEquate(), "?GLG:DepartmentID");
    ui.type("?GLG:DepartmentID", "300");
    ui.pick("?Browse:1", 2).press("?Select");
    EXPECT_EQ(ui.text("?GLG:DepartmentID"), "200");
    EXPECT_EQ(ui.text("?DepartmentDescription"), "Shop");
    ui.check("?GLG:PrintAllDepartments");
    EXPECT_EQ(ui.text("?GLG:DepartmentID"), "");
    EXPECT_FALSE(ui.enabled("?GLG:DepartmentID"));
    ui.press("?Cancel").press("?Close");
    expectModelHolds();
}

}  // namespace

namespace {

TEST_F(DepartmentalDesignerTest, DepartmentsAreAddedChangedAndDeletedFromTheDesigner) {
    auto ui = openDesigner();
    ui.press("?Insert");
    ASSERT_EQ(ui.title(), "Adding a Department");
    ui.type("?GLD:DepartmentID", "3").type("?GLD:Description", "Yard").press("?OK");
    EXPECT_EQ(column(ui, "?DepartmentList"), (std::vector<std::string>{"003", "100", "200"}));
    EXPECT_EQ(ui.selectedRow("?DepartmentList"), 1);

    ui.pick("?DepartmentList", 3).press("?Change");
    EXPECT_EQ(ui.title(), "Changing a Department");
    ui.type("?GLD:Description", "Shop and Yard").press("?OK");
    EXPECT_EQ(column(ui, "?DepartmentList", 2), (std::vector<std::string>{"Yard", "Field", "Shop and Yard"}));
    EXPECT_EQ(shown(ui)[3], "    Revenue Shop");
    EXPECT_EQ(ui.cell("?Browse:1", 4, 3), "200 Shop and Yard");

    ui.pick("?DepartmentList", 1).press("?Delete").answer("OK");
    EXPECT_EQ(column(ui, "?DepartmentList"), (std::vector<std::string>{"100", "200"}));
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

}  // namespace

namespace {

// A deleted item takes its own members; the total naming it keeps that member until the total's form
// opens, and a consolidation row gathering it stays likewise. The gap closes at the next opening.
TEST_F(DepartmentalDesignerTest, DeletingAnItemTakesItsMembersAndTheTotalKeepsItsMemberUntilItsFormOpens) {
    addDepartment("CON", "Consolidated Statement");
    const uint16_t gathering = addItem({.type = "C", .description = "All Revenue", .sort = 70, .department = "CON"});
    addConsolidationRow(gathering, revenueField);
    auto ui = openDesigner();
    ui.pick("?Browse:1", 4).press("?Delete:2");  // Revenue Field
    EXPECT_EQ(ui.message().text, "Are you sure you want to delete the highlighted record?");
    ui.answer("&No");
    EXPECT_EQ(shown(ui).size(), 5u);
    ui.press("?Delete:2").answer("&Yes");
    EXPECT_EQ(fileOrder(), (std::vector<std::string>{"1:H Balance Sheet@1", "1:S Cash@2", "1:H Income@3",
                                                     "1:S Revenue Shop@5", "1:T Net Income@6", "1:C All Revenue@7"}));
    EXPECT_EQ(membersOf(revenueField), std::vector<std::string>{});
    EXPECT_EQ(membersOf(net), (std::vector<std::string>{"I ?", "I Revenue Shop"}));
    EXPECT_EQ(consolidationOf(gathering), (std::vector<std::string>{"?"}));
    expectModelHolds();
    ui.pick("?Browse:1", 4).press("?Change:2");  // Net Income's form
    EXPECT_EQ(column(ui, "?IncludedList"), (std::vector<std::string>{"402001 - Revenue Shop"}));
    ui.press("?Cancel");
    EXPECT_EQ(membersOf(net), (std::vector<std::string>{"I Revenue Shop"}));
    EXPECT_EQ(consolidationOf(gathering), (std::vector<std::string>{"?"}));
    expectModelHolds();
    ui.press("?Close");
}

}  // namespace

namespace {

// Viewed, the designer's Insert, Change and Delete, of departments and of line items, are tied to no
// list: they open no form, and a line item's Delete deletes neither the item nor its members.
TEST_F(DepartmentalDesignerTest, ViewedTheButtonsOfBothListsOpenNothingAndDeleteNothing) {
    auto ui = TestDriver::start(
        [] {
            CurrentFormat = 1;
            BrowseGLGroupDep();
        },
        ViewRecord);
    ASSERT_EQ(ui.title(), "Design Departmentalized Financial Statement");
    ui.pick("?DepartmentList", 1).pick("?Browse:1", 4);
    for (const char* equate : {"?Insert", "?Change", "?Delete", "?Insert:2", "?Change:2", "?Delete:2"}) {
        EXPECT_TRUE(ui.visible(equate) && ui.enabled(equate)) << equate;
        ui.press(equate);
        EXPECT_EQ(ui.title(), "Design Departmentalized Financial Statement") << equate;
        EXPECT_FALSE(ui.showsMessage()) << equate;
    }
    ui.doubleClick("?Browse:1", 4);
    EXPECT_EQ(ui.title(), "Design Departmentalized Financial Statement");
    EXPECT_EQ(column(ui, "?DepartmentList"), (std::vector<std::string>{"100", "200"}));
    EXPECT_EQ(membersOf(revenueField), std::vector<std::string>{"A 401001"});
    EXPECT_EQ(shown(ui).size(), 5u);
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

}  // namespace
