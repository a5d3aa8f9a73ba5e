// The window model without a display: bindings through pictures, and what encloses a control.
#include <gtest/gtest.h>

#include "runtime/values/picture.h"
#include "runtime/windows/window.h"

namespace {

using namespace qrv;

// Typed text goes through the picture into the variable, and the control then shows the variable
// formatted by that same picture, so the text shown can differ from the text typed.
TEST(ControlBinding, ShowsAndReadsValuesThroughPictures) {
    Dec<9, 2> amount;
    Date day;
    uint16_t period = 0;
    Window w("Fields");
    Control& amountEntry = w.entry("?Amount", {}, amount, "@n-13.2");
    Control& dayEntry = w.entry("?Day", {}, day, "@d1");
    Control& periodEntry = w.entry("?Period", {}, period, "@n04");

    struct Case {
        Control* control;
        const char* typed;
        const char* shown;
    };
    // Rows for one control run in order over the same variable, each replacing the last value. The
    // final checks therefore see what the last amount row left, -5, where the brackets mean a
    // negative number.
    const Case cases[] = {
        {&amountEntry, "1234.567", "1,234.57"},  // rounds half away from zero to the field's scale
        {&amountEntry, "-1,234.5", "-1,234.50"},
        {&amountEntry, "(5)", "-5.00"},
        {&dayEntry, "02/29/24", "2/29/24"},  // the day and month right-aligned by the picture
        {&dayEntry, "2/9/2024", "2/ 9/24"},
        {&dayEntry, "", ""},  // no date
        {&periodEntry, "7", "0007"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.control->change(c.typed)) << c.typed;
        EXPECT_EQ(c.control->text(), c.shown) << c.typed;
    }
    EXPECT_EQ(period, 7);
    EXPECT_EQ(amount, Decimal::fromString("-5"));
}

// Each variable is bound to two controls, so every row starts with a control that has refused
// nothing yet, while the variable must come through both attempts unchanged.
TEST(ControlBinding, RefusesWhatTheVariableCannotHoldAndKeepsItsValue) {
    Dec<5, 2> small = Decimal(12);
    Date day = 80000;
    uint8_t quarter = 3;
    Window w("Fields");
    struct Case {
        // These references are used after further controls were added, so a window must not move
        // its controls when it grows.
        Control& control;
        const char* typed;
    };
    // Cut down to a byte, 300 would become 44 and -1 would become 255, so the range has to be
    // checked before the value is stored. 13/01/2024 is not reread with day and month swapped.
    const Case cases[] = {
        {w.entry("?Small", {}, small, "@n7.2"), "1000"},  // DECIMAL(5,2) holds up to 999.99
        {w.entry("?Small2", {}, small, "@n7.2"), "abc"},
        {w.entry("?Day", {}, day, "@d2"), "02/30/2024"},  // no such day
        {w.entry("?Day2", {}, day, "@d2"), "13/01/2024"},
        {w.entry("?Quarter", {}, quarter, "@n1"), "300"},  // a byte holds up to 255
        {w.entry("?Quarter2", {}, quarter, "@n1"), "-1"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.control.change(c.typed)) << c.typed;
        EXPECT_EQ(c.control.text(), c.typed) << "shown as typed, to be corrected";
        EXPECT_FALSE(c.control.rejection().empty()) << c.typed;
        // The refused text is still in the control, so update fails as well and the variable stays
        // as it was.
        EXPECT_FALSE(c.control.update()) << "refused until corrected: " << c.typed;
    }
    EXPECT_EQ(small, 12);
    EXPECT_EQ(day, 80000);
    EXPECT_EQ(quarter, 3);
}

// Dates are day numbers, so this fixes the base for all of them: day 1 is December 29, 1800, and
// January 1, 1801 is day 4.
TEST(ControlBinding, DayOneIsTheTwentyNinthOfDecember1800) {
    Date day = 1;
    Window w("Dates");
    EXPECT_EQ(w.entry("?Day", {}, day, "@d2").text(), "12/29/1800");
}

TEST(ControlBinding, TextLongerThanTheFieldIsRefusedAndTextTakesTheControlsLetterCase) {
    Str<5> label;
    Str<20> name;
    Window w("Text");
    Control& upper = w.entry("?Label", {}, label).upper();
    Control& cap = w.entry("?Name", {}, name).capitalise();
    EXPECT_FALSE(upper.change("jan24x"));  // one character too many: refused, never cut
    EXPECT_EQ(upper.rejection(), " holds at most 5 characters; 6 were typed.");
    // Nothing is stored on a refusal, not even the five characters that would have fitted.
    EXPECT_EQ(label, "");
    EXPECT_TRUE(upper.change("jan24"));
    EXPECT_EQ(label, "JAN24");
    EXPECT_EQ(upper.text(), "JAN24");
    EXPECT_TRUE(cap.change("year end closing"));
    EXPECT_EQ(name, "Year End Closing");
    // The first letter lies outside ASCII, so capitalising must work on whole characters and not
    // on single bytes.
    EXPECT_TRUE(cap.change("émile zola"));
    EXPECT_EQ(name, "Émile Zola");
}

TEST(ControlBinding, CheckBoxesRadiosAndDropListsStoreTheirValues) {
    Str<1> status = "O";
    uint8_t yearEnd = 0;
    Str<10> month;
    Window w("Choices");
    Control& check = w.check("?YearEnd", "Year End Closing Period", {}, yearEnd);
    // The option holds the variable; each radio only brings the value it stores there, so the O
    // set above makes Open the chosen one from the start.
    Control& option = w.option("?Status", "Status", {}, status);
    Control& open = w.radio(option, "?Status:Open", "Open", {}, "O");
    Control& closed = w.radio(option, "?Status:Closed", "Closed", {}, "C");
    // Texts shown and values stored pair up by index: choosing February stores FEB, and the
    // control goes on showing February.
    Control& months = w.dropList("?Month", {}, month).items({"January", "February"}, {"JAN", "FEB"});

    EXPECT_FALSE(check.checked());
    check.setChecked(true);
    EXPECT_EQ(yearEnd, 1);
    EXPECT_TRUE(open.checked());
    closed.setChecked(true);
    EXPECT_EQ(status, "C");
    EXPECT_EQ(option.chosenRadio(), &closed);
    EXPECT_TRUE(months.change("February"));
    EXPECT_EQ(month, "FEB");
    EXPECT_EQ(months.text(), "February");
    // A text that is not in the list is refused, and the earlier choice stays in the variable.
    EXPECT_FALSE(months.change("Smarch"));
    EXPECT_EQ(month, "FEB");
}

// visible() and enabled() take the enclosing controls into account, while disabled() reports only
// the control's own setting.
TEST(ControlState, EnclosingControlsHideAndDisableWhatTheyHold) {
    int32_t a = 0, b = 0;
    Window w("Nesting");
    Control& group = w.group("?Group", "Fields", {});
    Control& inGroup = w.entry("?A", {}, a).in(group);
    Control& sheet = w.sheet("?Sheet", {});
    Control& first = w.tab(sheet, "?Tab1", "First");
    Control& second = w.tab(sheet, "?Tab2", "Second");
    Control& onSecond = w.entry("?B", {}, b).in(second);

    EXPECT_TRUE(inGroup.visible());
    group.hide();
    EXPECT_FALSE(inGroup.visible());
    group.unhide().disable();
    EXPECT_FALSE(inGroup.enabled());
    EXPECT_FALSE(inGroup.disabled());  // its own property stays as it was

    // The first tab is current without a call to showTab, so what stands on the second starts out
    // hidden.
    EXPECT_EQ(sheet.currentTab(), first.id());
    EXPECT_FALSE(onSecond.visible());
    sheet.showTab(second.id());
    EXPECT_TRUE(onSecond.visible());
}

// Ids count from 1 in the order the controls are added. For an equate that is not there, find
// returns null while the index operator throws.
TEST(WindowControls, AreFoundByEquateInAnyLetterCaseAndNumberedInWindowOrder) {
    Window w("Lookup");
    w.button("?OK", "OK", {});
    w.button("?Cancel", "Cancel", {});
    EXPECT_EQ(w.id("?cancel"), 2);
    EXPECT_EQ(w.control(1)->equate(), "?OK");
    EXPECT_EQ(w.find("?Help"), nullptr);
    EXPECT_THROW(w["?Help"], std::out_of_range);
}

}  // namespace

