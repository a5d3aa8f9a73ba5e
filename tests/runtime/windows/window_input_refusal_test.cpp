// What a user types into a field is taken whole or refused with a message naming the field; a
// refused field keeps what was typed and the window completes only once it is corrected. A value
// shown in short form (a date with two digits of its year) is never read back over the stored one.
#include <gtest/gtest.h>

#include "runtime/values/clock.h"
#include "runtime/values/date.h"
#include "runtime/windows/window_manager.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

// The starting values are acceptable as they stand, so a case that spoils one field has no other
// reason to be refused. The procedure holds this by reference, and the test reads it once the
// window has finished.
struct Entered {
    Str<10> description = "Rent";
    Dec<9, 2> amount = Decimal::fromString("12.50");
    Date date;
    Date month;  // shown as month and year
    uint16_t period = 3;
    Str<40> notes;
    int completed = 0;
};

// Each prompt comes just before its entry, and messages use its text without the ampersand and
// colon: "&Description:" becomes "Description". The notes have no prompt and are called "Notes",
// as in their equate.
void EntryProcedure(Entered& v) {
    Window w("Entry", {0, 0, 240, 120});
    w.prompt("?Description:Prompt", "&Description:", {4, 4, 60, 10});
    w.entry("?Description", {70, 4, 100, 10}, v.description, "@s10");
    w.prompt("?Amount:Prompt", "Amount", {4, 18, 60, 10});
    w.entry("?Amount", {70, 18, 60, 10}, v.amount, "@n-12.2");
    w.prompt("?Date:Prompt", "Date", {4, 32, 60, 10});
    w.entry("?Date", {70, 32, 60, 10}, v.date, "@d1");
    w.prompt("?Month:Prompt", "Month", {134, 32, 40, 10});
    w.entry("?Month", {176, 32, 50, 10}, v.month, "@d14b");
    w.prompt("?Period:Prompt", "Period", {4, 46, 60, 10});
    w.spin("?Period", {70, 46, 30, 10}, v.period, "@n3").range(1, 12);
    w.text("?Notes", {70, 60, 100, 30}, v.notes);
    w.button("?OK", "OK", {70, 100, 40, 14});
    struct M : WindowManager {
        M(Window& w, Entered& v) : WindowManager(w), v(v) {}
        Entered& v;
        int Init() override {
            // A level other than zero from the base stops the setup before the window is opened.
            if (int level = WindowManager::Init()) return level;
            FirstField = window().id("?Description");
            OkControl = window().id("?OK");
            Open();
            return Level::GoOn;
        }
        // Counts a completion only when the base lets it go on, so a window held back by a refused
        // field leaves the count at 0.
        int TakeCompleted() override {
            const int level = WindowManager::TakeCompleted();
            if (level == Level::GoOn) ++v.completed;
            return level;
        }
    } m(w, v);
    m.Run();
}

class InputRefusalTest : public ::testing::Test {
protected:
    // The current year is fixed at 2024, so two-digit years read the same on whatever day the
    // tests run.
    ScopedClock clock{makeDate(6, 1, 2024), makeTime(9, 0)};
};

