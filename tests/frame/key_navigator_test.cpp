// Keyboard navigation: the keys each kind of control gives to the navigation, and a form driven
// with Enter and the arrows.
#include "frame/key_navigator.h"

#include <gtest/gtest.h>

#include "frame/procedure_frame.h"
#include "runtime/windows/window_manager.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

// The window is never opened here: the test reads back which keys SetupControls has alerted on
// each control. A key that is not alerted stays with the control itself.
TEST(KeyNavigatorSetup, EachKindOfControlGivesItsKeysToTheNavigation) {
    std::string text;
    int32_t number = 0;
    uint8_t flag = 0;
    Window w("Kinds");
    w.text("?Text", {}, text);
    w.text("?Line", {}, text).singleLine();
    w.spin("?Spin", {}, number);
    w.entry("?Entry", {}, text);
    w.combo("?Combo", {}, text);
    w.list("?List", {});
    w.dropList("?Drop", {}, text);
    w.button("?Button", "Button", {});
    // The option is kept by reference because the radio button has to be attached to it.
    Control& option = w.option("?Option", "", {}, text);
    w.radio(option, "?Radio", "Radio", {}, "R");
    w.check("?Check", "Check", {}, flag);
    w.prompt("?Prompt", "Prompt", {});
    // The same kind as ?Entry, so its empty row in the table can come from the exclusion alone.
    w.entry("?Excluded", {}, text);

    KeyNavigator nav(w);
    nav.Init();
    nav.ExcludeControl(w.id("?Excluded"));
    // With false a list gives up Left and Right; the second half of the test passes true and
    // expects the list to keep them.
    nav.SetupControls(false);

    const std::vector<int> keys{Key::Enter, Key::Up, Key::Down, Key::Left, Key::Right};
    // The keys left out of a row are checked too: they must not be alerted.
    struct Row {
        const char* equate;
        std::vector<int> alerted;
    };
    // Entries and single-line text give up Up and Down but keep Left and Right. A multi-line text
    // box and a spin box keep the four arrows, a list keeps Up and Down, and a button keeps Enter
    // so that it can still be pressed.
    const Row table[] = {
        {"?Text", {Key::Enter}},
        {"?Line", {Key::Enter, Key::Up, Key::Down}},
        {"?Spin", {Key::Enter}},
        {"?Entry", {Key::Enter, Key::Up, Key::Down}},
        {"?Combo", {Key::Enter}},
        {"?List", {Key::Enter, Key::Left, Key::Right}},
        {"?Drop", {Key::Enter, Key::Left, Key::Right}},
        {"?Button", {Key::Up, Key::Down, Key::Left, Key::Right}},
        {"?Radio", {Key::Enter}},
        {"?Check", {Key::Enter, Key::Up, Key::Down, Key::Left, Key::Right}},
        {"?Prompt", {}},
        {"?Excluded", {}},
    };
    for (const Row& row : table) {
        std::vector<int> alerted;
        for (int key : keys)
            if (w[row.equate].alerted(key)) alerted.push_back(key);
        // Rebuilt in the order of keys, so the comparison does not depend on the order in which a
        // row lists them.
        std::vector<int> expected;
        for (int key : keys)
            if (std::find(row.alerted.begin(), row.alerted.end(), key) != row.alerted.end()) expected.push_back(key);
        EXPECT_EQ(alerted, expected) << row.equate;
    }

    KeyNavigator keepArrows(w);
    // A second window is needed because the list of the first already has Left and Right alerted.
    Window other("Lists");
    other.list("?List", {});
    KeyNavigator listNav(other);
    listNav.SetupControls(true);
    EXPECT_TRUE(other["?List"].alerted(Key::Enter));
    EXPECT_FALSE(other["?List"].alerted(Key::Left));
}

// Read in the form's Init, so a test must set it before it starts the driver. Both tests set it
// themselves and so do not depend on the order they run in.
bool navigationOn = true;

// A form of three fields, a spin box, a list and OK, with navigation where navigationOn says.
void NavigatedForm() {
    Str<20> first, second;
    int32_t copies = 1;
    TextListModel rows;
    rows.add({"One"});
    rows.add({"Two"});
    rows.add({"Three"});
    Window w("Navigated", {0, 0, 200, 150});
    w.entry("?First", {10, 10, 80, 10}, first);
    w.entry("?Second", {10, 24, 80, 10}, second);
    w.spin("?Copies", {10, 38, 30, 10}, copies).range(1, 9);
    w.list("?Rows", {10, 52, 80, 40}).columns({{"Row", 60}}).rows(&rows);
    // The default button is what Enter presses when the navigation does not take the key.
    w.button("?OK", "OK", {10, 100, 40, 14}).makeDefault();
    struct M : WindowManager {
        using WindowManager::WindowManager;
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            AddItem(window().id("?OK"), RequestCompleted);
            // ?OK is passed as an excluded control: the navigation can move to it, but Enter on it
            // presses it instead of moving on.
            if (navigationOn) ProcedureFrame::of(*this)->useNavigation({window().id("?OK")});
            Open();
            return Level::GoOn;
        }
    } m(w);
    globalResponse() = m.Run();
}

TEST(KeyNavigation, EnterAndTheArrowsMoveBetweenFieldsWhereEachControlAllows) {
    navigationOn = true;
    auto ui = TestDriver::start(NavigatedForm);
    ASSERT_EQ(ui.focusedEquate(), "?First");
    ui.key(Key::Enter);
    EXPECT_EQ(ui.focusedEquate(), "?Second");  // Enter moves on instead of pressing OK
    ui.key(Key::Up);
    EXPECT_EQ(ui.focusedEquate(), "?First");
    // Two steps, from ?First over ?Second to ?Copies.
    ui.key(Key::Down).key(Key::Down);
    EXPECT_EQ(ui.focusedEquate(), "?Copies");
    ui.key(Key::Up);  // the spin box keeps Up and Down
    EXPECT_EQ(ui.focusedEquate(), "?Copies");
    // The value started at 1 and the range goes to 9, so one Up gives 2.
    EXPECT_EQ(ui.text("?Copies"), "2");
    ui.key(Key::Enter);
    EXPECT_EQ(ui.focusedEquate(), "?Rows");
    ui.pick("?Rows", 1).key(Key::Down);  // the list keeps Up and Down
    EXPECT_EQ(ui.selectedRow("?Rows"), 2);
    EXPECT_EQ(ui.focusedEquate(), "?Rows");
    ui.key(Key::Left);  // and gives up Left and Right
    EXPECT_EQ(ui.focusedEquate(), "?Copies");
    // The first Enter goes from ?Copies to ?Rows, the second from there to ?OK.
    ui.key(Key::Enter).key(Key::Enter);
    EXPECT_EQ(ui.focusedEquate(), "?OK");
    ui.key(Key::Enter);  // OK is excluded: Enter presses it
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
}

TEST(KeyNavigation, WithNavigationOffEnterPressesTheDefaultButton) {
    navigationOn = false;
    auto ui = TestDriver::start(NavigatedForm);
    ui.key(Key::Down);
    // Without the navigation Down is an ordinary key of the entry field and does not move the
    // focus.
    EXPECT_EQ(ui.focusedEquate(), "?First");
    ui.key(Key::Enter);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
}

}  // namespace
