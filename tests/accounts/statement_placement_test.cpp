// Placing an account on a financial statement through the account form's placement tab, hosted by a
// small window as the account form hosts it.
#include <gtest/gtest.h>

#include <map>

#include "accounts/statement_placement_tab.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "runtime/records/database.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/write_fault.h"
#include "runtime/windows/window_manager.h"
#include "statement_design/design_state.h"
#include "statement_design/statement_design_procedures.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;

// The account being placed. The fixture puts it on format 2 only, so on format 1 it starts out
// unplaced.
constexpr const char* kAccount = "1300";

// The alias has a descriptor and record buffer of its own (GLM1), so closing GLM does not close
// it. This runs both when the placement window ends and in TearDown, which also covers files the
// tests opened themselves.
void closeStatementFiles() {
    access(GLG).close();
    access(GLGM).close();
    access(GLM).close();
    access(GLMASTERALIASDescriptor(), &GLM1).close();
}

// A window holding the placement tab of account 1300 on format 1's balance sheet, with "Save"
// (the account form's OK) and "Close".
void PlacementWindow() {
    {
        // The inner block makes the manager, tab, window and placement go away before the files
        // are closed below it. The placement is declared first because the tab is built on it and
        // must go before it.
        StatementPlacement placement(kAccount, "Petty Cash", DebitCredit::Debit);
        Window w("Placement", {0, 0, 320, 200});
        StatementPlacementTab tab(w, nullptr, {4, 4, 300, 170}, placement);
        w.button("?Save", "Save", {4, 180, 40, 14});
        w.button("?Close", "Close", {50, 180, 40, 14});
        PlacementScope scope;
        scope.format = 1;
        scope.multipleFormats = true;
        scope.companyName = "Acme";
        // A local struct cannot use the variables of the function around it, so the tab and scope
        // are handed in. The scope is kept as the manager's own copy because it is needed again
        // for the reload after each save.
        struct Manager : WindowManager {
            Manager(Window& w, StatementPlacementTab& tab, PlacementScope scope)
                : WindowManager(w), tab(tab), scope(std::move(scope)) {}
            StatementPlacementTab& tab;
            PlacementScope scope;
            int Init() override {
                // A level other than zero from the base class ends the start at once, before
                // anything is loaded or opened.
                if (int level = WindowManager::Init()) return level;
                AddItem(tab);
                AddItem(window().id("?Close"), RequestCancelled);
                // The list is filled before the window opens, and the account's row is shown only
                // once it is open.
                tab.load(scope);
                Open();
                tab.showAccountRow();
                return Level::GoOn;
            }
            int TakeAccepted() override {
                if (window().field() == window().id("?Save")) {
                    if (!tab.save()) return Level::DealtWith;  // the user was told; the list stays as it is
                    // A save renumbers line items, so the list is read anew from the files and
                    // then brought back to the account's row. The base class still handles the
                    // button afterwards, which a refused save skips.
                    tab.load(scope);
                    tab.showAccountRow();
                }
                return WindowManager::TakeAccepted();
            }
        } manager(w, tab, scope);
        manager.Run();
    }
    closeStatementFiles();
}

