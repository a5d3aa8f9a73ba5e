// The sub-accounts of a distribution account on the account form's tab and in the sub-account
// form: choosing from the pick list, the percentages and their total, sharing 100 equally.
#include "tests/accounts/gl_master_test_fixture.h"

#include "accounts/sub_account_percentages.h"

namespace {

using namespace qrv;
using qrvtest::AccountFormTest;

// Drives the account form for a distribution account, 5000, through its sub-account tab, and
// checks both what the controls show and what is stored. SetUp builds the accounts and the pick
// list before a form opens, and each test adds its own sub-accounts first when it needs existing
// rows. The tab's buttons either open the sub-account form, whose OK or Cancel returns to the
// account form, or act on the rows directly. The pick list is shared state that outlives a form,
// so tests read it while the sub-account form is open and again after it closes.
class UpdateGLSubActTest : public AccountFormTest {
protected:
    void SetUp() override {
        AccountFormTest::SetUp();
        addAccount("1000", "Cash");
        addAccount("2000", "Payables");
        addAccount("5000", "Shared costs", 1);
        // 5000 stays out of the pick list here; a test that needs it there adds it itself. Naming
        // std::pair on the first element lets the second be a bare brace pair.
        for (auto [number, description] : {std::pair{"1000", "Cash"}, {"2000", "Payables"}})
            addToAccountDropQ(number, description);
    }
    static TestDriver startOnDistributionTab() {
        auto ui = startAccountForm(ChangeRecord, "5000");
        ui.chooseTab("?Tab:Distribution");
        return ui;
    }
};

TEST_F(UpdateGLSubActTest, ASubAccountIsChosenFromThePickListWhichLeavesOutTheDistributingAccount) {
    // Without this entry the list would hold two rows anyway, and the check that 5000 is left out
    // would prove nothing.
    addToAccountDropQ("5000", "Shared costs");  // as if it were a plain account before
    auto ui = startOnDistributionTab();
    ui.press("?SubInsert");
    EXPECT_EQ(ui.title(), "Adding a Sub Account");
    EXPECT_EQ(ui.rowCount("?List1"), 2);  // 1000 and 2000, not 5000 itself
    EXPECT_EQ(ui.row("?List1", 2), (std::vector<std::string>{"2000", "Payables"}));
    for (const ListColumn& c : ui.control("?List1").listColumns()) EXPECT_EQ(c.header, "");  // under its prompt
    EXPECT_EQ(ui.text("?Prompt:List1"), "Subsidiary Account Number");
    EXPECT_EQ(pickList(), (std::vector<std::string>{"1000", "2000"}));
    ui.pick("?List1", 2).type("?GLSA:PERCENT", "60").press("?OK");
    EXPECT_EQ(ui.title(), "Changing a GL Account  (Shared costs)");
    EXPECT_EQ(pickList(), (std::vector<std::string>{"1000", "2000", "5000"}));  // back when the form closed
    EXPECT_EQ(subAccounts("5000"), (std::vector<std::string>{"2000 60.00"}));
    ASSERT_EQ(ui.rowCount("?SubList"), 1);
    EXPECT_EQ(ui.row("?SubList", 1), (std::vector<std::string>{"2000", "Payables", " 60.0%"}));
    EXPECT_EQ(ui.text("?Total"), "60.0%");

    // Changing must replace the stored row, not add a second: 2000 at 60 becomes 1000 at 40, and
    // the total drops from 60.0% to 40.0%.
    ui.pick("?SubList", 1).press("?SubChange");
    EXPECT_EQ(ui.title(), "Changing a Sub Account");
    EXPECT_EQ(ui.selectedRow("?List1"), 2);
    ui.pick("?List1", 1).type("?GLSA:PERCENT", "40").press("?OK");
    EXPECT_EQ(subAccounts("5000"), (std::vector<std::string>{"1000 40.00"}));
    EXPECT_EQ(ui.text("?Total"), "40.0%");
}

// OK stores the row as it stands: the form makes no test of the sub-account or the percentage (the
// account's own save asks about the percentages).
TEST_F(UpdateGLSubActTest, OkStoresTheRowWithoutFurtherTests) {
    auto ui = startOnDistributionTab();
    // No row is picked, so the account number stays blank; the stored text below is then only the
    // separating space and 50.00.
    ui.press("?SubInsert").type("?GLSA:PERCENT", "50").press("?OK");
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(ui.title(), "Changing a GL Account  (Shared costs)");
    EXPECT_EQ(subAccounts("5000"), (std::vector<std::string>{" 50.00"}));
}

TEST_F(UpdateGLSubActTest, CancellingLeavesThePickListAsItWas) {
    auto ui = startOnDistributionTab();
    // A row is picked before Cancel so that there is a choice to throw away.
    ui.press("?SubInsert").pick("?List1", 1).press("?Cancel");
    EXPECT_EQ(pickList(), (std::vector<std::string>{"1000", "2000"}));  // 5000 was not in it before
    EXPECT_TRUE(subAccounts("5000").empty());
}

TEST_F(UpdateGLSubActTest, ASubAccountMissingFromThePickListShowsABlankDescription) {
    addSubAccount("5000", "9999", "10");
    auto ui = startOnDistributionTab();
    EXPECT_EQ(ui.row("?SubList", 1), (std::vector<std::string>{"9999", "", " 10.0%"}));
}

TEST_F(UpdateGLSubActTest, ApportioningSharesOneHundredPercentEqually) {
    struct Case {
        std::vector<const char*> subs;
        std::vector<std::string> expected;
    };
    // Shares are rounded to one decimal and the second row takes what is left: for three, 3 x 33.3
    // = 99.9, so 1100 gets 33.3 + 0.1 = 33.4. One or four rows divide evenly.
    const Case cases[] = {
        {{"1000"}, {"1000 100.00"}},
        {{"1000", "1100", "1200"}, {"1000 33.30", "1100 33.40", "1200 33.30"}},
        {{"1000", "1100", "1200", "1300"}, {"1000 25.00", "1100 25.00", "1200 25.00", "1300 25.00"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Gives 6000, 6100 and 6200, so no case sees another's rows.
        const std::string account = "6" + std::to_string(n++) + "00";
        SCOPED_TRACE(account);
        addAccount(account, "Overhead", 1);
        // Starting each row at 7 makes an untouched percentage easy to tell from an apportioned
        // one.
        for (const char* s : c.subs) addSubAccount(account, s, "7");
        auto ui = startAccountForm(ChangeRecord, account);
        ui.chooseTab("?Tab:Distribution").press("?Apportion");
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().text, kApportionQuestion);
        EXPECT_EQ(ui.message().title, "Distribute?");
        ui.answer("&No");
        // Skips the four-digit account number and the space after it, leaving the percentage.
        EXPECT_EQ(subAccounts(account).front().substr(5), "7.00");  // No changes nothing
        ui.press("?Apportion").answer("&Yes");
        EXPECT_EQ(subAccounts(account), c.expected);
        EXPECT_EQ(ui.text("?Total"), "100.0%");
        ui.press("?OK");  // exactly 100 saves without a question
        ASSERT_TRUE(ui.finished());
    }
    expectOneBalanceRowPerPeriod();
}

TEST_F(UpdateGLSubActTest, ApportioningWithoutSubAccountsAsksNothing) {
    auto ui = startOnDistributionTab();
    ui.press("?Apportion");
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_TRUE(subAccounts("5000").empty());
}

TEST_F(UpdateGLSubActTest, DeletingASubAccountAsksFirst) {
    addSubAccount("5000", "1000", "100");
    auto ui = startOnDistributionTab();
    ui.pick("?SubList", 1).press("?SubDelete");
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    ui.answer("&OK");
    EXPECT_TRUE(subAccounts("5000").empty());
    EXPECT_EQ(ui.rowCount("?SubList"), 0);
    // With no rows left the total is blank, not 0.0%.
    EXPECT_EQ(ui.text("?Total"), "");
}

TEST_F(UpdateGLSubActTest, ThePercentOffersTheEditMenu) {
    auto ui = startOnDistributionTab();
    ui.press("?SubInsert");
    // Filled before the menu opens: Paste is expected without the ~ that Copy and Cut carry.
    ui.display().setClipboard("25");
    ui.focus("?GLSA:PERCENT").rightClick("?GLSA:PERCENT");
    ASSERT_TRUE(ui.showsPopup());
    EXPECT_EQ(ui.popupItems(), (std::vector<std::string>{"~&Copy", "~Cu&t", "&Paste"}));
    ui.dismissPopup();
    // The first Cancel closes the sub-account form, the second the account form beneath it.
    ui.press("?Cancel");
    ui.press("?Cancel");
}

}  // namespace
