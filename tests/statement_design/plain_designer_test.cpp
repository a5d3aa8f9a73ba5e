// The line-item designer without departments, driven as a user does: a format built of headings,
// single and master accounts and totals; items moved, inserted after the highlighted one and deleted;
// a new item left with Cancel keeps the members added to it; a move whose write fails changes nothing.
#include "tests/statement_design/statement_design_fixture.h"

#include "runtime/records/write_fault.h"
#include "runtime/windows/control.h"
#include "statement_design/design_state.h"
#include "statement_design/line_items.h"
#include "statement_design/statement_design_procedures.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;
using qrvtest::Item;

class PlainDesignerTest : public qrvtest::StatementDesignTest {
protected:
    void SetUp() override {
        StatementDesignTest::SetUp();
        addAccount("1000", "Cash in Bank");
        addAccount("1100", "Receivables");
        addAccount("1200", "Retainage");
        CurrentFormat = kSingleFormatForTests;
    }
    static constexpr uint16_t kSingleFormatForTests = 1;

    static TestDriver openDesigner() { return TestDriver::start(BrowseGLGroupNormal); }
    static std::vector<std::string> shown(const TestDriver& ui) { return column(ui, "?Browse:1"); }

    // The line-item form, from the designer's Insert: the kind, then what the kind needs.
    static void insertItem(TestDriver& ui, const char* kind, const char* description, std::vector<int> accountRows = {},
                           std::vector<int> itemRows = {}) {
        ui.press("?Insert");
        ui.choose("?GLG:TYPE", kind);
        if (std::string(kind) == "&Heading")
            ui.type("?GLG:Description", description).choose("?GLG:HEADINGTYPE", "Centered");
        if (std::string(kind) == "&Master Account") ui.type("?GLG:Description:2", description);
        if (std::string(kind) == "&Total") ui.type("?GLG:Description:3", description);
        for (int row : accountRows) ui.pick("?AccountList", row).press("?AddAccount");
        for (int row : itemRows) ui.pick("?ItemList", row).press("?AddItem");
        ui.press("?OK");
    }
};