// Format 1 holds a balance sheet of a heading, a single line, a master line with two members and a
// total over both, followed by a Revenue heading. Format 2 holds the account's only placement at
// first. The tests drive the window and then read the files back through statement and
// linesHolding.
class StatementPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder has to be set before the first file access, so that each test works on
        // its own scratch folder.
        setDataFolder(folder.path().string());
        for (auto [number, name] :
             {std::pair{"1000", "Cash"}, {"1100", "AR Trade"}, {"1200", "AR Retainage"}, {"1300", "Petty Cash"}}) {
            // Clearing the buffer keeps fields of the previous record out of the next insert.
            access(GLM).clearBuffer();
            GLM.AccountNumber = number;
            GLM.Description = name;
            ASSERT_EQ(access(GLM).tryInsert(), 0);
        }
        // Sort positions run on across both formats: 1 to 5 belong to format 1 and 6 to format 2.
        // Inserting a line on format 1 therefore also moves the line of format 2.
        heading = line(1, "H", "[Company] Balance Sheet", 1);
        cash = line(1, "S", "Cash", 2, "1000");
        member(cash, "1000");
        receivables = line(1, "M", "Receivables", 3);
        member(receivables, "1100");
        member(receivables, "1200");
        total = line(1, "T", "Total Assets", 4);
        // The total's members are other line items, given by group number instead of by account.
        member(total, "", cash);
        member(total, "", receivables);
        revenue = line(1, "H", "Revenue", 5);
        onOtherFormat = line(2, "S", "Petty Cash", 6, kAccount);
        member(onOtherFormat, kAccount);
        // The buffer holds the last line inserted by now, so Revenue is fetched again before it is
        // changed. The mark makes Revenue the start of the next statement, and the tab's balance
        // sheet ends before it.
        GLG.GROUPID = revenue;
        ASSERT_EQ(access(GLG).tryFetch("KEYGROUPID"), 0);
        GLG.STATEMENTSTART = 1;
        ASSERT_EQ(access(GLG).tryUpdate(), 0);
    }
    void TearDown() override { closeStatementFiles(); }

    // Inserts a line item and returns the group number the insert gave it, which the caller needs
    // to attach members. The insert is checked with EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    uint16_t line(uint16_t format, const char* type, const char* description, uint16_t sort, const char* account = "") {
        access(GLG).clearBuffer();
        GLG.StatementID = format;
        GLG.TYPE = type;
        GLG.Description = description;
        GLG.SortID = sort;
        GLG.AccountNumber = account;
        EXPECT_EQ(access(GLG).tryInsert(), 0);
        return GLG.GROUPID;
    }
    // A member is either an account (type A) or another line item (type I); any group number other
    // than 0 selects the second kind.
    void member(uint16_t group, const char* account, uint16_t memberGroup = 0) {
        access(GLGM).clearBuffer();
        GLGM.GROUPID = group;
        GLGM.TYPE = memberGroup ? "I" : "A";
        GLGM.MemberAccount = account;
        GLGM.MEMBERGROUP = memberGroup;
        EXPECT_EQ(access(GLGM).tryInsert(), 0);
    }
    // Each line item: "sort type description: members" in sort order.
    std::vector<std::string> statement(uint16_t format) {
        // The lines are copied out first, because the GLG buffer holds just one record at a time.
        // KeySortID runs over both formats, hence the filter.
        std::vector<GLGROUPRecord> lines;
        access(GLG).set("KeySortID");
        while (access(GLG).tryNext() == 0)
            if (GLG.StatementID == format) lines.push_back(GLG);
        std::vector<std::string> out;
        for (const GLGROUPRecord& g : lines) {
            std::string text = std::to_string(g.SortID) + " " + g.TYPE.str() + " " + g.Description.str() + ":";
            // Members are read in record order, so the text shows the order in which they were
            // stored. An account appears by number and a line item as "#" with its group number.
            access(GLGM).setRecordOrder();
            while (access(GLGM).tryNext() == 0)
                if (GLGM.GROUPID == g.GROUPID)
                    text += " " + (GLGM.TYPE.str() == "A" ? GLGM.MemberAccount.str()
                                                          : "#" + std::to_string(GLGM.MEMBERGROUP));
            out.push_back(text);
        }
        return out;
    }
    // How many line items of the format hold the account as a member.
    int linesHolding(const char* account, uint16_t format) {
        // A member record names only its group, so the format is looked up through the line items.
        // A member whose line is gone maps to 0, which is neither of the formats used here, and is
        // not counted.
        std::map<uint16_t, uint16_t> formatOf;
        access(GLG).setRecordOrder();
        while (access(GLG).tryNext() == 0) formatOf[GLG.GROUPID] = GLG.StatementID;
        int n = 0;
        access(GLGM).setRecordOrder();
        while (access(GLGM).tryNext() == 0)
            if (GLGM.TYPE.str() == "A" && GLGM.MemberAccount.str() == account && formatOf[GLGM.GROUPID] == format) ++n;
        return n;
    }
    // Puts the second column, the kind of line, in front of the first, its text. Rows count from
    // 1.
    static std::vector<std::string> listed(const TestDriver& ui) {
        std::vector<std::string> out;
        for (int r = 1; r <= ui.rowCount(StatementPlacementTab::kList); ++r)
            out.push_back(ui.cell(StatementPlacementTab::kList, r, 2) + ": " +
                          ui.cell(StatementPlacementTab::kList, r, 1));
        return out;
    }

    test::ScratchFolder folder;
    // Group numbers as given out by the inserts, kept for the expected "#" texts.
    uint16_t heading = 0, cash = 0, receivables = 0, total = 0, revenue = 0, onOtherFormat = 0;
};

