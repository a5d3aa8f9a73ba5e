// Controls as a user works them: options, drop lists, spin boxes, sheets, drag and drop, the mouse.
#include <gtest/gtest.h>

#include "runtime/windows/window_manager.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

// Row selections and right clicks add lines of their own, so a test compares the whole run of
// events in order.
std::vector<std::string> accepted;  // "equate=value" for each Accepted event, written by the procedure

// The values the controls are bound to. They decide what the window shows on opening: O checks the
// Open radio and JAN shows as January.
struct Variables {
    Str<1> status = "O";
    Str<10> month = "JAN";
    uint8_t quarter = 1;
    Str<15> description;
    Str<15> locked = "Fixed";
};

// The variables and the row models are declared before the window that refers to them, so they
// outlive it. lockStatus opens the window with the status option disabled.
void ChoicesProcedure(bool lockStatus) {
    Variables v;
    TextListModel left, right;
    left.add({"A"});
    left.add({"B"});
    right.add({"C"});

    Window w("Choices", {0, 0, 300, 200});
    Control& sheet = w.sheet("?Sheet", {0, 0, 300, 180});
    Control& general = w.tab(sheet, "?Tab:General", "General");
    Control& lists = w.tab(sheet, "?Tab:Lists", "Lists");
    Control& status = w.option("?Status", "Status", {10, 20, 100, 40}, v.status).in(general).disable(lockStatus);
    w.radio(status, "?Status:Open", "Open", {}, "O");
    w.radio(status, "?Status:Closed", "Closed", {}, "C");
    w.radio(status, "?Status:Locked", "Locked", {}, "L");
    // Shown texts and stored values are matched by position, so both lists must keep the same
    // length and order: choosing March stores MAR.
    w.dropList("?Month", {}, v.month).items({"January", "February", "March"}, {"JAN", "FEB", "MAR"}).in(general);
    w.spin("?Quarter", {}, v.quarter, "@n1").range(1, 4).in(general);
    w.entry("?Description", {10, 80, 100, 10}, v.description).in(general);
    w.entry("?Locked", {}, v.locked).readOnly().in(general);
    w.list("?Left", {}).columns({{"Name"}}).rows(&left).dragId("Rows").in(lists);
    // Takes rows dragged under either id, and the left list's Rows is the second. The left list
    // has a drag id but no drop id, so rows move one way.
    w.list("?Right", {}).columns({{"Name"}}).rows(&right).dropId("Other|Rows").in(lists);

    struct M : WindowManager {
        M(Window& w, Variables& v, TextListModel& left, TextListModel& right)
            : WindowManager(w), v(v), left(left), right(right) {}
        Variables& v;
        TextListModel &left, &right;
        // The row being dragged, or 0 for none; rows count from 1.
        int dragged = 0;
        int Init() override {
            WindowManager::Init();
            window().alert(Key::MouseRight);
            return Level::GoOn;
        }
        // Logs the value in the bound variable, not the text shown, so March appears as MAR. A
        // control with no variable gives an empty value.
        int TakeAccepted() override {
            const Control& c = *window().control(window().field());
            accepted.push_back(c.equate() + "=" + (c.binding().bound() ? valueToString(c.binding().value()) : ""));
            return WindowManager::TakeAccepted();
        }
        int TakeNewSelection() override {
            const Event& e = window().event();
            const Control& c = *window().control(e.control);
            if (c.kind() == ControlKind::List)
                accepted.push_back(c.equate() + " row " + std::to_string(e.row) + " column " +
                                   std::to_string(e.column) + (e.key == Key::MouseLeft ? " by mouse" : ""));
            return WindowManager::TakeNewSelection();
        }
        // The drag event comes first, and its row is kept until the drop. The text is copied to
        // the right list before the row is removed, since afterwards that number would no longer
        // lead to it. Added rows go to the end wherever the drop landed: B dropped on row 1
        // becomes row 2.
        int TakeFieldEvent() override {
            const Event& e = window().event();
            if (e.code == Ev::Drag) dragged = e.row;
            if (e.code == Ev::Drop && dragged) {
                right.add({left.cellText(dragged, 1)});
                left.remove(dragged);
                dragged = 0;
            }
            return WindowManager::TakeFieldEvent();
        }
        // Reports on the control with the focus, not the one under the mouse. With nothing focused
        // it logs outside, no equate and 0-0.
        int TakeWindowEvent() override {
            const Event& e = window().event();
            if (e.code == Ev::AlertKey && e.key == Key::MouseRight) {
                const Control* f = window().focused();
                bool inside = f && f->at().contains(window().mouseX(), window().mouseY());
                accepted.push_back(std::string("right click ") + (inside ? "inside " : "outside ") +
                                   (f ? f->equate() : "") + " selection " + std::to_string(f ? f->selStart() : 0) +
                                   "-" + std::to_string(f ? f->selEnd() : 0));
            }
            return WindowManager::TakeWindowEvent();
        }
    } m(w, v, left, right);
    m.Run();
}