TEST_F(PlainDesignerTest, AFormatIsBuiltMovedAndTrimmedAsTheUserDoesIt) {
    auto ui = openDesigner();
    insertItem(ui, "&Heading", "Assets");
    expectModelHolds();
    insertItem(ui, "&Single Account", "", {1});  // 1000: the item takes the account's name
    insertItem(ui, "&Master Account", "Receivables", {1, 1});  // 1100 and 1200
    expectModelHolds();
    insertItem(ui, "&Total", "Total Assets", {}, {1, 1});  // the two accounts' items
    EXPECT_EQ(shown(ui), (std::vector<std::string>{"Assets", "    Cash in Bank", "    Receivables", "Total Assets"}));
    EXPECT_EQ(column(ui, "?Browse:1", 2),
              (std::vector<std::string>{"Centered Heading", "Single Account", "Master Account", "Total"}));
    const uint16_t master = lineItemsOfFormat(1)[2].GROUPID;
    EXPECT_EQ(membersOf(master), (std::vector<std::string>{"A 1100", "A 1200"}));
    EXPECT_EQ(membersOf(lineItemsOfFormat(1)[3].GROUPID),
              (std::vector<std::string>{"I Cash in Bank", "I Receivables"}));
    expectModelHolds();

    // a new item lands right after the highlighted one
    ui.pick("?Browse:1", 1);
    insertItem(ui, "&Heading", "Current Assets");
    EXPECT_EQ(shown(ui)[1], "Current Assets");
    EXPECT_EQ(ui.selectedRow("?Browse:1"), 2);
    expectModelHolds();

    ui.press("?MoveDown");
    EXPECT_EQ(shown(ui)[2], "Current Assets");
    ui.key("?Browse:1", Key::Ctrl + Key::Up);
    EXPECT_EQ(shown(ui)[1], "Current Assets");
    ui.press("?MoveBottom");
    EXPECT_EQ(shown(ui).back(), "Current Assets");
    EXPECT_EQ(ui.selectedRow("?Browse:1"), 5);
    ui.press("?MoveTop");
    EXPECT_EQ(shown(ui).front(), "Current Assets");
    ui.press("?MoveUp");  // the first stays first
    EXPECT_EQ(shown(ui).front(), "Current Assets");
    expectModelHolds();

    ui.press("?Delete").answer("&No");
    EXPECT_EQ(shown(ui).size(), 5u);
    ui.press("?Delete").answer("&Yes");
    EXPECT_EQ(shown(ui), (std::vector<std::string>{"Assets", "    Cash in Bank", "    Receivables", "Total Assets"}));
    EXPECT_EQ(fileOrder(), (std::vector<std::string>{"1:H Assets@1", "1:S Cash in Bank@2", "1:M Receivables@3",
                                                     "1:T Total Assets@4"}));
    expectModelHolds();
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

// The moves work on the order of the whole file: moving past another format's item exchanges the two
// while the format's list looks unchanged; the top and the bottom are the file's.
TEST_F(PlainDesignerTest, MovesWorkOnTheOrderOfTheWholeFile) {
    addFormat(2, "Second");
    addItem({.description = "A", .sort = 1});
    addItem({.format = 2, .description = "X", .sort = 2});
    addItem({.description = "B", .sort = 3});
    addItem({.description = "C", .sort = 4});
    addItem({.format = 2, .description = "Y", .sort = 5});
    auto ui = openDesigner();
    ui.pick("?Browse:1", 2).focus("?MoveUp").press("?MoveUp");  // B past X; the list takes the focus back
    EXPECT_EQ(shown(ui), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ui.selectedRow("?Browse:1"), 2);
    EXPECT_EQ(ui.focusedEquate(), "?Browse:1");
    EXPECT_EQ(fileOrder(), (std::vector<std::string>{"1:H A@1", "1:H B@2", "2:H X@3", "1:H C@4", "2:H Y@5"}));
    ui.key("?Browse:1", Key::Ctrl + Key::Up);  // B past A
    EXPECT_EQ(shown(ui), (std::vector<std::string>{"B", "A", "C"}));
    ui.pick("?Browse:1", 3).press("?MoveTop");
    EXPECT_EQ(fileOrder(), (std::vector<std::string>{"1:H C@1", "1:H B@2", "1:H A@3", "2:H X@4", "2:H Y@5"}));
    ui.pick("?Browse:1", 3).press("?MoveBottom");  // A after Y, the file's last
    EXPECT_EQ(fileOrder(), (std::vector<std::string>{"1:H C@1", "1:H B@2", "2:H X@3", "2:H Y@4", "1:H A@5"}));
    ui.press("?MoveDown");  // the file's last stays last
    EXPECT_EQ(fileOrder().back(), "1:H A@5");
    ui.pick("?Browse:1", 1).focus("?Insert");  // a new item after C moves every later item of the file one place on
    insertItem(ui, "&Heading", "D");
    EXPECT_EQ(shown(ui), (std::vector<std::string>{"C", "D", "B", "A"}));
    EXPECT_EQ(ui.focusedEquate(), "?Browse:1");
    EXPECT_EQ(fileOrder(),
              (std::vector<std::string>{"1:H C@1", "1:H D@2", "1:H B@3", "2:H X@4", "2:H Y@5", "1:H A@6"}));
    expectModelHolds();
    ui.press("?Close");
}

// A deleted item leaves the total's member naming it until the total's form opens; a new item that
// takes the deleted item's number is not counted in that total.
TEST_F(PlainDesignerTest, ATotalsMemberNamingADeletedItemStaysButNeverCountsTheItemTakingItsNumber) {
    const uint16_t total = addItem({.type = "T", .description = "Total", .sort = 3});
    const uint16_t cash = addSingle(1, "1000", "Cash in Bank", 1);
    const uint16_t receivables = addSingle(1, "1100", "Receivables", 2);
    addItemMember(total, cash);
    addItemMember(total, receivables);
    auto ui = openDesigner();
    ui.pick("?Browse:1", 2).press("?Delete").answer("&Yes");
    EXPECT_EQ(membersOf(total), (std::vector<std::string>{"I Cash in Bank", "I ?"}));
    expectModelHolds();
    ui.pick("?Browse:1", 2);
    insertItem(ui, "&Heading", "Other");
    ASSERT_EQ(lineItemsOfFormat(1)[2].GROUPID, receivables);  // the new item took the deleted one's number
    EXPECT_EQ(membersOf(total), (std::vector<std::string>{"I Cash in Bank"}));
    expectModelHolds();
    ui.press("?Close");
}

// A total's form: its lists head their columns "Description" and "Type"; the available items name a
// master account "Member", the included ones "Master".
TEST_F(PlainDesignerTest, ATotalsFormNamesTheKindsOfItsAvailableAndIncludedItems) {
    addSingle(1, "1000", "Cash in Bank", 1);
    const uint16_t master = addItem({.type = "M", .description = "Receivables", .sort = 2});
    addMember(master, "1100");
    auto ui = openDesigner();
    ui.pick("?Browse:1", 2).press("?Insert").choose("?GLG:TYPE", "&Total");
    // each list's two columns stand under the list's name
    for (auto [list, name] :
         {std::pair{"?ItemList", "Available Line Items"}, {"?IncludedList", "Included Accounts/Items"}}) {
        std::vector<std::string> headers;
        for (const ListColumn& c : ui.control(list).listColumns()) {
            headers.push_back(c.header);
            EXPECT_EQ(c.group, name) << list;
        }
        EXPECT_EQ(headers, (std::vector<std::string>{"Description", "Type"})) << list;
    }
    EXPECT_EQ(ui.row("?ItemList", 1), (std::vector<std::string>{"Cash in Bank", "Account"}));
    EXPECT_EQ(ui.row("?ItemList", 2), (std::vector<std::string>{"Receivables", "Member"}));
    ui.pick("?ItemList", 2).press("?AddItem");
    EXPECT_EQ(ui.row("?IncludedList", 1), (std::vector<std::string>{"Receivables", "Master"}));
    ui.press("?Cancel");
    ui.press("?Close");
}

// The four move buttons show their icons alone, each told by its tip.
TEST_F(PlainDesignerTest, TheMoveButtonsShowTheirIconsAndTips) {
    auto ui = openDesigner();
    const struct {
        const char* button;
        const char* icon;
        const char* tip;
    } kButtons[] = {{"?MoveUp", "vsmoveup.ico", "Move record up one"},
                    {"?MoveTop", "vsmovetop.ico", "Move record to the top"},
                    {"?MoveDown", "vsmovedn.ico", "Move record down one"},
                    {"?MoveBottom", "vsmovebottom.ico", "Move record to the bottom"}};
    for (const auto& b : kButtons) {
        EXPECT_EQ(ui.text(b.button), "") << b.button;
        EXPECT_EQ(ui.control(b.button).icon(), b.icon) << b.button;
        EXPECT_EQ(ui.control(b.button).tip(), b.tip) << b.button;
    }
    ui.press("?Close");
}

// The members go first, row by row, outside the item's delete: when the item itself cannot be
// deleted it stays without its members; a member row that cannot go is told ("Deleting GLGrpMem
// Record") and the delete goes on.
TEST_F(PlainDesignerTest, ADeleteWhoseWriteFailsLeavesTheItemWithoutItsMembers) {
    addItem({.description = "Assets", .sort = 1});
    const uint16_t master = addItem({.type = "M", .description = "Receivables", .sort = 2});
    addItem({.description = "Liabilities", .sort = 3});
    const struct {
        int writesBefore;  // the writes that go through before the one that fails
        std::vector<std::string> items;
    } cases[] = {{2, {"H Assets", "M Receivables", "H Liabilities"}},  // the item's own delete fails
                 {0, {"H Assets", "H Liabilities"}}};  // the first member's delete fails
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writesBefore);
        addMember(master, "1100");
        addMember(master, "1200");
        std::vector<std::string> failures;
        {
            auto ui = openDesigner();
            qrv::failWriteAfter(c.writesBefore);
            ui.pick("?Browse:1", 2).press("?Delete").answer("&Yes");
            while (ui.showsMessage()) {
                failures.push_back(ui.message().text);
                ui.answer(1);
            }
            qrv::failWriteAfter(-1);
            ui.press("?Close");
        }
        if (c.writesBefore == 0) {
            ASSERT_FALSE(failures.empty());
            EXPECT_NE(failures.front().find("Deleting GLGrpMem Record"), std::string::npos) << failures.front();
        }
        EXPECT_EQ(itemsOf(1), c.items);
        EXPECT_EQ(rowsOf<GLGRPMEMRecord>(), 0);
    }
}