TEST_F(StatementPlacementTest, ListsTheBalanceSheetOfTheFormatWithTheAccountUnplaced) {
    auto ui = TestDriver::start(PlacementWindow);
    // The Revenue heading is left out, and [Company] is replaced by the name from the scope.
    // Members are listed below their master, indented by four blanks.
    EXPECT_EQ(listed(ui), (std::vector<std::string>{
                              "Centered Heading: Acme  Balance Sheet",
                              "Single Account: 1000 Cash",
                              "Master Line Item: Receivables",
                              "Member of Master Item:     1100 AR Trade",
                              "Member of Master Item:     1200 AR Retainage",
                              "Totaling Line Item: Total Assets",
                          }));
    // The drag area is offered while the account is unplaced and the remove button while it is
    // placed, so just one of them shows at a time.
    EXPECT_TRUE(ui.visible(StatementPlacementTab::kDragArea));
    EXPECT_EQ(ui.text(StatementPlacementTab::kDragArea).substr(0, 15), "1300 Petty Cash");
    EXPECT_FALSE(ui.visible(StatementPlacementTab::kRemove));
    EXPECT_EQ(ui.text(StatementPlacementTab::kPrompt), kPlacementUnassignedPrompt);
    EXPECT_EQ(ui.control(StatementPlacementTab::kList).model()->cellStyle(1, 1).foreground, kPlacementHeadingColour);
    ui.press("?Close");
}

TEST_F(StatementPlacementTest, ASingleLinePlacedInTheMiddleRenumbersTheLaterItemsAndJoinsTheNextTotal) {
    auto ui = TestDriver::start(PlacementWindow);
    // A drop puts the account below the row it lands on, so dropping on row 1 gives row 2.
    ui.dragAndDrop(StatementPlacementTab::kDragArea, 1, StatementPlacementTab::kList, 1);  // onto the heading
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 2, 1), "1300 Petty Cash");
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 2, 2), "Single Account");
    EXPECT_EQ(ui.selectedRow(StatementPlacementTab::kList), 2);
    EXPECT_EQ(ui.control(StatementPlacementTab::kList).model()->cellStyle(2, 1).foreground, kPlacementAccountColour);
    EXPECT_FALSE(ui.visible(StatementPlacementTab::kDragArea));
    EXPECT_TRUE(ui.visible(StatementPlacementTab::kRemove));
    EXPECT_EQ(ui.text(StatementPlacementTab::kPrompt), kPlacementAssignedPrompt);
    EXPECT_EQ(statement(1).size(), 5u);  // nothing is written before the save

    ui.press("?Save");
    // Format 2's line was the last one inserted, so the next line gets the group number after it.
    const std::string newLine = "#" + std::to_string(onOtherFormat + 1);
    // The new line takes position 2 and the later items move up by one. The total below gains a
    // member pointing at the new line, while the Revenue heading after it has none.
    EXPECT_EQ(statement(1),
              (std::vector<std::string>{
                  "1 H [Company] Balance Sheet:",
                  "2 S Petty Cash: 1300",
                  "3 S Cash: 1000",
                  "4 M Receivables: 1100 1200",
                  "5 T Total Assets: #" + std::to_string(cash) + " #" + std::to_string(receivables) + " " + newLine,
                  "6 H Revenue:",
              }));
    // Its position still goes from 6 to 7, because both formats share one run of positions.
    EXPECT_EQ(statement(2), (std::vector<std::string>{"7 S Petty Cash: 1300"}));  // its place on format 2 stays
    EXPECT_EQ(linesHolding(kAccount, 1), 1);
    EXPECT_TRUE(StatementPlacement::isPlaced(kAccount, 1));

    // Moving it down past Cash: the old line goes, with the total's member that pointed at it.
    ui.press(StatementPlacementTab::kMoveDown);
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 3, 1), "1300 Petty Cash");
    ui.press("?Save");
    // The new line takes the place of the row below it; positions are not closed up.
    EXPECT_EQ(statement(1),
              (std::vector<std::string>{
                  "1 H [Company] Balance Sheet:",
                  "3 S Cash: 1000",
                  "4 S Petty Cash: 1300",
                  "5 M Receivables: 1100 1200",
                  "6 T Total Assets: #" + std::to_string(cash) + " #" + std::to_string(receivables) + " " + newLine,
                  "7 H Revenue:",
              }));
    EXPECT_EQ(linesHolding(kAccount, 1), 1);
    EXPECT_EQ(statement(2), (std::vector<std::string>{"8 S Petty Cash: 1300"}));
    ui.press("?Close");
}

