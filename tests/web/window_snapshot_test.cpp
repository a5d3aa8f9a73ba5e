// The window snapshot tells the browser which columns of a list show their values whole (figures,
// dates, codes and names, which a column is made wide enough for) and which hold free text, and
// where the host put a field's caret, and which headings stand at the left over figures; a sheet
// whose tab headers are hidden takes no click on a tab.
#include <gtest/gtest.h>

#include "host/web/web_act.h"
#include "host/web/window_snapshot.h"
#include "runtime/windows/window.h"

namespace {

using namespace qrv;

TEST(WindowSnapshot, TellsWhichColumnsShowTheirValuesWhole) {
    Window w("Columns");
    ListColumn mark("", 10), name("Name", 60);
    mark.iconOnly = true;
    name.whole = true;  // a name without a picture, read whole all the same
    const Control& list = w.list("?List", {})
                              .columns({mark,
                                        {"Period", 24, "@s5"},
                                        {"Date", 40, "@d1b"},
                                        {"Amount", 64, "@n-19.2"},
                                        {"Description", 130, "@s50"},
                                        {"Note", 80},
                                        name});
    const nlohmann::json columns = controlSnapshot(list)["columns"];
    std::vector<bool> whole;
    for (const nlohmann::json& c : columns) whole.push_back(c["whole"].get<bool>());
    EXPECT_EQ(whole, std::vector<bool>({false, true, true, true, false, false, true}));
}

// A heading may stand at the left over a column of figures at the right.
TEST(WindowSnapshot, TellsWhichHeadingsStandAtTheLeftOverFigures) {
    Window w("Headings");
    ListColumn amount("Amount", 49, "@n-18.2b"), leftHeaded("Debit Amt", 49, "@n-18.2b");
    leftHeaded.right = true;
    leftHeaded.headerLeft = true;
    const Control& list = w.list("?List", {}).columns({amount, leftHeaded});
    const nlohmann::json columns = controlSnapshot(list)["columns"];
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_TRUE(columns[0]["right"].get<bool>());
    EXPECT_FALSE(columns[0].contains("headerLeft"));
    EXPECT_TRUE(columns[1]["right"].get<bool>());
    EXPECT_TRUE(columns[1]["headerLeft"].get<bool>());
}

TEST(WindowSnapshot, TellsWhereTheHostPutAFieldsCaretButNotAPasswords) {
    Window w("Caret");
    Control& entry = w.entry("?Entry", {}, {});
    entry.select(4, 0);
    EXPECT_EQ(controlSnapshot(entry)["textSelection"], nlohmann::json::array({4, 0}));
    entry.select(2, 6);
    EXPECT_EQ(controlSnapshot(entry)["textSelection"], nlohmann::json::array({2, 6}));
    Control& password = w.entry("?Password", {}, {}).password();
    password.select(4, 0);
    EXPECT_FALSE(controlSnapshot(password).contains("textSelection"));
}

// The browser draws no headers for such a sheet, and a click sent all the same is refused as the
// headless driver refuses it.
TEST(WindowSnapshot, ASheetWithoutTabHeadersTakesNoClickOnATab) {
    Window w("Steps");
    Control& sheet = w.sheet("?Sheet", {});
    w.tab(sheet, "?Tab:One", "One");
    w.tab(sheet, "?Tab:Two", "Two");
    const nlohmann::json clickTwo{{"type", "select"}, {"control", sheet.id()}, {"row", 2}};
    std::vector<Event> events;
    EXPECT_FALSE(controlSnapshot(sheet).contains("tabHeadersHidden"));
    EXPECT_TRUE(eventsForAct(windowSnapshot(w), clickTwo, events).ok());
    EXPECT_EQ(events.size(), 1u);

    sheet.hideTabHeaders();
    EXPECT_EQ(controlSnapshot(sheet)["tabHeadersHidden"], true);
    events.clear();
    EXPECT_EQ(eventsForAct(windowSnapshot(w), clickTwo, events).message(), "?Sheet shows no tab headers.");
    EXPECT_TRUE(events.empty());
}

}  // namespace
