// The right-click Copy / Cut / Paste menu of a form's entry fields.
#include "frame/edit_popup_menu.h"

#include <gtest/gtest.h>

#include "frame/procedure_frame.h"
#include "runtime/windows/window_manager.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

// Filled in when NamesForm's window has closed, so a test can compare the variable behind ?Name
// with what the screen showed.
std::string savedName;

// ?Name and ?Code are plain entry fields, which get the menu. ?Notes and ?Class are on the form as
// kinds of control that must not get it. Only the variable of ?Name is handed back to the tests.
void NamesForm() {
    Str<30> name, code, klass;
    std::string notes;
    Window w("Names", {0, 0, 200, 100});
    w.entry("?Name", {10, 10, 100, 10}, name);
    w.entry("?Code", {10, 24, 50, 10}, code).upper();
    w.text("?Notes", {10, 38, 100, 30}, notes);
    w.dropCombo("?Class", {120, 10, 60, 10}, klass);
    w.button("?OK", "OK", {10, 80, 40, 14});
    struct M : WindowManager {
        using WindowManager::WindowManager;
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            AddItem(window().id("?OK"), RequestCompleted);
            // The edit menu is something a window asks its frame for; here it is asked for after
            // the base Init has succeeded and before the window opens.
            ProcedureFrame::of(*this)->useEditMenu();
            Open();
            return Level::GoOn;
        }
    } m(w);
    globalResponse() = m.Run();
    savedName = name.str();
}

// A leading ~ marks an item as unavailable. The first flag, a selection, governs Copy and Cut
// together, and the second, text on the clipboard, governs Paste. Extra items follow after a "-"
// separator and keep their own wording.
TEST(EditMenuItems, ShowWhatASelectionAndTheClipboardAllow) {
    EXPECT_EQ(editMenuItems(true, true, ""), "&Copy|Cu&t|&Paste");
    EXPECT_EQ(editMenuItems(true, false, ""), "&Copy|Cu&t|~&Paste");
    EXPECT_EQ(editMenuItems(false, true, ""), "~&Copy|~Cu&t|&Paste");
    EXPECT_EQ(editMenuItems(false, false, "Look &Up"), "~&Copy|~Cu&t|~&Paste|-|Look &Up");
}

// Positions count from 1 and selEnd is inclusive: 1 to 4 in "Rent and lease" is "Rent". A selEnd
// of 0 means there is no selection, just a caret at selStart.
struct EditCase {
    const char* what;
    const char* field;
    const char* text;
    int selStart, selEnd;
    const char* clipboard;
    std::vector<std::string> items;  // as the user sees them; empty: no menu
    // Null goes with an empty items list, where there is no popup to choose from. The text is
    // given without the & of the menu item.
    const char* choice;
    const char* textAfter;
    const char* clipboardAfter;
    // Compared with the control's selStart, so after a copy it is the start of the selection,
    // which stays where it was.
    int caretAfter;
};

