// The one set of rules for what a user can do to a window's controls.
#include "runtime/windows/user_act.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qrv;

// Makes a control a user can act on: visible, enabled and, unless it is a prompt, able to take the
// focus. sample() then alters just the trait a test needs, so that a refusal has one cause.
ActControl control(int id, std::string equate, ControlKind kind) {
    ActControl c;
    c.id = id;
    c.equate = std::move(equate);
    c.kind = kind;
    c.at = {10, 20, 40, 10};
    c.visible = c.enabled = true;
    // The prompt is the control that the refused Focus act is aimed at.
    c.focusable = kind != ControlKind::Prompt;
    return c;
}

// Builds a window with a control for each rule under test. The tests address controls by id, which
// runs from 1 in the order added, so the control with id 2 is controls[1].
ActWindow sample() {
    ActWindow w;
    // The focus starts on ?Name, so an act that moves it to another control has to produce a
    // Selected event first.
    w.focus = 1;
    w.controls.push_back(control(1, "?Name", ControlKind::Entry));
    ActControl list = control(2, "?List", ControlKind::List);
    // Three rows and two columns set the limits: row 4 and column 3 are the first ones refused.
    list.rowCount = 3;
    list.columnCount = 2;
    w.controls.push_back(list);
    ActControl box = control(3, "?Active", ControlKind::Check);
    box.checked = true;
    w.controls.push_back(box);
    ActControl hidden = control(4, "?Hidden", ControlKind::Button);
    hidden.visible = false;
    w.controls.push_back(hidden);
    w.controls.push_back(control(5, "?Label", ControlKind::Prompt));
    ActControl drop = control(6, "?Kind", ControlKind::DropList);
    drop.items = {"Cash", "Card"};
    w.controls.push_back(drop);
    ActControl search = control(7, "?Search", ControlKind::Entry);
    // Lets the field act as it is typed. ?Name lacks this, so the same Edit act is refused there.
    search.immediate = true;
    w.controls.push_back(search);
    ActControl sheet = control(8, "?Sheet", ControlKind::Sheet);
    sheet.focusable = false;
    w.controls.push_back(sheet);
    // A copy of the sheet that differs in id, equate and hidden headers, so the different outcome
    // of a tab click comes from the headers.
    ActControl wizard = sheet;
    wizard.id = 9;
    wizard.equate = "?Steps";
    wizard.tabHeadersHidden = true;
    w.controls.push_back(wizard);
    return w;
}

// For acts that must be accepted. A new sample window is built on each call, so one act does not
// influence the next.
std::vector<Event> eventsOf(const UserAct& act) {
    std::vector<Event> events;
    const Result r = eventsForAct(sample(), act, events);
    EXPECT_TRUE(r.ok()) << r.text();
    return events;
}

TEST(UserAct, TypingIntoAListGoesToItsLocatorAfterTheFocus) {
    // The list has no text of its own to edit, yet it accepts typing: the text and the key that
    // ended it arrive together in the Accepted event.
    const std::vector<Event> events = eventsOf({.type = ActType::Type, .control = 2, .text = "Ac", .key = Key::Tab});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].code, Ev::Selected);
    EXPECT_EQ(events[1].code, Ev::Accepted);
    EXPECT_EQ(events[1].input, "Ac");
    EXPECT_EQ(events[1].key, Key::Tab);
}

// A key typed into a field that acts as it is typed brings the field's whole text, not accepted.
TEST(UserAct, AKeyTypedIntoAFieldThatActsAsItIsTypedCarriesItsText) {
    const std::vector<Event> events = eventsOf({.type = ActType::Edit, .control = 7, .text = "Ac"});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].code, Ev::Selected);
    EXPECT_EQ(events[1].code, Ev::NewSelection);
    EXPECT_EQ(events[1].input, "Ac");
}

// The act names the state wanted, not a toggle. The box starts out checked, so asking for on has
// no effect, and asking for off gives a single Accepted event with "0" as its input.
TEST(UserAct, CheckingABoxToTheStateItHasMakesNoEvent) {
    EXPECT_TRUE(eventsOf({.type = ActType::Check, .control = 3, .on = true}).empty());
    const std::vector<Event> off = eventsOf({.type = ActType::Check, .control = 3, .on = false});
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].code, Ev::Accepted);
    EXPECT_EQ(off[0].input, "0");
}