TEST_F(StatementPlacementTest, DroppedOnTheLastMemberTheUserChoosesMasterOrSingle) {
    auto ui = TestDriver::start(PlacementWindow);
    // Row 5 is 1200, the last member of Receivables. Just below it the account could be either
    // another member or a line of its own, so the user is asked.
    ui.dragAndDrop(StatementPlacementTab::kDragArea, 1, StatementPlacementTab::kList, 5);
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, kMasterOrSingleQuestion);
    EXPECT_EQ(ui.message().title, kMasterOrSingleTitle);
    EXPECT_EQ(ui.message().buttons, (std::vector<std::string>{"&Add to Master", "&Create Single"}));
    ui.answer("&Add to Master");
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 6, 1), "    1300 Petty Cash");
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 6, 2), "Member of Master Item");
    ui.press("?Save");
    // As a member the account gets no line item of its own; the master line just gains it at the
    // end.
    EXPECT_EQ(statement(1)[2], "3 M Receivables: 1100 1200 1300");

    // The last member moved down becomes single in place; moved up again it rejoins the master.
    ui.press(StatementPlacementTab::kMoveDown);
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 6, 2), "Single Account");
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 6, 1), "1300 Petty Cash");
    ui.press(StatementPlacementTab::kMoveUp);
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 6, 2), "Member of Master Item");
    ui.press(StatementPlacementTab::kMoveDown).press("?Save");
    EXPECT_EQ(statement(1)[2], "3 M Receivables: 1100 1200");
    // Leaving the master for good creates a line at position 4, directly after Receivables at 3.
    EXPECT_EQ(statement(1)[3].substr(0, 18), "4 S Petty Cash: 13");
    EXPECT_EQ(linesHolding(kAccount, 1), 1);
    ui.press("?Close");
}