// Started by the main program before any format was chosen, the designer designs format 0.
TEST_F(PlainDesignerTest, BeforeAnyFormatIsChosenTheDesignerDesignsFormatZero) {
    CurrentFormat = 0;
    auto ui = openDesigner();
    insertItem(ui, "&Heading", "Assets");
    EXPECT_EQ(fileOrder(), (std::vector<std::string>{"0:H Assets@1"}));
    expectModelHolds();
    ui.press("?Close");
}

// A new item before its kind is chosen: the descriptions hidden, only the large-font box and the
// included items disabled. The descriptions have no prompts; the heading types no caption.
TEST_F(PlainDesignerTest, ANewItemBeforeItsKindDisablesOnlyTheLargeFontAndTheIncludedItems) {
    auto ui = openDesigner();
    ui.press("?Insert");
    EXPECT_EQ(ui.title(), "Adding a Financial Statement Item  (New)");
    EXPECT_EQ(
        textsOf(ui, {ControlKind::Prompt}),
        (std::vector<std::string>{"Indent Total", "Tabs", "Cash Flow Category:", "Account Number (Display Only)"}));
    EXPECT_EQ(textsOf(ui, {ControlKind::Option, ControlKind::Group}),
              (std::vector<std::string>{"Line Item Type", "", "General Properties", "",
                                        "Included Items for Single Accounts, Master Accounts and Totals"}));
    for (const char* hidden : {"?GLG:Description", "?SinglePrompt", "?GLG:Description:2", "?GLG:Description:3",
                               "?GLG:HEADINGTYPE", "?GLG:AccountNumber"})
        EXPECT_FALSE(ui.visible(hidden)) << hidden;
    for (const char* enabled : {"?GLG:CREDITDEBIT", "?GLG:INDENT", "?GLG:STATEMENTSTART", "?CashFlow"})
        EXPECT_TRUE(ui.enabled(enabled)) << enabled;
    for (const char* disabled : {"?GLG:FONT", "?IncludeGroup"}) EXPECT_FALSE(ui.enabled(disabled)) << disabled;

    ui.choose("?GLG:TYPE", "&Heading");
    EXPECT_FALSE(ui.enabled("?GLG:CREDITDEBIT"));
    EXPECT_FALSE(ui.enabled("?GLG:INDENT"));
    ui.choose("?GLG:TYPE", "&Total");
    EXPECT_TRUE(ui.enabled("?GLG:CREDITDEBIT"));
    EXPECT_TRUE(ui.enabled("?GLG:INDENT"));
    EXPECT_TRUE(ui.enabled("?IncludeGroup"));
    ui.press("?Cancel").press("?Close");
}