TEST(UserAct, AClickOnARowInAColumnCarriesTheColumn) {
    const std::vector<Event> events = eventsOf({.type = ActType::Select, .control = 2, .row = 3, .column = 2});
    ASSERT_EQ(events.size(), 2u);
    // Selected comes first here too, since the focus was on ?Name; the row and column are in the
    // second event.
    EXPECT_EQ(events[1].code, Ev::NewSelection);
    EXPECT_EQ(events[1].row, 3);
    EXPECT_EQ(events[1].column, 2);
    EXPECT_EQ(events[1].key, Key::MouseLeft);
}

// A row picked without naming a column reaches the list as the browser's click does: the left
// mouse button, in no column in particular.
TEST(UserAct, ARowPickedWithoutAColumnIsALeftClick) {
    const std::vector<Event> events = eventsOf({.type = ActType::Select, .control = 2, .row = 2});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].code, Ev::NewSelection);
    EXPECT_EQ(events[1].row, 2);
    EXPECT_EQ(events[1].column, 0);
    EXPECT_EQ(events[1].key, Key::MouseLeft);
}

TEST(UserAct, ARowIsClickedAloneOrWithShift) {
    const std::vector<Event> events =
        eventsOf({.type = ActType::Select, .control = 2, .key = Key::Shift + Key::MouseLeft, .row = 3, .column = 1});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].code, Ev::NewSelection);
    EXPECT_EQ(events[1].row, 3);
    EXPECT_EQ(events[1].key, Key::Shift + Key::MouseLeft);
}

// The right mouse button on a list's row names the row, for the list's popup menu; it moves no
// highlight and takes no focus, as a left click would.
TEST(UserAct, TheRightButtonOnAListRowNamesTheRowUnderTheMouse) {
    // Row 0 names no row and is accepted, whereas row 4, past the end of the list, is refused in a
    // later test.
    for (int row : {0, 3}) {
        const std::vector<Event> events =
            eventsOf({.type = ActType::Key, .control = 2, .key = Key::MouseRight, .row = row});
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].code, Ev::KeyPress);
        EXPECT_EQ(events[0].key, Key::MouseRight);
        EXPECT_EQ(events[0].row, row);
    }
}

TEST(UserAct, AHeadingIsClickedAloneOrWithShift) {
    // An act without a key counts as a plain left click, so 0 is expected back as Key::MouseLeft.
    // A heading click gives one event and no Selected before it.
    for (int key : {0, Key::MouseLeft, Key::Shift + Key::MouseLeft}) {
        const std::vector<Event> events = eventsOf({.type = ActType::Header, .control = 2, .key = key, .column = 2});
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].code, Ev::HeaderPressed);
        EXPECT_EQ(events[0].column, 2);
        EXPECT_EQ(events[0].key, key ? key : Key::MouseLeft);
    }
}

// A sheet's tab is clicked to the front on its header; a sheet that hides its headers offers none.
TEST(UserAct, ATabIsClickedOnlyOnASheetThatShowsItsHeaders) {
    // For a sheet, row carries the number of the tab. The sheet cannot take the focus, and the
    // result is one event with no Selected ahead of it.
    const std::vector<Event> events = eventsOf({.type = ActType::Select, .control = 8, .row = 2});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, Ev::NewSelection);
    EXPECT_EQ(events[0].row, 2);
    std::vector<Event> none;
    // Called directly because eventsOf expects success.
    const Result r = eventsForAct(sample(), {.type = ActType::Select, .control = 9, .row = 2}, none);
    EXPECT_EQ(r.message(), "?Steps shows no tab headers.");
    EXPECT_TRUE(none.empty());
}