TEST(EditPopupMenu, CopyCutAndPasteWorkOnTheFieldAndTheClipboard) {
    // Paste leaves the caret behind the inserted text. At position 5 of "Rent lease" the four
    // characters of " and" move it to 5 + 4 = 9; over positions 6 to 8 the two of "or" put it at 6
    // + 2 = 8. Cut leaves it where the selection began. In the upper-case field "cd" arrives as
    // "CD" while the clipboard keeps "cd".
    const EditCase cases[] = {
        {"nothing selected, clipboard empty: no menu",
         "?Name",
         "Rent and lease",
         3,
         0,
         "",
         {},
         nullptr,
         "Rent and lease",
         "",
         3},
        {"copy a selection",
         "?Name",
         "Rent and lease",
         1,
         4,
         "",
         {"&Copy", "Cu&t", "~&Paste"},
         "Copy",
         "Rent and lease",
         "Rent",
         1},
        {"cut from the first character",
         "?Name",
         "Rent and lease",
         1,
         5,
         "x",
         {"&Copy", "Cu&t", "&Paste"},
         "Cut",
         "and lease",
         "Rent ",
         1},
        {"paste at the caret",
         "?Name",
         "Rent lease",
         5,
         0,
         " and",
         {"~&Copy", "~Cu&t", "&Paste"},
         "Paste",
         "Rent and lease",
         " and",
         9},
        {"paste over a selection",
         "?Name",
         "Rent and lease",
         6,
         8,
         "or",
         {"&Copy", "Cu&t", "&Paste"},
         "Paste",
         "Rent or lease",
         "or",
         8},
        {"paste into an upper-case field",
         "?Code",
         "AB",
         3,
         0,
         "cd",
         {"~&Copy", "~Cu&t", "&Paste"},
         "Paste",
         "ABCD",
         "cd",
         5},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case, so neither text nor caret carries over from the one before.
        auto ui = TestDriver::start(NamesForm);
        ui.display().setClipboard(c.clipboard);
        // The order matters: the selection refers to the typed text, and the items depend on the
        // selection and clipboard found at the right click.
        ui.type(c.field, c.text).selectText(c.field, c.selStart, c.selEnd).rightClick(c.field);
        // With neither a selection nor clipboard text all three items would be unavailable, and
        // then no popup is expected at all.
        if (c.items.empty()) {
            EXPECT_FALSE(ui.showsPopup());
        } else {
            ASSERT_TRUE(ui.showsPopup());
            EXPECT_EQ(ui.popupItems(), c.items);
            ui.choosePopup(c.choice);
        }
        EXPECT_EQ(ui.text(c.field), c.textAfter);
        EXPECT_EQ(ui.display().clipboard(), c.clipboardAfter);
        EXPECT_EQ(ui.control(c.field).selStart(), c.caretAfter);
        // The other field's variable is not handed out by NamesForm, so for ?Code the check ends
        // at the screen.
        if (std::string(c.field) == "?Name") {
            ui.press("?OK");
            EXPECT_EQ(savedName, c.textAfter);  // the edit reached the field's variable
        }
    }
}

TEST(EditPopupMenu, NoMenuOnATextBoxADropComboOrAFieldOtherThanTheFocusedOne) {
    auto ui = TestDriver::start(NamesForm);
    // With text on the clipboard Paste would be available, so a missing menu below is due to the
    // control and not to an empty clipboard.
    ui.display().setClipboard("text");
    ui.type("?Notes", "Some notes").rightClick("?Notes");
    EXPECT_FALSE(ui.showsPopup());  // swallowed: a text box gets no menu
    ui.type("?Class", "Trucks").rightClick("?Class");
    EXPECT_FALSE(ui.showsPopup());  // nor does a drop combo
    ui.focus("?Name").rightClick("?Code");
    EXPECT_FALSE(ui.showsPopup());  // the mouse is outside the focused field
    // The same form and clipboard do give a menu once the click lands on the focused field, which
    // shows that the refusals above are not a menu that never works.
    ui.rightClick("?Name");
    EXPECT_TRUE(ui.showsPopup());
    ui.dismissPopup();
    EXPECT_EQ(ui.text("?Name"), "");
}

// A clipboard that will not take the text (a browser that keeps its clipboard from the page): Cut
// leaves the text in the field rather than lose it.
TEST(EditPopupMenu, CutKeepsTheTextWhenTheClipboardRefusesIt) {
    auto ui = TestDriver::start(NamesForm);
    ui.display().refuseClipboard(true);
    ui.type("?Name", "Rent and lease").selectText("?Name", 1, 4).rightClick("?Name");
    ASSERT_TRUE(ui.showsPopup());
    ui.choosePopup("Cu&t");
    // Cut has to hand the text to the clipboard first and delete it after that has succeeded.
    EXPECT_EQ(ui.text("?Name"), "Rent and lease");
    ui.press("?OK");
    EXPECT_EQ(savedName, "Rent and lease");
}

}  // namespace