class ControlUse : public ::testing::Test {
protected:
    void SetUp() override { accepted.clear(); }
};

// Pressing a radio counts as choosing in its option, so the event is logged as ?Status=L under the
// option. The driver matches march without regard to case.
TEST_F(ControlUse, OptionsAndDropListsStoreTheChoicesValue) {
    auto ui = TestDriver::start([] { ChoicesProcedure(false); });
    EXPECT_TRUE(ui.checked("?Status:Open"));
    EXPECT_EQ(ui.text("?Month"), "January");
    ui.choose("?Status", "Closed").choose("?Month", "march").press("?Status:Locked");
    EXPECT_EQ(accepted, (std::vector<std::string>{"?Status=C", "?Month=MAR", "?Status=L"}));
    EXPECT_TRUE(ui.checked("?Status:Locked"));
    EXPECT_EQ(ui.text("?Month"), "March");
    EXPECT_THROW(ui.choose("?Month", "Smarch"), std::logic_error);
}

TEST_F(ControlUse, ADisabledOptionAndAReadOnlyFieldRefuseTheUser) {
    auto ui = TestDriver::start([] { ChoicesProcedure(true); });
    EXPECT_THROW(ui.choose("?Status", "Closed"), std::logic_error);
    EXPECT_THROW(ui.press("?Status:Closed"), std::logic_error);  // the radios are inside the option
    EXPECT_THROW(ui.type("?Locked", "x"), std::logic_error);
    EXPECT_TRUE(accepted.empty());
}

// From 1, four presses of Up give 2, 3, 4 and 4 again. Down then gives 3, so the press at the
// limit was dropped, not saved up.
TEST_F(ControlUse, SpinBoxesStepWithinTheirRange) {
    auto ui = TestDriver::start([] { ChoicesProcedure(false); });
    ui.key("?Quarter", Key::Up).key(Key::Up).key(Key::Up).key(Key::Up);
    EXPECT_EQ(ui.text("?Quarter"), "4");
    ui.key(Key::Down);
    EXPECT_EQ(ui.text("?Quarter"), "3");
}

TEST_F(ControlUse, ControlsOnATabBehindAreOutOfReachUntilItsTabIsChosen) {
    auto ui = TestDriver::start([] { ChoicesProcedure(false); });
    EXPECT_FALSE(ui.visible("?Left"));
    EXPECT_THROW(ui.pick("?Left", 1), std::logic_error);
    ui.chooseTab("?Tab:Lists");
    EXPECT_TRUE(ui.visible("?Left"));
    EXPECT_FALSE(ui.visible("?Description"));
}

// A second click on the same row is reported again. pick names no column and gives column 0, while
// cell columns count from 1.
TEST_F(ControlUse, AClickOnARowTellsTheProcedureWhichColumnWasClicked) {
    auto ui = TestDriver::start([] { ChoicesProcedure(false); });
    ui.chooseTab("?Tab:Lists").clickCell("?Left", 2, 1).clickCell("?Left", 2, 1).pick("?Left", 1);
    EXPECT_EQ(accepted, (std::vector<std::string>{"?Left row 2 column 1 by mouse", "?Left row 2 column 1 by mouse",
                                                  "?Left row 1 column 0 by mouse"}));
    EXPECT_EQ(ui.selectedRow("?Left"), 1);
    EXPECT_THROW(ui.clickCell("?Left", 1, 2), std::logic_error);  // the list has one column
    EXPECT_THROW(ui.clickCell("?Left", 3, 1), std::logic_error);
}

TEST_F(ControlUse, ARowDraggedOntoAListThatTakesItsDragIdMoves) {
    auto ui = TestDriver::start([] { ChoicesProcedure(false); });
    ui.chooseTab("?Tab:Lists").dragAndDrop("?Left", 2, "?Right", 1);
    EXPECT_EQ(ui.rowCount("?Left"), 1);
    EXPECT_EQ(ui.row("?Right", 2), (std::vector<std::string>{"B"}));
    EXPECT_THROW(ui.dragAndDrop("?Right", 1, "?Left", 1), std::logic_error);  // the left list takes no drops
}

// The right click on ?Month leaves the focus on ?Description, so the last line names the same
// control and selection but puts the mouse outside.
TEST_F(ControlUse, ARightClickTellsTheWindowWhereTheMouseIsAndWhatIsSelected) {
    auto ui = TestDriver::start([] { ChoicesProcedure(false); });
    ui.type("?Description", "Rent and lease").selectText("?Description", 1, 4);
    ui.rightClick("?Description");
    ui.rightClick("?Month");
    EXPECT_EQ(accepted,
              (std::vector<std::string>{"?Description=Rent and lease", "right click inside ?Description selection 1-4",
                                        "right click outside ?Description selection 1-4"}));
}

}  // namespace