// The library's names are still found here, after the unnamed namespace has closed, because the
// using directive inside it carries through to the rest of the file.
TEST(ControlInput, TakesNoMoreCharactersThanThePictureAndTheVariableHold) {
    Str<40> description;
    Str<12> account;
    std::string note;
    Dec<11, 2> amount;
    Date day;
    Window w("Lengths");
    struct Case {
        const Control& control;
        // The most characters the control takes; 0 means no limit.
        int length;
        bool numeric;
    };
    // The smaller of picture and variable decides: @s250 over a Str<40> gives 40, and without a
    // picture Str<12> gives 12. For numbers the picture's width counts, so @n-15.2 gives 15
    // although the variable has 11 digits.
    const Case cases[] = {
        {w.entry("?Description", {}, description, "@s40"), 40, false},
        {w.entry("?Longer", {}, description, "@s250"), 40, false},  // the variable holds 40
        {w.entry("?Account", {}, account), 12, false},
        {w.entry("?Note", {}, note), 0, false},  // no limit
        {w.entry("?Amount", {}, amount, "@n-15.2"), 15, true},
        {w.entry("?Percent", {}, amount, "@n7.2~%~b"), 7, true},
        {w.entry("?Day", {}, day, "@d1"), 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.control.inputLength(), c.length) << c.control.equate();
        EXPECT_EQ(isNumberPicture(c.control.picture()), c.numeric) << c.control.equate();
    }
}
