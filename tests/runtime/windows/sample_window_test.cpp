// A small window procedure driven as a user drives it: an entry, a check box, a button that asks
// a question, and a list over rows held in memory.
#include <gtest/gtest.h>

#include "runtime/windows/message_box.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/procedure_registry.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

// What the procedure leaves behind for the test to look at (one procedure runs at a time here).
struct Outcome {
    // Copied from the procedure's variables once its window has closed; greetings alone is counted
    // while the window is still open.
    std::string name;
    uint8_t active = 0;
    int greetings = 0;
    std::vector<std::string> contacts;
};
Outcome outcome;

// Declares the controls over local variables, lets Manager run the window until it closes, then
// copies the final values to outcome. The controls and Manager refer to name, active and contacts
// rather than owning them, so these are declared first and live until the function returns.
void ContactsWindow() {
    Str<20> name;
    uint8_t active = 1;
    TextListModel contacts;
    contacts.add({"Ada", "Fixer"});
    contacts.add({"Brook", "Mason"});
    // The styles go by column: an empty one for the name, then a foreground of 255 for the trade,
    // which the opening test reads back as cellStyle(3, 2).
    contacts.add({"Cole", "Welder"}, {{}, CellStyle{.foreground = 255, .selectedForeground = 14145535}});

    Window w("Contacts", {0, 0, 260, 180});
    w.prompt("?Name:Prompt", "&Name:", {8, 8, 40, 10});
    w.entry("?Name", {50, 8, 100, 10}, name, "@s20").capitalise();
    w.check("?Active", "&Active", {160, 8, 60, 10}, active);
    w.list("?List", {8, 24, 240, 120}).columns({{"Name", 80}, {"Trade", 80}}).rows(&contacts);
    w.button("?Greet", "&Greet", {8, 150, 45, 14});
    w.button("?Remove", "&Remove", {60, 150, 45, 14});
    w.button("?OK", "OK", {150, 150, 45, 14}).makeDefault();
    w.button("?Cancel", "Cancel", {200, 150, 45, 14});

    // A local class cannot use the automatic variables of the function around it, so the ones it
    // needs are passed in and kept as references.
    struct Manager : WindowManager {
        Manager(Window& w, Str<20>& name, uint8_t& active, TextListModel& contacts)
            : WindowManager(w), name(name), active(active), contacts(contacts) {}
        Str<20>& name;
        uint8_t& active;
        TextListModel& contacts;

        int Init() override {
            // A level other than zero from the base class ends the set-up before the window is
            // opened.
            if (int level = WindowManager::Init()) return level;
            FirstField = window().id("?Name");
            // Ties a button to the response it closes the window with, so TakeAccepted needs no
            // branch for OK or Cancel.
            AddItem(window().id("?OK"), RequestCompleted);
            AddItem(window().id("?Cancel"), RequestCancelled);
            Open();
            SetAlerts();
            return Level::GoOn;
        }
        // Deals with Greet and Remove here and then hands the event to the base class in every
        // case, which is how OK and Cancel get to close the window.
        int TakeAccepted() override {
            Window& w = window();
            if (w.field() == w.id("?Greet")) {
                // The bar splits the message into lines: "Hello, Ada Lovelace.|Active: no" is
                // shown as two.
                std::string text = "Hello, " + name.str() + ".|Active: " + (active ? "yes" : "no");
                if (message(text, "Greeting", Icon::Question, Button::Yes | Button::No, Button::Yes) == Button::Yes)
                    ++outcome.greetings;
            }
            if (w.field() == w.id("?Remove")) {
                Control& list = w["?List"];
                int row = list.selectedRow();
                // Row 0 means nothing is selected, and then no question is asked. With button
                // captions given as text, the answer is the button's number from 1, so 1 is
                // Remove; the last argument makes Keep, number 2, the default.
                if (row > 0 && message("Remove " + contacts.cellText(row, 1) + "?", "Remove", Icon::Question,
                                       "&Remove|&Keep", 2) == 1) {
                    contacts.remove(row);
                    // The same number now belongs to the row that moved up: after Brook is removed
                    // from row 2, Cole is row 2 and is selected.
                    list.selectRow(row);
                }
                w["?Remove"].disable(contacts.rowCount() == 0);
            }
            return WindowManager::TakeAccepted();
        }
    } manager(w, name, active, contacts);

    // Run returns when the window has closed; its result is what the driver reports as response().
    globalResponse() = manager.Run();
    outcome.name = name.str();
    outcome.active = active;
    outcome.contacts.clear();
    // Rows and columns are numbered from 1, so the loop includes rowCount() itself.
    for (int r = 1; r <= contacts.rowCount(); ++r) outcome.contacts.push_back(contacts.cellText(r, 1));
}