TEST_F(StatementPlacementTest, RemovingAsksFirstAndTheSaveDeletesTheLineAndItsTotalMember) {
    auto ui = TestDriver::start(PlacementWindow);
    // The account is placed and saved first, so that the removal has a stored line and a stored
    // member of the total to delete.
    ui.dragAndDrop(StatementPlacementTab::kDragArea, 1, StatementPlacementTab::kList, 2).press("?Save");
    ASSERT_EQ(linesHolding(kAccount, 1), 1);
    ui.press(StatementPlacementTab::kRemove);
    EXPECT_EQ(ui.message().text, kRemoveQuestion);
    EXPECT_EQ(ui.message().title, kRemoveTitle);
    // After No the remove button is still there, so the account is still placed.
    ui.answer("&No");
    EXPECT_TRUE(ui.visible(StatementPlacementTab::kRemove));
    ui.press(StatementPlacementTab::kRemove).answer("&Yes");
    ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_TRUE(ui.visible(StatementPlacementTab::kDragArea));
    EXPECT_EQ(ui.text(StatementPlacementTab::kPrompt), kPlacementUnassignedPrompt);
    ui.press("?Save");
    ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(linesHolding(kAccount, 1), 0);
    EXPECT_FALSE(StatementPlacement::isPlaced(kAccount, 1));
    // Removing does not renumber: position 3 stays empty, the lines stand at 1, 2, 4, 5 and 6, and
    // the total is the fourth of them.
    EXPECT_EQ(statement(1)[3], "5 T Total Assets: #" + std::to_string(cash) + " #" + std::to_string(receivables));
    EXPECT_EQ(statement(2), (std::vector<std::string>{"7 S Petty Cash: 1300"}));
    ui.press("?Close");
}

TEST_F(StatementPlacementTest, OnlyTheAccountsOwnRowCanBeDragged) {
    auto ui = TestDriver::start(PlacementWindow);
    const auto before = listed(ui);
    // Row 2 is Cash here, another account, so the drag changes nothing.
    ui.dragAndDrop(StatementPlacementTab::kList, 2, StatementPlacementTab::kList, 5);
    EXPECT_EQ(listed(ui), before);
    ui.dragAndDrop(StatementPlacementTab::kDragArea, 1, StatementPlacementTab::kList, 1);
    // The account leaves row 2, which moves Receivables up from row 4 to row 3. Landing right
    // below it makes the account the first member, in row 4, and no question is asked because
    // other members follow.
    ui.dragAndDrop(StatementPlacementTab::kList, 2, StatementPlacementTab::kList, 4);  // below the master line
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 4, 1), "    1300 Petty Cash");
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 4, 2), "Member of Master Item");
    EXPECT_EQ(ui.selectedRow(StatementPlacementTab::kList), 4);
    // Dragged out of the master, the row loses its indentation and is a single account again.
    ui.dragAndDrop(StatementPlacementTab::kList, 4, StatementPlacementTab::kList, 1);  // back below the heading
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 2, 1), "1300 Petty Cash");
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 2, 2), "Single Account");
    ui.press("?Close");
}

TEST_F(StatementPlacementTest, EachSaveOfThePlaceIsAllOrNothing) {
    auto ui = TestDriver::start(PlacementWindow);
    // Takes the contents and the list anew for each save, because the second save starts from what
    // the first one stored. The window stays usable after a failure, so pressing Save again is
    // enough for the next round. Returns the number of writes in the save that went through.
    auto saveFailingEachWrite = [&] {
        const auto before = qrvtest::companyContents();
        const auto shown = listed(ui);
        return qrvtest::failEachWriteOf([&] { ui.press("?Save"); },
                                        [&] {
                                            ASSERT_TRUE(ui.showsMessage());
                                            EXPECT_NE(ui.message().text.find(kInjectedWriteFault), std::string::npos);
                                            ui.answer(1);
                                            EXPECT_EQ(qrvtest::companyContents(), before);
                                            EXPECT_EQ(listed(ui), shown);  // still to be saved
                                        });
    };
    ui.dragAndDrop(StatementPlacementTab::kDragArea, 1, StatementPlacementTab::kList, 1);  // a single line
    // The five items that move are Cash, Receivables, Total Assets and Revenue on format 1 and the
    // line on format 2. With the three new records that makes 8.
    EXPECT_EQ(saveFailingEachWrite(), 8);  // five line items move down; the line, its member, its total's member
    EXPECT_EQ(statement(1)[1], "2 S Petty Cash: 1300");

    ui.dragAndDrop(StatementPlacementTab::kList, 2, StatementPlacementTab::kList, 4);  // into the master
    // The line, its account member and the total's member take three of the eight writes. The
    // other five go to the members of Receivables, which are stored again so that 1300 comes
    // first.
    EXPECT_EQ(saveFailingEachWrite(), 8);  // the line, its two members, the master's members again
    // Receivables keeps position 4 from the first save, although the line at 2 is gone.
    EXPECT_EQ(statement(1)[2], "4 M Receivables: 1300 1100 1200");
    EXPECT_EQ(linesHolding(kAccount, 1), 1);
    ui.press("?Close");
}

