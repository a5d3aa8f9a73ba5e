// The beginning balances behind the system password: wrong, blank and right passwords, and an edit
// that changes the account's beginning balance and nothing else.
#include "tests/accounts/gl_master_test_fixture.h"

#include "suite/services/password_hash.h"

namespace {

using namespace qrv;
using qrvtest::AccountFormTest;

class UpdateBeginningBalancesTest : public AccountFormTest {
protected:
    void SetUp() override {
        AccountFormTest::SetUp();
        addAccount("1000", "Cash", 0, "100.00");
        addAccount("2000", "Payables");
    }
    static void storeSystemPassword(std::string_view password) {
        LocalRecord<CONTROLRecord> control;
        control.rec.SystemPassword = password.empty() ? std::string() : hashSystemPassword(password);
        ASSERT_EQ(control.file().tryInsert(), 0);
    }
    static TestDriver start() {
        return TestDriver::start([] { UpdateBeginningBalances(); });
    }
    static void expectLocked(TestDriver& ui) {
        EXPECT_FALSE(ui.enabled("?BROWSE:1"));
        EXPECT_FALSE(ui.visible("?CHANGE"));
    }
    static void enterWrong(TestDriver& ui, std::string_view typed) {
        ui.type("?ENTEREDPASSWORD", typed);
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().text, "Invalid Password!");
        EXPECT_EQ(ui.message().title, "");
        ui.answer(1);
        EXPECT_EQ(ui.text("?ENTEREDPASSWORD"), "");
        EXPECT_EQ(ui.focusedEquate(), "?ENTEREDPASSWORD");
    }
};

TEST_F(UpdateBeginningBalancesTest, OpensOnlyForTheRightPasswordInAnyLetterCase) {
    storeSystemPassword("Ledger7");
    auto ui = start();
    EXPECT_EQ(ui.title(), "Browse the GLMaster File");
    EXPECT_TRUE(ui.control("?ENTEREDPASSWORD").isPassword());  // what is typed is not shown
    ASSERT_EQ(ui.rowCount("?BROWSE:1"), 2);
    expectLocked(ui);
    enterWrong(ui, "ledger8");
    expectLocked(ui);
    enterWrong(ui, "   ");
    expectLocked(ui);
    ui.type("?ENTEREDPASSWORD", "LEDGER7");
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_TRUE(ui.enabled("?BROWSE:1"));
    EXPECT_TRUE(ui.visible("?CHANGE"));
    enterWrong(ui, "nope");  // a wrong password later leaves the list open
    EXPECT_TRUE(ui.enabled("?BROWSE:1"));
}

TEST_F(UpdateBeginningBalancesTest, ABlankSystemPasswordOpensForNobody) {
    storeSystemPassword("");
    auto ui = start();
    enterWrong(ui, " ");
    enterWrong(ui, "anything");
    expectLocked(ui);
}

TEST_F(UpdateBeginningBalancesTest, EditingChangesOnlyTheBeginningBalance) {
    storeSystemPassword("Ledger7");
    const auto rowsBefore = balanceRows();
    auto ui = start();
    ui.type("?ENTEREDPASSWORD", "ledger7");
    ui.pick("?BROWSE:1", 1).press("?CHANGE");
    EXPECT_TRUE(ui.visible("?EditInPlace"));
    EXPECT_EQ(ui.control("?EditInPlace").cellList(), ui.control("?BROWSE:1").id());  // in the balance's cell
    EXPECT_EQ(ui.control("?EditInPlace").cellColumn(), 3);
    EXPECT_EQ(ui.text("?EditInPlace"), "100.00");
    ui.type("?EditInPlace", "-1234.56");
    EXPECT_FALSE(ui.visible("?EditInPlace"));
    EXPECT_EQ(ui.cell("?BROWSE:1", 1, 3), "-1,234.56");
    EXPECT_EQ(accounts()["1000"].BeginningBalance.toString(), "-1234.56");
    EXPECT_EQ(accounts()["2000"].BeginningBalance.toString(), "0.00");
    EXPECT_EQ(balanceRows(), rowsBefore);  // the period rows keep their running balances
    expectOneBalanceRowPerPeriod();
    // Esc leaves an edit without storing anything; the list stays open.
    ui.pick("?BROWSE:1", 2).press("?CHANGE");
    ui.key("?EditInPlace", Key::Esc);
    EXPECT_FALSE(ui.finished());
    EXPECT_FALSE(ui.visible("?EditInPlace"));
    EXPECT_EQ(ui.focusedEquate(), "?BROWSE:1");
    EXPECT_EQ(accounts()["2000"].BeginningBalance.toString(), "0.00");
    ui.press("?CLOSE");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
}

// The arrow keys move from field to field: Down from the password to the opened list, where Down
// moves the highlight (a list keeps its arrow keys).
TEST_F(UpdateBeginningBalancesTest, TheKeysMoveOnFromThePasswordToTheList) {
    storeSystemPassword("Ledger7");
    auto ui = start();
    ui.type("?ENTEREDPASSWORD", "ledger7").key("?ENTEREDPASSWORD", Key::Down);
    EXPECT_EQ(ui.focusedEquate(), "?BROWSE:1");
    const int first = ui.selectedRow("?BROWSE:1");
    ui.key("?BROWSE:1", Key::Down);
    EXPECT_EQ(ui.focusedEquate(), "?BROWSE:1");
    EXPECT_EQ(ui.selectedRow("?BROWSE:1"), first + 1);
    ui.press("?CLOSE");
    ASSERT_TRUE(ui.finished());
}

// Enter in the password field moves on as Tab does: the password is taken, and the list is reached.
TEST_F(UpdateBeginningBalancesTest, EnterMovesOnFromThePassword) {
    storeSystemPassword("Ledger7");
    auto ui = start();
    ui.type("?ENTEREDPASSWORD", "LEDGER7").key("?ENTEREDPASSWORD", Key::Enter);
    EXPECT_EQ(ui.focusedEquate(), "?BROWSE:1");
    ui.press("?CLOSE");
}

}  // namespace