TEST_F(InputRefusalTest, BadInputIsRefusedWithTheFieldsNameAndNothingCompletesUntilItIsCorrected) {
    struct Case {
        const char* field;
        // A std::string and not a plain pointer, because one case has a NUL in its middle.
        std::string typed;
        std::string message;
    };
    // The limits come from the bound values: 70000 is above the 65535 a uint16_t holds, and ten
    // nines do not fit Dec<9, 2>. "Office rent for March" is 21 characters against 10. The length
    // 8 given with "Rent\0Due" keeps the part after the NUL, and \xe9 alone is not valid UTF-8.
    const Case cases[] = {
        {"?Amount", "1,2,3.4", "Amount does not take \"1,2,3.4\": it is not a number."},
        {"?Amount", "12.3.4", "Amount does not take \"12.3.4\": it is not a number."},
        {"?Amount", "9999999999", "Amount does not take \"9999999999\": it is too large."},
        {"?Date", "2/30/2024", "Date does not take \"2/30/2024\": it is not a date such as 12/31/27."},
        {"?Date", "someday", "Date does not take \"someday\": it is not a date such as 12/31/27."},
        {"?Month", "01/01/27", "Month does not take \"01/01/27\": it is not a month and year such as 12/2027."},
        {"?Period", "70000", "Period does not take \"70000\": it is too large."},
        {"?Period", "x", "Period does not take \"x\": it is not a whole number."},
        {"?Description", "Office rent for March", "Description holds at most 10 characters; 21 were typed."},
        {"?Description", std::string("Rent\0Due", 8),
         "Description does not take control characters (such as a tab, a line break or NUL)."},
        {"?Description", "Rent\tDue",
         "Description does not take control characters (such as a tab, a line break or NUL)."},
        {"?Description", "Caf\xe9", "Description does not take the text typed: it is not valid text."},
        {"?Notes", "Line\x01", "Notes does not take control characters (such as a tab, a line break or NUL)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + (" " + c.typed));
        Entered v;
        v.date = makeDate(1, 15, 2024);
        auto ui = TestDriver::start([&v] { EntryProcedure(v); });
        // Remembers the text as shown, since that is what is typed back later to correct the
        // field.
        const std::string before = ui.text(c.field);
        ui.type(c.field, c.typed);
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, "Invalid Entry");
        EXPECT_EQ(ui.message().text, c.message);
        ui.answer(1);
        EXPECT_EQ(ui.focusedEquate(), c.field);
        // The text with the invalid byte is left out of this comparison; every other case must
        // show exactly what was typed.
        if (c.typed.find('\xe9') == std::string::npos) {
            EXPECT_EQ(ui.text(c.field), c.typed);  // kept to be corrected
        }
        // Leaving the message does not clear the refusal: OK meets the same field again and gives
        // the same message, and nothing is completed.
        ui.press("?OK");  // refused again, by name
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().text, c.message);
        ui.answer(1);
        EXPECT_EQ(v.completed, 0);
        ui.type(c.field, before).press("?OK");
        EXPECT_FALSE(ui.showsMessage());
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(v.completed, 1);
        // None of the refused texts may have reached the bound values, so they equal the starting
        // ones whichever field was spoiled.
        EXPECT_EQ(v.description, "Rent");
        EXPECT_EQ(v.amount.value(), Decimal::fromString("12.50"));
        EXPECT_EQ(v.date, makeDate(1, 15, 2024));
        EXPECT_EQ(v.period, 3);
    }
}

TEST_F(InputRefusalTest, GoodInputIsTakenWholeAndMultiLineNotesKeepTheirLineBreaks) {
    Entered v;
    auto ui = TestDriver::start([&v] { EntryProcedure(v); });
    // Grouping commas in the right places are accepted, unlike "1,2,3.4" above, and one decimal is
    // filled up to .50. The notes take the line break and the tab that the description refuses.
    ui.type("?Amount", "1,234,567.5").type("?Period", "12").type("?Notes", "First line\r\nSecond\tline");
    // Nine characters, ten bytes in UTF-8, so it just fits Str<10>.
    ui.type("?Description", "Café rent").press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(v.amount.value(), Decimal::fromString("1234567.50"));
    EXPECT_EQ(v.period, 12);
    EXPECT_EQ(v.notes, "First line\r\nSecond\tline");
    EXPECT_EQ(v.description, "Café rent");
}

// The date field shows two digits of the year: leaving it, or completing the window, keeps the
// stored century; four digits typed are kept; two typed are read in the window of 80 years before
// to 19 after the current year.
TEST_F(InputRefusalTest, ADateKeepsItsCenturyThoughItsFieldShowsTwoDigitsOfTheYear) {
    struct Case {
        Date stored;
        const char* typed;  // nullptr: only tabbed through
        Date kept;
    };
    // With the clock in 2024 the window runs from 2024 - 80 = 1944 to 2024 + 19 = 2043, so 43
    // becomes 2043 and 44 becomes 1944. The first three rows hold dates outside it, which reading
    // the shown text again would change: 46 would give 1946.
    const Case cases[] = {
        {makeDate(1, 1, 2046), nullptr, makeDate(1, 1, 2046)},
        {makeDate(12, 31, 2099), nullptr, makeDate(12, 31, 2099)},
        {makeDate(12, 31, 9999), nullptr, makeDate(12, 31, 9999)},
        {makeDate(1, 1, 2024), "12/31/2099", makeDate(12, 31, 2099)},
        {makeDate(1, 1, 2024), "12/31/9999", makeDate(12, 31, 9999)},
        {makeDate(1, 1, 2024), "1/1/1946", makeDate(1, 1, 1946)},
        {makeDate(1, 1, 2024), "1/1/43", makeDate(1, 1, 2043)},
        {makeDate(1, 1, 2024), "1/1/44", makeDate(1, 1, 1944)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed ? c.typed : "tabbed through") + " over " + std::to_string(yearOf(c.stored)));
        Entered v;
        v.date = c.stored;
        auto ui = TestDriver::start([&v] { EntryProcedure(v); });
        // Without typed text the field's own shown text is entered again, as when a user tabs
        // through it. Equal text must leave the stored date alone.
        ui.type("?Date", c.typed ? c.typed : ui.text("?Date"));
        EXPECT_FALSE(ui.showsMessage());
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(v.date, c.kept) << yearOf(v.date);
    }
}

}  // namespace
