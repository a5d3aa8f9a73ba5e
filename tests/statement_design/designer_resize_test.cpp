// The two line-item designers follow their window's height: their lists grow and shrink with it on
// opening and on every resize, the controls under them keep their distance from the bottom edge,
// and the line-item forms they open take the designer's height, their member lists changing by the
// difference.
#include "tests/statement_design/statement_design_fixture.h"

#include "runtime/windows/control.h"
#include "runtime/windows/window.h"
#include "statement_design/design_state.h"
#include "statement_design/statement_design_procedures.h"
#include "suite/services/window_globals.h"

namespace {

using namespace qrv;
using qrvtest::Item;

// Both designers call their line-item list by this equate, so one constant serves the plain and
// the departmental tests.
constexpr const char* kList = "?Browse:1";

Rect at(const TestDriver& ui, const char* equate) { return ui.control(equate).at(); }

// The list's top and height, and the top of a control under it.
struct Layout {
    int listTop, listHeight, underTop;
};
// Reads the controls as they stand at the moment of the call, so it has to be called again after
// each resize. All three numbers are in window coordinates: a control that keeps its distance from
// the bottom edge shows a larger underTop in a taller window.
Layout layoutOf(const TestDriver& ui, const char* list, const char* under) {
    return {at(ui, list).y, at(ui, list).h, at(ui, under).y};
}
// EXPECT_EQ on whole layouts needs this comparison, and the stream operator below it lets a
// failure print both layouts as numbers.
bool operator==(const Layout& a, const Layout& b) {
    return a.listTop == b.listTop && a.listHeight == b.listHeight && a.underTop == b.underTop;
}
std::ostream& operator<<(std::ostream& o, const Layout& l) {
    return o << "{" << l.listTop << ", " << l.listHeight << ", " << l.underTop << "}";
}

// DesignerHeight, OPENMAX and MAXHEIGHT are globals that outlive a single test, so the fixture
// puts them back to zero to keep one test's height out of the next.
class DesignerResizeTest : public qrvtest::StatementDesignTest {
protected:
    void SetUp() override {
        StatementDesignTest::SetUp();
        DesignerHeight = 0;
    }
    void TearDown() override {
        // Done here and not at the end of the test that sets them, because a failed ASSERT leaves
        // a test body early while TearDown still runs.
        OPENMAX = 0;
        MAXHEIGHT = 0;
        DesignerHeight = 0;
        StatementDesignTest::TearDown();
    }
};

// ---- the plain designer ------------------------------------------------------------------------

TEST_F(DesignerResizeTest, ThePlainDesignersListFollowsItsHeightWithOneAndWithSeveralFormats) {
    struct Case {
        bool several;
        Layout designed, at300, atMost;  // the list and "&Insert" under it
    };
    // With one format the list is 44 shorter than the window: 205 - 44 = 161, 300 - 44 = 256, 1000
    // - 44 = 956. With several formats it starts 24 lower and is 67 shorter, so 300 gives 233.
    // "&Insert" stays 36 above the bottom edge in both: 300 - 36 = 264.
    const Case cases[] = {
        {false, {4, 161, 169}, {4, 256, 264}, {4, 956, 964}},
        {true, {28, 138, 169}, {28, 233, 264}, {28, 933, 964}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.several ? "several formats" : "one format");
        writeSetup({.multipleFormats = c.several});
        auto ui = TestDriver::start(BrowseGLGroupNormal);
        const Window& w = ui.window();
        ASSERT_TRUE(w.resizable());
        // Equal minimum and maximum widths pin the width at 360, so only the height can change.
        EXPECT_EQ(w.sizeLimits().minWidth, 360);
        EXPECT_EQ(w.sizeLimits().maxWidth, 360);
        EXPECT_EQ(w.sizeLimits().minHeight, 205);
        EXPECT_EQ(w.sizeLimits().maxHeight, 1000);
        EXPECT_EQ(w.at().h, 205);
        EXPECT_EQ(layoutOf(ui, kList, "?Insert"), c.designed);
        // 19 above the bottom edge as designed, 205 - 19; the same distance gives 281 at a height
        // of 300.
        EXPECT_EQ(at(ui, "?Close").y, 186);

        ui.resize(360, 300);
        EXPECT_EQ(layoutOf(ui, kList, "?Insert"), c.at300);
        EXPECT_EQ(at(ui, "?Close").y, 281);
        EXPECT_EQ(at(ui, "?MoveTop").y, 28);  // beside the list: stays where it is
        // Far beyond the limit, so the window stops at 1000 and the list must be laid out for that
        // height, not for the 5000 asked for.
        ui.resize(360, 5000);
        EXPECT_EQ(w.at().h, 1000);
        EXPECT_EQ(layoutOf(ui, kList, "?Insert"), c.atMost);
        // Both numbers break a limit, and the window comes back to 360 by 205. Comparing with the
        // designed layout once more shows that growing and shrinking leave no drift behind.
        ui.resize(500, 100);  // neither wider nor shorter than designed
        EXPECT_EQ(w.at().w, 360);
        EXPECT_EQ(w.at().h, 205);
        EXPECT_EQ(layoutOf(ui, kList, "?Insert"), c.designed);
        ui.press("?Close");
        ASSERT_TRUE(ui.finished());
    }
}

// Nothing is resized here: the two globals are set before the start, and the layout must already
// be right on opening. The numbers follow the one-format rule, 400 - 44 = 356 for the list and 400
// - 36 = 364 for "&Insert".
TEST_F(DesignerResizeTest, ThePlainDesignerOpenedAtTheUsersHeightLaysItsListOutForIt) {
    OPENMAX = 1;
    MAXHEIGHT = 400;
    auto ui = TestDriver::start(BrowseGLGroupNormal);
    EXPECT_EQ(ui.window().at().h, 400);
    EXPECT_EQ(layoutOf(ui, kList, "?Insert"), (Layout{4, 356, 364}));
    ui.press("?Close");
}

TEST_F(DesignerResizeTest, ThePlainLineItemFormTakesTheDesignersHeight) {
    CurrentFormat = 1;
    // "?Change" needs a line to work on, and this is the row picked before each action.
    addItem({.description = "Assets", .sort = 1, .headingType = "C"});
    struct Case {
        int designer;  // the designer's height when Insert or Change is pressed
        int form, memberLists;  // the form's height and its member lists' then
    };
    // The form is designed 300 high with member lists of 110. Any designer height here other than
    // the designed 205 becomes the form's height, and the lists change by the difference from 300:
    // 420 is 120 more, so they become 110 + 120 = 230.
    const Case cases[] = {
        {205, 300, 110},  // the designed height: the form keeps its own
        {300, 300, 110},
        {420, 420, 230},
        {230, 230, 40},  // 110 - 70 would be too short a list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designer);
        auto ui = TestDriver::start(BrowseGLGroupNormal);
        ui.resize(360, c.designer);
        // Both actions run in the same designer, so the second form also shows that the height
        // still holds after a first form was cancelled.
        for (const char* action : {"?Insert", "?Change"}) {
            ui.pick(kList, 1).press(action);
            // The form is in front by now, so ui.window() below means the form, while
            // DesignerHeight still holds the height of the designer behind it.
            EXPECT_EQ(DesignerHeight.load(), c.designer);
            EXPECT_EQ(ui.window().at().h, c.form) << action;
            for (const char* list : {"?AccountList", "?ItemList", "?IncludedList"})
                EXPECT_EQ(at(ui, list).h, c.memberLists) << action << " " << list;
            ui.press("?Cancel");
        }
        ui.press("?Close");
    }
}

TEST_F(DesignerResizeTest, ALineItemFormOpenedWithoutADesignerKeepsItsHeight) {
    // Zero stands for no designer having passed on a height; the form started directly must then
    // keep its designed 300 and lists of 110.
    DesignerHeight = 0;
    auto ui = TestDriver::start(UpdateGLGroupNormal, InsertRecord);
    EXPECT_EQ(ui.window().at().h, 300);
    EXPECT_EQ(at(ui, "?AccountList").h, 110);
    ui.press("?Cancel");
}

// ---- the departmental designer -----------------------------------------------------------------

class DepartmentalResizeTest : public DesignerResizeTest {
protected:
    // Adds a department and a heading, so that neither list is empty and the line-item form can be
    // opened on row 1 with "?Change:2".
    void SetUp() override {
        DesignerResizeTest::SetUp();
        writeSetup({.departments = true, .departmentSegment = 2, .segments = {2, 3, 1}});
        addDepartment("100", "Field");
        addItem({.description = "Balance Sheet", .sort = 1, .headingType = "C"});
    }
};

TEST_F(DepartmentalResizeTest, BothListsFollowTheHeightAndTheControlsUnderThemKeepTheirDistance) {
    struct Case {
        bool several;
        Layout departments, items;  // at 250 with "Insert" under the departments, "&Insert" under the items
        int lessDepartments, lessItems;
    };
    // The last two numbers are the designed height of 250 less each list's height: 250 - 123 = 127
    // and 250 - 206 = 44. With several formats both lists start 14 lower and lose 14 in height,
    // while the buttons under them stay at 131 and 214.
    const Case cases[] = {
        {false, {5, 123, 131}, {5, 206, 214}, 127, 44},
        {true, {19, 109, 131}, {19, 192, 214}, 141, 58},
    };
    // Under the department list, from the bottom edge as designed.
    const std::pair<const char*, int> under[] = {{"?Insert", 119},         {"?ShowBalanceSheet", 101},
                                                 {"?ShowAllAccounts", 90}, {"?RegardlessPrompt", 80},
                                                 {"?Legend", 68},          {"?LegendGreen", 54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.several ? "several formats" : "one format");
        // Fields left out of the initialiser take their defaults, so the departmental ones from
        // SetUp are given again beside multipleFormats.
        writeSetup({.multipleFormats = c.several, .departments = true, .departmentSegment = 2, .segments = {2, 3, 1}});
        auto ui = TestDriver::start(BrowseGLGroupDep);
        ASSERT_TRUE(ui.window().resizable());
        EXPECT_EQ(ui.window().sizeLimits().maxHeight, 1000);
        EXPECT_EQ(ui.window().sizeLimits().maxWidth, 450);
        EXPECT_EQ(layoutOf(ui, "?DepartmentList", "?Insert"), c.departments);
        EXPECT_EQ(layoutOf(ui, kList, "?Insert:2"), c.items);
        // Goes up to the maximum, then down to one above the designed height and to the designed
        // height itself, so a change by a single unit is covered too. At 330 the lists must be 330
        // - 127 = 203 and 330 - 44 = 286 high with one format.
        for (int height : {330, 1000, 251, 250}) {
            SCOPED_TRACE(height);
            ui.resize(450, height);
            EXPECT_EQ(at(ui, "?DepartmentList").y, c.departments.listTop);
            EXPECT_EQ(at(ui, "?DepartmentList").h, height - c.lessDepartments);
            EXPECT_EQ(at(ui, kList).y, c.items.listTop);
            EXPECT_EQ(at(ui, kList).h, height - c.lessItems);
            for (auto [equate, distance] : under) EXPECT_EQ(height - at(ui, equate).y, distance) << equate;
            // Strictly less, so a list may not even touch the button under it: at 330 with one
            // format the department list ends at 5 + 203 = 208 and "?Insert" starts at 211.
            EXPECT_LT(at(ui, "?DepartmentList").y + at(ui, "?DepartmentList").h, at(ui, "?Insert").y);
            // "?Insert:2" is not in the table of distances, so after the opening layout this is
            // the check that keeps it clear of the item list.
            EXPECT_LT(at(ui, kList).y + at(ui, kList).h, at(ui, "?Insert:2").y);
        }
        ui.press("?Close");
        ASSERT_TRUE(ui.finished());
    }
}

TEST_F(DepartmentalResizeTest, TheDepartmentalLineItemFormTakesTheDesignersHeight) {
    // The lists are 110 high at 250 and grow by the same amount as the designer: 330 gives 110 +
    // 80 = 190, 600 gives 110 + 350 = 460.
    const std::pair<int, int> cases[] = {{250, 110}, {330, 190}, {600, 460}};  // the form's lists' heights
    for (auto [height, lists] : cases) {
        SCOPED_TRACE(height);
        auto ui = TestDriver::start(BrowseGLGroupDep);
        ui.resize(450, height);
        for (const char* action : {"?Insert:2", "?Change:2"}) {
            ui.pick(kList, 1).press(action);
            EXPECT_EQ(DesignerHeight.load(), height);
            // Makes sure the form, and not the designer, is the window measured next; both would
            // have the same height. Only part of the caption is compared, so one check serves
            // Insert and Change.
            EXPECT_EQ(ui.window().title().find("Financial Statement Item") != std::string::npos, true);
            EXPECT_EQ(ui.window().at().h, height) << action;
            for (const char* list : {"?AccountList", "?ItemList", "?IncludedList", "?DepMemberList"})
                EXPECT_EQ(at(ui, list).h, lists) << action << " " << list;
            ui.press("?Cancel");
        }
        ui.press("?Close");
    }
}

}  // namespace