// A new item opens on "&Heading" without a type; a type radio or a heading-type radio then takes
// effect as it gets the focus, as a press would: the layout follows, "Left" disables the large font.
TEST_F(PlainDesignerTest, ARadioTakesEffectAsItGetsTheFocus) {
    auto ui = openDesigner();
    ui.press("?Insert");
    EXPECT_EQ(ui.focusedEquate(), "?Type:Heading");
    for (const char* radio : {"?Type:Heading", "?Type:Single", "?Type:Master", "?Type:Total"})
        EXPECT_FALSE(ui.checked(radio)) << radio;
    EXPECT_FALSE(ui.visible("?GLG:Description"));

    ui.focus("?Type:Total");
    EXPECT_TRUE(ui.checked("?Type:Total"));
    EXPECT_TRUE(ui.visible("?GLG:Description:3"));
    EXPECT_TRUE(ui.visible("?ItemList"));
    EXPECT_TRUE(ui.enabled("?IncludeGroup"));
    ui.focus("?Type:Heading");
    EXPECT_TRUE(ui.checked("?Type:Heading"));
    EXPECT_TRUE(ui.visible("?GLG:Description"));
    EXPECT_TRUE(ui.visible("?GLG:HEADINGTYPE"));
    EXPECT_FALSE(ui.enabled("?IncludeGroup"));
    const std::vector<std::pair<const char*, bool>> headingTypes = {
        {"?HeadingType:Page", true}, {"?HeadingType:Left", false}, {"?HeadingType:Centered", true}};
    for (const auto& [radio, largeFont] : headingTypes) {
        ui.focus(radio);
        EXPECT_TRUE(ui.checked(radio)) << radio;
        EXPECT_EQ(ui.enabled("?GLG:FONT"), largeFont) << radio;
    }
    ui.type("?GLG:Description", "Assets");
    ui.press("?OK");
    EXPECT_EQ(fileOrder(), (std::vector<std::string>{"1:H Assets@1"}));
    EXPECT_EQ(lineItemsOfFormat(1)[0].HEADINGTYPE.str(), "C");
    ui.press("?Close");
}

