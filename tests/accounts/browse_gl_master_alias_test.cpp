// The second account lookup: its caption, the pick into the second buffer, search, and the
// reminder about accounts added while it was open.
#include <gtest/gtest.h>

#include "accounts/account_drop_queue.h"
#include "accounts/browse_gl_master_alias.h"
#include "suite/services/call_globals.h"
#include "data/glmaster.h"
#include "runtime/records/file_manager.h"
#include "suite/services/procedure_registry.h"
#include "runtime/windows/error_manager.h"
#include "tests/accounts/browse_gl_master_fixture.h"

namespace {

using namespace qrv;
using qrvtest::kChart;
using Numbers = std::vector<std::string>;

class AccountLookupTest : public qrvtest::AccountListTest {
protected:
    // The base SetUp has to run first, because it points the data folder at the scratch folder
    // into which the user and the accounts are then written.
    void SetUp() override {
        AccountListTest::SetUp();
        addUser(1);
        for (const auto& a : kChart) addAccount(a);
    }
};

// What a caller working on its own account sees after the lookup.
struct Outcome {
    int response = 0;
    std::string picked, ownAccount, filterAfter;
};
// Filled by the started procedure once the lookup returns, so a test may read it only after the
// list has closed.
Outcome outcome;

void LookUpWhileWorkingOn(const char* own) {
    GLM = GLMASTERRecord{};
    GLM.AccountNumber = own;
    globalRequest() = SelectRecord;
    ProcedureRegistry::instance().call("BROWSEGLMASTERALIAS");
    // The choice comes back in GLM1 while GLM keeps the caller's own account. Both are copied
    // here, right after the call, before anything else can use the buffers.
    outcome = {globalResponse(), GLM1.AccountNumber.str(), GLM.AccountNumber.str(), REPORTFILTER.get().str()};
}

TEST_F(AccountLookupTest, TheFilterWordOnlyNamesTheWindowAndEveryAccountIsListed) {
    const std::pair<const char*, const char*> cases[] = {{"Checking Accounts", "Checking Accounts"},
                                                         {"CreditCardsOnly", "Credit Card Accounts"},
                                                         {"Income Accounts", "General Ledger Accounts"}};
    for (auto [word, caption] : cases) {
        SCOPED_TRACE(word);
        REPORTFILTER.set(Str<3000>(word));
        auto ui = TestDriver::start("BROWSEGLMASTERALIAS");
        EXPECT_EQ(ui.title(), caption);
        EXPECT_EQ(errorManagerInForce().procedureName(), "BrowseGLMasterAlias");  // file errors name the lookup
        // The chart is written with 2100 before 2000, so finding 2000 first shows that this lookup
        // sorts by account number.
        EXPECT_EQ(listed(ui), (Numbers{"1000", "1010", "1100", "2000", "2100", "2200", "4000", "6000"}));
        EXPECT_FALSE(ui.visible("?CHANGE:2"));
        ui.press("?Close");
        EXPECT_EQ(ui.response(), RequestCompleted);
        EXPECT_EQ(REPORTFILTER.get(), word);  // left as found
    }
}

TEST_F(AccountLookupTest, APickFillsTheSecondBufferAndLeavesTheCallersAccountAlone) {
    auto ui = TestDriver::start([] { LookUpWhileWorkingOn("9999"); });
    EXPECT_TRUE(ui.visible("?Select"));
    ui.key(Key::F2);
    ASSERT_EQ(ui.title(), "Search the Account File");
    // The search matches the description whatever its case: "fuel" finds 2200, Fuel Card, and OK
    // moves the highlight to it without picking it yet.
    ui.type("?SearchText", "fuel").press("?OK");
    EXPECT_EQ(ui.cell("?BROWSE:1", ui.selectedRow("?BROWSE:1"), 1), "2200");
    ui.press("?Select");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(outcome.response, RequestCompleted);
    EXPECT_EQ(outcome.picked, "2200");
    EXPECT_EQ(outcome.ownAccount, "9999");

    auto cancelled = TestDriver::start([] { LookUpWhileWorkingOn("9999"); });
    // Moving the highlight is no pick: closing afterwards still reports a cancel.
    cancelled.pick("?BROWSE:1", 2).press("?Close");
    EXPECT_EQ(outcome.response, RequestCancelled);
    EXPECT_EQ(outcome.ownAccount, "9999");
}

TEST_F(AccountLookupTest, AccountsAddedMeanwhileBringTheStatementReminderOnClosing) {
    auto quiet = TestDriver::start("BROWSEGLMASTERALIAS");
    quiet.press("?Close");
    EXPECT_TRUE(quiet.messages().empty());

    auto ui = TestDriver::start("BROWSEGLMASTERALIAS");
    // Written straight to the file, not through the list's own Insert, so the list has to notice
    // the new account from the file when it closes.
    addAccount({"7000", "Added elsewhere", "U", 1});
    ui.press("?Close");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Financial Statement Reminder");
    EXPECT_EQ(ui.message().text.substr(0, 42), "One or more new accounts have been added. ");
    ui.answer(1);
    EXPECT_TRUE(ui.finished());
}

TEST_F(AccountLookupTest, ChangingTheHighlightedAccountFillsTheEmptySubAccountPickListFirst) {
    // The pick list is shared and outlives a test. It is emptied here so that the lookup has to
    // fill it, and again at the end so that later tests do not find it filled.
    AccountDropQ.lock()->free();
    auto ui = TestDriver::start("BROWSEGLMASTERALIAS");
    // Enter opens the account form even though the Change button is hidden in this lookup.
    ui.pick("?BROWSE:1", 1).key(Key::Enter);
    EXPECT_NE(ui.title(), "General Ledger Accounts");  // the account form
    EXPECT_EQ(accountDropDescription(kChart[0].number), kChart[0].description);
    ui.closeWindow();
    AccountDropQ.lock()->free();
}

}  // namespace