// Registered in capitals, yet a test starts it as "samplecontacts": the lookup ignores letter
// case.
const ProcedureRegistrar registerContacts("SAMPLECONTACTS", &ContactsWindow);

class SampleWindow : public ::testing::Test {
protected:
    // outcome is shared by the tests in this file, so what an earlier one left behind is cleared
    // first.
    void SetUp() override { outcome = Outcome{}; }
};

TEST_F(SampleWindow, OpensWithItsControlsAndTheFocusOnTheFirstField) {
    auto ui = TestDriver::start(ContactsWindow);
    EXPECT_EQ(ui.title(), "Contacts");
    EXPECT_EQ(ui.focusedEquate(), "?Name");
    EXPECT_TRUE(ui.checked("?Active"));
    EXPECT_EQ(ui.rowCount("?List"), 3);
    // The procedure selects no row itself; the list opens on its first.
    EXPECT_EQ(ui.selectedRow("?List"), 1);
    EXPECT_EQ(ui.row("?List", 2), (std::vector<std::string>{"Brook", "Mason"}));
    EXPECT_EQ(ui.control("?List").model()->cellStyle(3, 2).foreground, 255);
}

TEST_F(SampleWindow, TypedTextAndTheCheckBoxReachTheVariablesAndTheMessage) {
    auto ui = TestDriver::start(ContactsWindow);
    ui.type("?Name", "ada lovelace").check("?Active", false);
    EXPECT_EQ(ui.text("?Name"), "Ada Lovelace");  // the field capitalises
    ui.press("?Greet");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Greeting");
    EXPECT_EQ(ui.message().text, "Hello, Ada Lovelace.|Active: no");
    EXPECT_EQ(ui.message().lines(), (std::vector<std::string>{"Hello, Ada Lovelace.", "Active: no"}));
    EXPECT_EQ(ui.message().icon, Icon::Question);
    EXPECT_EQ(ui.message().buttons, (std::vector<std::string>{"&Yes", "&No"}));
    ui.answer("Yes");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    EXPECT_EQ(outcome.name, "Ada Lovelace");
    EXPECT_EQ(outcome.active, 0);
    EXPECT_EQ(outcome.greetings, 1);
}

TEST_F(SampleWindow, RemovingRowsAsksFirstAndDisablesRemoveOnAnEmptyList) {
    auto ui = TestDriver::start(ContactsWindow);
    ui.pick("?List", 2).press("?Remove");
    EXPECT_EQ(ui.message().text, "Remove Brook?");
    EXPECT_EQ(ui.message().defaultButton, 2);
    ui.answer("&Keep");
    EXPECT_EQ(ui.rowCount("?List"), 3);

    ui.press("?Remove").answer("&Remove");
    EXPECT_EQ(ui.rowCount("?List"), 2);
    EXPECT_EQ(ui.cell("?List", 2, 1), "Cole");
    // The two rounds remove Cole from row 2 and then Ada. After the first, the procedure asks for
    // row 2 of a list with one row left, and the second round still finds a row selected.
    ui.press("?Remove").answer("&Remove").press("?Remove").answer("&Remove");
    EXPECT_EQ(ui.rowCount("?List"), 0);
    EXPECT_FALSE(ui.enabled("?Remove"));
    EXPECT_THROW(ui.press("?Remove"), std::logic_error);  // a user cannot press a disabled button

    ui.press("?Cancel");
    EXPECT_EQ(ui.response(), RequestCancelled);
    // The procedure copies its values whatever the response, so Cancel does not bring the removed
    // rows back.
    EXPECT_TRUE(outcome.contacts.empty());
}

TEST_F(SampleWindow, KeysMoveTheListAndEnterPressesTheDefaultButton) {
    auto ui = TestDriver::start(ContactsWindow);
    // Three steps down in a list of three rows go 1, 2, 3 and then stay at 3.
    ui.pick("?List", 1).key(Key::Down).key(Key::Down).key(Key::Down);
    EXPECT_EQ(ui.selectedRow("?List"), 3);
    ui.key(Key::Home);
    EXPECT_EQ(ui.selectedRow("?List"), 1);
    ui.focus("?Name").key(Key::Enter);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
}

TEST_F(SampleWindow, StartsByItsExportedName) {
    auto ui = TestDriver::start("samplecontacts");
    EXPECT_EQ(ui.title(), "Contacts");
    EXPECT_THROW(TestDriver::start("NOSUCHPROCEDURE"), UnknownProcedure);
}

TEST_F(SampleWindow, EscapeAndTheCloseBoxCancel) {
    for (bool useEscape : {true, false}) {
        // A closed window cannot be used again, so both ways of leaving get a window of their own.
        auto ui = TestDriver::start(ContactsWindow);
        if (useEscape) ui.key(Key::Esc);
        else ui.closeWindow();
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(ui.response(), RequestCancelled);
    }
}

}  // namespace