// An existing item's kind and heading type are one tab stop each: Tab and Shift+Tab land on the
// chosen radio and change nothing, the next Tab leaves the group; the arrow keys choose among its
// radios, round the ends, and the layout follows.
TEST_F(PlainDesignerTest, TheKindAndHeadingTypeAreOneTabStopEachAndTheArrowsChooseAmongTheirRadios) {
    auto ui = openDesigner();
    insertItem(ui, "&Heading", "Assets");
    ui.pick("?Browse:1", 1).press("?Change");
    ASSERT_EQ(ui.focusedEquate(), "?Type:Heading");
    struct Step {
        int key;
        const char* focus;
        const char* kind;
        const char* headingType;
    };
    const Step steps[] = {
        {Key::Tab, "?HeadingType:Centered", "?Type:Heading", "?HeadingType:Centered"},
        {Key::Tab, "?GLG:STATEMENTSTART", "?Type:Heading", "?HeadingType:Centered"},
        {Key::ShiftTab, "?HeadingType:Centered", "?Type:Heading", "?HeadingType:Centered"},
        {Key::ShiftTab, "?Type:Heading", "?Type:Heading", "?HeadingType:Centered"},
        {Key::Down, "?Type:Single", "?Type:Single", "?HeadingType:Centered"},
        {Key::Up, "?Type:Heading", "?Type:Heading", "?HeadingType:Centered"},
        {Key::Up, "?Type:Total", "?Type:Total", "?HeadingType:Centered"},
        {Key::Right, "?Type:Heading", "?Type:Heading", "?HeadingType:Centered"},
        {Key::Tab, "?HeadingType:Centered", "?Type:Heading", "?HeadingType:Centered"},
        {Key::Right, "?HeadingType:Left", "?Type:Heading", "?HeadingType:Left"},
        {Key::Down, "?HeadingType:Page", "?Type:Heading", "?HeadingType:Page"},
        {Key::Down, "?HeadingType:Centered", "?Type:Heading", "?HeadingType:Centered"},
        {Key::Left, "?HeadingType:Page", "?Type:Heading", "?HeadingType:Page"},
        {Key::ShiftTab, "?Type:Heading", "?Type:Heading", "?HeadingType:Page"},
        {Key::Tab, "?HeadingType:Page", "?Type:Heading", "?HeadingType:Page"},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        ui.key(step.key);
        EXPECT_EQ(ui.focusedEquate(), step.focus);
        const Control* kind = ui.control("?GLG:TYPE").chosenRadio();
        const Control* headingType = ui.control("?GLG:HEADINGTYPE").chosenRadio();
        EXPECT_EQ(kind ? kind->equate() : "", step.kind);
        EXPECT_EQ(headingType ? headingType->equate() : "", step.headingType);
        const bool heading = std::string_view(step.kind) == "?Type:Heading";
        EXPECT_EQ(ui.visible("?GLG:Description"), heading);
        EXPECT_EQ(ui.visible("?GLG:Description:3"), std::string_view(step.kind) == "?Type:Total");
        EXPECT_EQ(ui.enabled("?GLG:FONT"), heading && std::string_view(step.headingType) != "?HeadingType:Left");
    }
    ui.press("?OK");
    EXPECT_EQ(fileOrder(), (std::vector<std::string>{"1:H Assets@1"}));
    EXPECT_EQ(lineItemsOfFormat(1)[0].HEADINGTYPE.str(), "P");
    ui.press("?Close");
}

// A new item opens on "&Heading" with no kind: Tab leaves the kind without choosing one, and
// Shift+Tab comes back onto "&Heading", the first radio, which takes effect as it gets the focus.
TEST_F(PlainDesignerTest, ANewItemsTabLeavesTheKindUnchosen) {
    auto ui = openDesigner();
    ui.press("?Insert");
    ASSERT_EQ(ui.focusedEquate(), "?Type:Heading");
    ui.key(Key::Tab);
    EXPECT_EQ(ui.focusedEquate().rfind("?Type:", 0), std::string::npos) << ui.focusedEquate();
    EXPECT_EQ(ui.control("?GLG:TYPE").chosenRadio(), nullptr);
    EXPECT_FALSE(ui.visible("?GLG:Description"));
    ui.key(Key::ShiftTab);
    EXPECT_EQ(ui.focusedEquate(), "?Type:Heading");
    EXPECT_TRUE(ui.checked("?Type:Heading"));
    EXPECT_TRUE(ui.visible("?GLG:Description"));
    ui.press("?Cancel").press("?Close");
}

// The included accounts and items stand in the order of the item's key, then the member account:
// line items (no account) first, accounts by number, whatever the order they were added in.
TEST_F(PlainDesignerTest, TheIncludedListStandsByMemberAccount) {
    const uint16_t master = addItem({.type = "M", .description = "Receivables", .sort = 1});
    for (const char* account : {"1200", "1000", "1100"}) addMember(master, account);
    auto ui = openDesigner();
    ui.pick("?Browse:1", 1).press("?Change");
    EXPECT_EQ(column(ui, "?IncludedList"),
              (std::vector<std::string>{"1000 - Cash in Bank", "1100 - Receivables", "1200 - Retainage"}));
    ui.press("?Cancel").press("?Close");
}