// A token's value loses its trailing blanks and is set between single blanks, which is why two
// blanks appear where the text already had one. Blanks at both ends of the result are cut. [Date]
// takes the period end from the scope and [Today] the date passed in, while [Heading] ends the
// text and drops whatever follows it.
TEST(PlacementHeadingText, TokensTakeTheirValuesBetweenBlanks) {
    PlacementScope scope;
    scope.companyName = "Acme Builders   ";
    scope.periodEnd = "03/31/24";
    EXPECT_EQ(placementHeadingText("[Company] Balance Sheet", scope, "04/02/24"), "Acme Builders  Balance Sheet");
    EXPECT_EQ(placementHeadingText("As of [Date]", scope, "04/02/24"), "As of  03/31/24");
    EXPECT_EQ(placementHeadingText("Printed [Today]", scope, "04/02/24"), "Printed  04/02/24");
    EXPECT_EQ(placementHeadingText("  Assets [Heading] rest", scope, "04/02/24"), "Assets");
}

// What the designer writes the tab shows, and the other way round.
TEST_F(StatementPlacementTest, TheDesignerAndTheTabShowEachOthersChanges) {
    // The designer works on the format in this global, so it is set before the designer starts and
    // put back to 0 at the end, since it outlives the test.
    CurrentFormat = 1;
    auto designer = TestDriver::start(BrowseGLGroupNormal);
    designer.pick("?Browse:1", 3).press("?Change");  // Receivables takes the account
    // Reads the accounts on offer while the line's form is open, before one of them is taken.
    const std::vector<std::string> offered = [&] {
        std::vector<std::string> out;
        for (int r = 1; r <= designer.rowCount("?AccountList"); ++r) out.push_back(designer.cell("?AccountList", r, 1));
        return out;
    }();
    // Accounts already on format 1 are not offered; a place on another format does not count.
    ASSERT_EQ(offered, (std::vector<std::string>{"1300 - Petty Cash"}));  // placed on format 2 only
    designer.pick("?AccountList", 1).press("?AddAccount").press("?OK");
    designer.pick("?Browse:1", 3).press("?MoveUp");  // Receivables before Cash
    designer.press("?Close");
    // The designer has finished before the tab starts, so the tab can show the changes only by
    // reading them from the files.
    ASSERT_TRUE(designer.finished());

    auto ui = TestDriver::start(PlacementWindow);
    const std::vector<std::string> rows = listed(ui);
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[1], "Master Line Item: Receivables");
    // Receivables now comes before Cash, with its members 1100, 1200 and 1300 in rows 3 to 5,
    // counted from 1.
    EXPECT_EQ(rows[4], "Member of Master Item:     1300 Petty Cash");
    EXPECT_EQ(rows[5], "Single Account: 1000 Cash");
    // The account is only a member here, so removing it must leave the master line and its other
    // two members in place, as the designer shows below.
    ui.press(StatementPlacementTab::kRemove).answer("&Yes");
    ui.press("?Save").press("?Close");
    ASSERT_TRUE(ui.finished());

    auto again = TestDriver::start(BrowseGLGroupNormal);
    EXPECT_EQ(again.cell("?Browse:1", 2, 1), "    Receivables");
    again.pick("?Browse:1", 2).press("?Change");
    EXPECT_EQ(again.rowCount("?IncludedList"), 2);  // 1100 and 1200
    // No longer on format 1, the account is offered again.
    EXPECT_EQ(again.cell("?AccountList", 1, 1), "1300 - Petty Cash");
    again.press("?Cancel").press("?Close");
    CurrentFormat = 0;
}

}  // namespace
