// The account search: what a search text finds, and the window as a user drives it.
#include <gtest/gtest.h>

#include "accounts/search_gl_master.h"
#include "data/glmaster.h"
#include "frame/module_lifecycle.h"
#include "runtime/records/file_manager.h"
#include "support/scratch_folder.h"
#include "tests/accounts/browse_gl_master_fixture.h"

namespace {

using namespace qrv;
using Numbers = std::vector<std::string>;

// A search text, the account it is tried on, and whether that account should be found.
struct MatchCase {
    const char* text;
    const char* number;
    const char* description;
    bool matches;
};

// A text that is empty or all blanks matches every account, because trailing blanks are cut before
// the comparison. Leading blanks are kept: " 10" is not in "1000" but is in "Bank 1000".
TEST(AccountSearchText, MatchesAPieceOfTheNumberOrDescriptionInAnyLetterCase) {
    const MatchCase cases[] = {
        {"", "1000", "Cash", true},
        {"   ", "1000", "Cash", true},
        {"cash", "1000", "OPERATING CASH", true},
        {"00", "1000", "Cash", true},
        {"0-1", "10-100", "Cash", true},
        {" 10", "1000", "Cash", false},  // a leading blank counts
        {" 10", "1000", "Bank 1000", true},  // ... and stands with the digits here
        {"cash   ", "1000", "Petty Cash", true},  // trailing blanks do not count
        {"payroll", "1000", "Cash", false},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(accountMatchesSearch(c.text, c.number, c.description), c.matches)
            << '"' << c.text << "\" in " << c.number << " " << c.description;
}

class SearchWindowTest : public qrvtest::AccountListTest {
protected:
    void SetUp() override {
        AccountListTest::SetUp();
        // The accounts are added out of number order, so a sorted list shows that the window
        // orders them itself. The one without a number must not be listed, while 1010, with 0 in
        // its last field, must be.
        addAccount({"4000", "CONTRACT INCOME", "S", 1});
        addAccount({"1000", "Operating Checking", "C", 1});
        addAccount({"", "No number", "U", 1});
        addAccount({"1010", "Old Payroll Checking", "C", 0});
        // A known value beforehand lets the tests tell an answer left alone from one the window
        // wrote.
        SearchAccount.set(Str<15>("unchanged"));
    }
};

TEST_F(SearchWindowTest, ListsNumberedAccountsInNumberOrderAndNarrowsThemByTheText) {
    auto ui = TestDriver::start("SEARCHGLMASTER");
    EXPECT_EQ(ui.title(), "Search the Account File");
    EXPECT_EQ(listed(ui, "?LIST1"), (Numbers{"1000", "1010", "4000"}));
    // Row 2 is account 1010, which is listed on a button-face background.
    EXPECT_EQ(ui.control("?LIST1").model()->cellStyle(2, 1).background, kButtonFaceColour);
    ui.type("?SearchText", "income");
    EXPECT_EQ(listed(ui, "?LIST1"), (Numbers{"4000"}));
    ui.type("?SearchText", "CHECK");
    EXPECT_EQ(listed(ui, "?LIST1"), (Numbers{"1000", "1010"}));
    // Narrowing the list puts the selection on its first row.
    EXPECT_EQ(ui.selectedRow("?LIST1"), 1);
    ui.type("?SearchText", "");
    EXPECT_EQ(listed(ui, "?LIST1").size(), 3u);
    // With the text cleared, row 2 is again 1010 of the full list.
    ui.doubleClick("?LIST1", 2);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(SearchAccount.get(), "1010");
}

TEST_F(SearchWindowTest, CancelOrNothingFoundLeavesTheCallersAnswer) {
    auto ui = TestDriver::start("SEARCHGLMASTER");
    ui.press("?CANCEL");
    EXPECT_EQ(SearchAccount.get(), "unchanged");

    auto none = TestDriver::start("SEARCHGLMASTER");
    // OK on an empty list closes the window just as Cancel does, with no account to hand back.
    none.type("?SearchText", "no such account").press("?OK");
    ASSERT_TRUE(none.finished());
    EXPECT_EQ(SearchAccount.get(), "unchanged");
}

// The search text offers what was searched for before (kept when a search ended with a choice).
TEST_F(SearchWindowTest, TheSearchTextOffersEarlierSearches) {
    test::ScratchFolder moduleFolder;
    // Loading the module with a folder of its own gives the earlier searches a place to be kept
    // between the two windows.
    qrvgl::ModuleLoad("", moduleFolder.path());
    auto ui = TestDriver::start("SEARCHGLMASTER");
    // Row 2 is counted in the narrowed list of 1000 and 1010, so Enter takes 1010 and the search
    // ends with a choice.
    ui.type("?SearchText", "check").pick("?LIST1", 2).key("?LIST1", Key::Enter);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(SearchAccount.get(), "1010");

    auto again = TestDriver::start("SEARCHGLMASTER");
    // Alt+Down opens the list of earlier searches, which holds the text as it was typed.
    again.key("?SearchText", Key::Alt + Key::Down);
    ASSERT_TRUE(again.showsPopup());
    EXPECT_EQ(again.popupItems(), std::vector<std::string>{"check"});
    again.dismissPopup().press("?CANCEL");
    // Unloaded while the scratch folder still exists; the folder goes when the test returns.
    qrvgl::ModuleUnload();
}

// Enter moves on as Tab does: from the search text (which searches) to "Go", and from a row to "OK",
// which takes it.
TEST_F(SearchWindowTest, EnterMovesOnAndOnARowTakesIt) {
    auto ui = TestDriver::start("SEARCHGLMASTER");
    ui.type("?SearchText", "income").key("?SearchText", Key::Enter);
    EXPECT_EQ(ui.focusedEquate(), "?Search");
    EXPECT_EQ(listed(ui, "?LIST1"), (Numbers{"4000"}));
    // The only row left is already selected, so Enter on the list takes 4000 without a pick.
    ui.key("?LIST1", Key::Enter);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(SearchAccount.get(), "4000");
}

}  // namespace