// Viewed, an item's members cannot be added or removed: the buttons would write them at once.
TEST_F(PlainDesignerTest, AViewedItemLeavesItsMembersAsTheyAre) {
    const uint16_t master = addItem({.type = "M", .description = "Receivables", .sort = 1});
    addMember(master, "1100");
    auto ui = viewLineItem(UpdateGLGroupNormal, master);
    EXPECT_EQ(ui.title(), "View Record");
    EXPECT_FALSE(ui.enabled("?IncludeGroup"));
    EXPECT_TRUE(ui.enabled("?GLG:CREDITDEBIT"));
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(membersOf(master), (std::vector<std::string>{"A 1100"}));
}

// Viewed, the designer's Insert, Change and Delete are tied to no list: they open no form, and Delete
// deletes neither the item nor its members. The moves stay.
TEST_F(PlainDesignerTest, ViewedTheItemButtonsOpenNothingAndDeleteNothing) {
    const uint16_t master = addItem({.type = "M", .description = "Receivables", .sort = 1});
    addMember(master, "1100");
    auto ui = TestDriver::start(BrowseGLGroupNormal, ViewRecord);
    const std::string title = ui.title();
    ui.pick("?Browse:1", 1);
    for (const char* equate : {"?Insert", "?Change", "?Delete"}) {
        EXPECT_TRUE(ui.visible(equate) && ui.enabled(equate)) << equate;
        ui.press(equate);
        EXPECT_EQ(ui.title(), title) << equate;
        EXPECT_FALSE(ui.showsMessage()) << equate;
    }
    ui.doubleClick("?Browse:1", 1);
    EXPECT_EQ(ui.title(), title);
    EXPECT_EQ(shown(ui), (std::vector<std::string>{"    Receivables"}));
    EXPECT_EQ(membersOf(master), (std::vector<std::string>{"A 1100"}));
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

// OK checks an item by its type: an item whose type was never chosen is saved as it is.
TEST_F(PlainDesignerTest, AnItemWithoutATypeIsSavedWithoutAQuestion) {
    auto ui = openDesigner();
    ui.press("?Insert").press("?OK");
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(shown(ui), (std::vector<std::string>{""}));
    EXPECT_EQ(fileOrder(), (std::vector<std::string>{"1: @1"}));
    expectModelHolds();
    ui.press("?Close");
}

// Members are written at once and stay when a new item is cancelled; the next new item does not
// take them over.
TEST_F(PlainDesignerTest, ANewItemLeftWithCancelKeepsItsMembers) {
    addItem({.description = "Assets"});
    auto ui = openDesigner();
    ui.press("?Insert");
    ui.choose("?GLG:TYPE", "&Master Account").type("?GLG:Description:2", "Receivables");
    ui.pick("?AccountList", 1).press("?AddAccount");  // written at once
    ui.press("?Cancel");
    EXPECT_EQ(shown(ui), (std::vector<std::string>{"Assets"}));
    EXPECT_EQ(rowsOf<GLGROUPRecord>(), 1);
    EXPECT_EQ(rowsOf<GLGRPMEMRecord>(), 1);
    ui.press("?Insert");
    EXPECT_EQ(ui.rowCount("?IncludedList"), 0);
    ui.press("?Cancel");
    ui.press("?Close");
}

TEST_F(PlainDesignerTest, AMoveWhoseWriteFailsChangesNothing) {
    for (const char* name : {"A", "B", "C", "D"}) addItem({.description = name});
    addFormat(2, "Other");
    addItem({.format = 2, .description = "Other's"});
    const auto before = qrvtest::companyContents();
    const int writes = qrvtest::failEachWriteOf(
        [&] {
            auto ui = openDesigner();
            ui.pick("?Browse:1", 1).press("?MoveBottom");
            while (ui.showsMessage()) ui.answer(1);
            ui.press("?Close");
        },
        [&] {
            EXPECT_EQ(qrvtest::companyContents(), before);
            expectModelHolds();
        });
    EXPECT_GE(writes, 4);
    EXPECT_EQ(itemsOf(1), (std::vector<std::string>{"H B", "H C", "H D", "H A"}));
    expectModelHolds();
}

}  // namespace