// A refusal has three parts: the result has failed, its message gives the reason, and the event
// list stays empty, so a caller has nothing to deliver to the window.
TEST(UserAct, WhatAUserCannotDoIsRefusedWithTheReasonAndMakesNoEvent) {
    struct Case {
        UserAct act;
        const char* why;
    };
    // An act breaks one rule at a time, judged against sample(): ?Kind offers Cash and Card but
    // not Cheque, and the list has no row 4. A Key act that names no key is refused too. A reason
    // mentions the control's equate when the control is hidden, and otherwise speaks of it in
    // general terms.
    const Case cases[] = {
        {{.type = ActType::Press, .control = 99}, "There is no such control."},
        {{.type = ActType::Press, .control = 4}, "?Hidden is hidden."},
        {{.type = ActType::Press, .control = 1}, "That is not a button."},
        {{.type = ActType::Type, .control = 3, .text = "x"}, "That control takes no typing."},
        {{.type = ActType::Type, .control = 1, .text = "x", .key = Key::F2},
         "Text is left with Tab, Shift+Tab or Enter."},
        {{.type = ActType::Focus, .control = 5}, "That control cannot take the focus."},
        {{.type = ActType::Edit, .control = 1, .text = "x"}, "That control does not act as it is typed."},
        {{.type = ActType::Choose, .control = 6, .text = "Cheque"}, "That item is not offered."},
        {{.type = ActType::Select, .control = 2, .row = 4}, "The list has no such row."},
        {{.type = ActType::Select, .control = 2, .key = Key::Ctrl + Key::MouseLeft, .row = 1, .column = 1},
         "A row takes a click or a Shift-click."},
        {{.type = ActType::Header, .control = 2, .column = 3}, "The list has no such column."},
        {{.type = ActType::Header, .control = 2, .key = Key::Ctrl + Key::MouseLeft, .column = 1},
         "A heading takes a click or a Shift-click."},
        {{.type = ActType::Drag, .control = 2, .row = 1, .toControl = 2, .toRow = 2},
         "That list takes no drop from there."},
        {{.type = ActType::Resize, .width = 100, .height = 100}, "This window cannot be resized."},
        {{.type = ActType::Key}, "There is no such key."},
        {{.type = ActType::Key, .control = 2, .key = Key::MouseRight, .row = 4}, "The list has no such row."},
        {{.type = ActType::Key, .control = 1, .key = Key::MouseRight, .row = 1}, "That control has no rows."},
    };
    for (const Case& c : cases) {
        // A new vector for each act, so that an event left by one case cannot be blamed on
        // another.
        std::vector<Event> events;
        const Result r = eventsForAct(sample(), c.act, events);
        EXPECT_TRUE(r.failed()) << c.why;
        EXPECT_EQ(r.message(), c.why);
        EXPECT_TRUE(events.empty()) << c.why;
    }
}

// A click on a control the user sees takes none (hidden, greyed, a sheet without tab headers) is
// refused as told: at a desk it does nothing, and no one need be told which control it was. What
// a user could try on a control that takes clicks is refused with its reason.
TEST(UserAct, AClickOnAControlThatTakesNoneIsRefusedAsAlreadyShown) {
    ActWindow w = sample();
    // Changes this test's own copy of the window; the other tests still get an enabled list from
    // sample().
    w.controls[1].enabled = false;  // the list
    struct Case {
        UserAct act;
        const char* why;
        // True where the window itself already shows why nothing happens. An unknown control, or a
        // press on an entry field, has no such sign and stays false.
        bool told;
    };
    const Case cases[] = {
        {{.type = ActType::Select, .control = 2, .row = 1}, "?List is disabled.", true},
        {{.type = ActType::Header, .control = 2, .column = 1}, "?List is disabled.", true},
        {{.type = ActType::Focus, .control = 2}, "?List is disabled.", true},
        {{.type = ActType::Key, .control = 2, .key = Key::MouseRight, .row = 1}, "?List is disabled.", true},
        {{.type = ActType::Press, .control = 4}, "?Hidden is hidden.", true},
        {{.type = ActType::Select, .control = 9, .row = 2}, "?Steps shows no tab headers.", true},
        {{.type = ActType::Press, .control = 99}, "There is no such control.", false},
        {{.type = ActType::Press, .control = 1}, "That is not a button.", false},
    };
    for (const Case& c : cases) {
        std::vector<Event> events;
        const Result r = eventsForAct(w, c.act, events);
        // The reason is filled in for both kinds of refusal; wasTold() is what tells a caller
        // whether it still has to be shown.
        EXPECT_EQ(r.message(), c.why);
        EXPECT_EQ(r.wasTold(), c.told) << c.why;
        EXPECT_TRUE(events.empty()) << c.why;
    }
}

}  // namespace
