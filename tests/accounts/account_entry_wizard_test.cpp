// The account form worked as a wizard: the switch in the set-up file, stepping over the tabs with
// "< &Back" and "&Next >>", the steps the user's rights or the account skip, "&Finish", and the
// save sending the wizard back to the step that needs attention.
#include "tests/accounts/gl_master_test_fixture.h"

#include <memory>
#include <string>

#include "accounts/account_entry_wizard.h"
#include "accounts/account_form_placement.h"
#include "runtime/files/ini_file.h"
#include "suite/records/installation_files.h"

namespace {

using namespace qrv;

// What the wizard shows: the title, the tab in front and which buttons work.
struct Step {
    std::string title;
    std::string tab;
    bool back, next, finish;
    // Lets one EXPECT_EQ compare title, tab and buttons together, so a step that is right in part
    // still fails.
    bool operator==(const Step&) const = default;
};

// Runs the account form with a set-up file in the fixture's own folder, and gives the tests
// helpers to store the switch, set the user's rights and read the step in front.
class AccountEntryWizardTest : public qrvtest::AccountFormTest {
protected:
    void SetUp() override {
        AccountFormTest::SetUp();
        INIPATH.set(Str<255>(folder.path().string()));
    }
    void TearDown() override {
        // The placement and INIPATH are global to the process; left set, they would carry over
        // into the next test.
        setAccountFormPlacement({});
        INIPATH.set(Str<255>());
        AccountFormTest::TearDown();
    }

    // Makes a new IniFile at each call, so the tests do not look at an object opened before the
    // form wrote its switch.
    IniFile setupFile() const { return IniFile(joinWindowsPath(folder.path().string(), "\\QRSetup.ini")); }
    std::optional<std::string> storedSwitch() const {
        return setupFile().find("Morvast Quorvel", "GLAccountEntryWizard");
    }
    void storeSwitch(std::string_view value) {
        ASSERT_TRUE(setupFile().write("Morvast Quorvel", "GLAccountEntryWizard", value));
    }

    // Each right is the character '1' or '0'. This inserts a row for user ABC, so an earlier row
    // of that user has to be deleted first. A failing ASSERT leaves this helper alone, not the
    // test that called it.
    static void giveRights(char setup, char statement, char balances, char distribution) {
        LocalRecord<USERFILERecord> user;
        user.rec.USERID = "ABC";
        user.rec.SeeAccountSetup = setup;
        user.rec.SeeFinancialStatement = statement;
        user.rec.SeeAccountBalances = balances;
        user.rec.SeeDistribution = distribution;
        ASSERT_EQ(user.file().tryInsert(), 0);
    }

    // Finds the front tab by comparing control numbers with the wizard's step tabs. If none
    // matches, the tab name stays empty and the comparison with an expected step fails.
    static Step shown(const TestDriver& ui) {
        const int current = ui.control("?Sheet").currentTab();
        std::string tab;
        for (std::string_view t : AccountEntryWizard::kStepTabs)
            if (ui.control(t).id() == current) tab = t;
        return {ui.text("?WizardTitle"), tab, ui.enabled("?WizardBack"), ui.enabled("?WizardNext"), ui.enabled("?OK")};
    }
};

// GoogleTest finds this function through the namespace of Step and uses it in failure messages,
// which would otherwise show the raw bytes of the struct.
void PrintTo(const Step& s, std::ostream* os) {
    *os << "{" << s.title << ", " << s.tab << ", back " << s.back << ", next " << s.next << ", finish " << s.finish
        << "}";
}

// The steps as seen by a user whose rights hide none of them: the first has no Back, and Notes at
// the end has Finish in place of Next.
const Step kSetup{"Account Setup", "?Tab:AccountSetup", false, true, false};
const Step kStatement{"Financial Statement", "?Tab:FinancialStatement", true, true, false};
const Step kBalances{"Account Balances", "?Tab:AccountBalances", true, true, false};
const Step kDistribution{"Distribution Sub-Accounts", "?Tab:Distribution", true, true, false};
const Step kNotes{"Notes", "?Tab:Notes", true, false, true};

TEST_F(AccountEntryWizardTest, WithoutTheSettingTheFormOpensPlainAndCheckingTheBoxThenCancellingRemembersIt) {
    auto ui = startAccountForm(InsertRecord);
    EXPECT_FALSE(ui.checked("?Wizard"));
    for (const char* c : {"?WizardTitle", "?WizardPanel", "?WizardBack", "?WizardNext", "?RequiredLegend"})
        EXPECT_FALSE(ui.visible(c)) << c;
    EXPECT_EQ(ui.text("?OK"), "&OK");
    // In the plain form OK works from the start, while in the wizard it has to wait for the last
    // step.
    EXPECT_TRUE(ui.enabled("?OK"));

    ui.press("?Wizard");
    EXPECT_TRUE(ui.checked("?Wizard"));
    EXPECT_EQ(shown(ui), kSetup);
    EXPECT_EQ(ui.text("?OK"), "&Finish");
    EXPECT_EQ(ui.text("?WizardBack"), "< &Back");
    EXPECT_EQ(ui.text("?WizardNext"), "&Next >>");
    EXPECT_EQ(ui.text("?RequiredLegend"), "* Required Entry");
    EXPECT_TRUE(ui.visible("?RequiredLegend"));
    EXPECT_TRUE(ui.visible("?GLM:AccountNumber:Required"));
    EXPECT_TRUE(ui.visible("?WizardPanel"));
    // The step's title stands on its panel, above the sheet.
    EXPECT_EQ(ui.control("?WizardTitle").parentId(), ui.control("?WizardPanel").id());
    const std::string screen = ui.describe();
    // Both names are looked up in the text description of the window, where the title has to come
    // before the sheet.
    EXPECT_LT(screen.find("?WizardTitle"), screen.find("sheet ?Sheet")) << screen;

    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    // The switch is a setting and not part of the account, so cancelling the account still stores
    // it.
    EXPECT_EQ(storedSwitch(), "1");
    EXPECT_TRUE(accounts().empty());
}

TEST_F(AccountEntryWizardTest, TurningTheWizardOffRestoresThePlainFormAndIsRemembered) {
    storeSwitch("1");
    auto ui = startAccountForm(InsertRecord);
    EXPECT_TRUE(ui.checked("?Wizard"));
    // Leaves the first step, so that the return to the Account Setup tab checked below is a real
    // move.
    ui.press("?WizardNext");
    EXPECT_EQ(shown(ui), kStatement);

    ui.press("?Wizard");
    EXPECT_FALSE(ui.checked("?Wizard"));
    EXPECT_EQ(ui.control("?Sheet").currentTab(), ui.control("?Tab:AccountSetup").id());
    EXPECT_EQ(ui.text("?OK"), "&OK");
    EXPECT_TRUE(ui.enabled("?OK"));
    EXPECT_EQ(ui.text("?WizardTitle"), "");
    for (const char* c : {"?WizardTitle", "?WizardPanel", "?WizardBack", "?WizardNext", "?RequiredLegend",
                          "?GLM:AccountNumber:Required"})
        EXPECT_FALSE(ui.visible(c)) << c;
    // Leaves by closing the window, where the test before used Cancel; the switch has to be stored
    // this way too.
    ui.closeWindow();
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(storedSwitch(), "0");
}

// The wizard's sheet hides its tab headers, so a user reaches the steps by Back and Next alone; off,
// the headers are back and every tab can be clicked.
TEST_F(AccountEntryWizardTest, TheWizardHidesTheTabHeadersAndNoTabCanBeClickedToTheFront) {
    auto ui = startAccountForm(InsertRecord);
    // The distribution box brings in the sub-account tab, so that all the step tabs can be clicked
    // once the wizard is off.
    ui.type("?GLM:AccountNumber", "2000").check("?GLM:DISTRIBUTION");
    EXPECT_FALSE(ui.control("?Sheet").tabHeadersHidden());
    ui.press("?Wizard");
    EXPECT_TRUE(ui.control("?Sheet").tabHeadersHidden());
    for (std::string_view tab : AccountEntryWizard::kStepTabs) {
        SCOPED_TRACE(tab);
        // The driver refuses a click on a tab whose header is hidden by throwing; the step in
        // front must not have moved either.
        EXPECT_THROW(ui.chooseTab(tab), std::logic_error);
        EXPECT_EQ(shown(ui), kSetup);
    }
    // The same refusal is expected when the tab is named by its sheet and caption.
    EXPECT_THROW(ui.chooseTab("?Sheet", "Notes"), std::logic_error);
    ui.press("?WizardNext");
    EXPECT_THROW(ui.chooseTab("?Tab:Notes"), std::logic_error);
    EXPECT_EQ(shown(ui), kStatement);

    // With the headers back, the same loop has to bring each tab to the front, which shows that
    // the refusals above came from the wizard.
    ui.press("?Wizard");
    EXPECT_FALSE(ui.control("?Sheet").tabHeadersHidden());
    for (std::string_view tab : AccountEntryWizard::kStepTabs) {
        SCOPED_TRACE(tab);
        ui.chooseTab(tab);
        EXPECT_EQ(ui.control("?Sheet").currentTab(), ui.control(tab).id());
    }
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

// The stored text is read as a number: " 1 " counts despite its blanks and -1 is on, while an
// empty text and "abc" count as zero and are off.
TEST_F(AccountEntryWizardTest, TheSwitchIsOnForAnyNumberButZero) {
    struct Case {
        const char* value;
        bool on;
    } cases[] = {{"1", true}, {"2", true}, {"-1", true}, {" 1 ", true}, {"0", false}, {"", false}, {"abc", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        storeSwitch(c.value);
        EXPECT_EQ(accountEntryWizardSetting(), c.on);
    }
    INIPATH.set(Str<255>());
    EXPECT_FALSE(accountEntryWizardSetting());  // no settings folder: off, and nothing is written
    EXPECT_TRUE(accountEntryWizardSettingsFile().empty());
    // Has no expectation of its own; the test fails here if the call throws without a settings
    // folder.
    storeAccountEntryWizardSetting(true);
}

// One form is walked three times, with the distribution box off, on and off again, so the list of
// steps has to follow the box while the form is open.
TEST_F(AccountEntryWizardTest, AddingAnAccountStepsThroughTheShownTabsAndFinishesOnTheLast) {
    storeSwitch("1");
    auto ui = startAccountForm(InsertRecord);
    EXPECT_EQ(shown(ui), kSetup);
    ui.type("?GLM:AccountNumber", "2000").type("?GLM:Description", "Accounts Payable");

    // Not a distribution account: its tab is skipped both ways.
    ui.press("?WizardNext");
    EXPECT_EQ(shown(ui), kStatement);
    ui.press("?WizardNext");
    EXPECT_EQ(shown(ui), kBalances);
    ui.press("?WizardNext");
    EXPECT_EQ(shown(ui), kNotes);
    ui.press("?WizardBack");
    EXPECT_EQ(shown(ui), kBalances);
    ui.press("?WizardBack").press("?WizardBack");
    EXPECT_EQ(shown(ui), kSetup);

    // A distribution account shows its sub-accounts as a step of its own.
    ui.check("?GLM:DISTRIBUTION");
    // Starts from kSetup, where the three Back presses above ended, so the first Next leads to
    // kStatement.
    for (const Step& expected : {kStatement, kBalances, kDistribution, kNotes}) {
        ui.press("?WizardNext");
        EXPECT_EQ(shown(ui), expected);
    }
    for (const Step& expected : {kDistribution, kBalances, kStatement, kSetup}) {
        ui.press("?WizardBack");
        EXPECT_EQ(shown(ui), expected);
    }
    ui.check("?GLM:DISTRIBUTION", false);  // the sub-account step goes again
    for (const Step& expected : {kStatement, kBalances, kNotes}) {
        ui.press("?WizardNext");
        EXPECT_EQ(shown(ui), expected);
    }

    // The last walk ended on Notes, the step where Finish works.
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    ASSERT_EQ(accounts().count("2000"), 1u);
    EXPECT_EQ(accounts()["2000"].Description, "Accounts Payable");
    EXPECT_EQ(storedSwitch(), "1");
}

TEST_F(AccountEntryWizardTest, StepsHiddenByTheUsersRightsAreSkippedBothWays) {
    struct Case {
        const char* name;
        char setup, statement, balances, distribution;
        uint8_t distributionAccount;
        std::vector<Step> steps;  // the first step, then Next by Next
    };
    // With the set-up step hidden, the statement step opens the wizard and so has no Back.
    const Step statementFirst{"Financial Statement", "?Tab:FinancialStatement", false, true, false};
    // The sub-account step needs both the right and a distribution account: the second case has
    // the right but not the account, the third the account but not the right.
    const Case cases[] = {
        {"no balances, distribution account", '1', '1', '0', '1', 1, {kSetup, kStatement, kDistribution, kNotes}},
        {"no balances, other account", '1', '1', '0', '1', 0, {kSetup, kStatement, kNotes}},
        {"only setup and notes", '1', '0', '0', '0', 1, {kSetup, kNotes}},
        {"no setup", '0', '1', '1', '1', 0, {statementFirst, kBalances, kNotes}},
    };
    // Back to a first step other than step 1 leaves Back enabled: pressing it then finds no step
    // before and only disables it.
    const Step statementBackAgain{"Financial Statement", "?Tab:FinancialStatement", true, true, false};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The row left by the case before has to go, since giveRights inserts one for the same
            // user.
            LocalRecord<USERFILERecord> old;
            old.rec.USERID = "ABC";
            if (old.file().tryFetch("KEYUSERID") == 0) { ASSERT_EQ(old.file().tryDeleteRecord(), 0); }
        }
        giveRights(c.setup, c.statement, c.balances, c.distribution);
        // Gives the cases the accounts 5000 to 5003, so that none meets a number added before.
        const std::string number = std::to_string(5000 + n++);
        addAccount(number, "Shared costs", c.distributionAccount);
        storeSwitch("1");
        auto ui = startAccountForm(ChangeRecord, number);
        EXPECT_EQ(shown(ui), c.steps.front());
        for (auto it = c.steps.begin() + 1; it != c.steps.end(); ++it) {
            ui.press("?WizardNext");
            EXPECT_EQ(shown(ui), *it);
        }
        // Starts one before the last step, because the form already stands on the last. In the
        // case without set-up the way back is kBalances and then statementBackAgain.
        for (auto it = c.steps.rbegin() + 1; it != c.steps.rend(); ++it) {
            ui.press("?WizardBack");
            EXPECT_EQ(shown(ui), *it == statementFirst ? statementBackAgain : *it);
        }
        if (c.setup == '0') {
            // Nothing lies before this step, so the press changes no tab and just turns Back off,
            // which gives statementFirst again.
            ui.press("?WizardBack");
            EXPECT_EQ(shown(ui), statementFirst);
        }
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
    }
}

// An account without distribution has four steps, so 0 to 3 presses of Next reach each of them
// once. The account must not be stored from any of them, though its number and description are
// filled in.
TEST_F(AccountEntryWizardTest, CancelWorksOnEveryStep) {
    storeSwitch("1");
    for (int steps = 0; steps < 4; ++steps) {
        SCOPED_TRACE(steps);
        auto ui = startAccountForm(InsertRecord);
        ui.type("?GLM:AccountNumber", "3000").type("?GLM:Description", "Retained");
        for (int i = 0; i < steps; ++i) ui.press("?WizardNext");
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
        EXPECT_TRUE(accounts().empty());
    }
}

TEST_F(AccountEntryWizardTest, ABlankDescriptionSendsTheWizardBackToTheAccountStep) {
    storeSwitch("1");
    auto ui = startAccountForm(InsertRecord);
    ui.type("?GLM:AccountNumber", "1000");
    // Next does not ask for the description; the blank is found when the account is saved from the
    // last step.
    ui.press("?WizardNext").press("?WizardNext").press("?WizardNext");
    ASSERT_EQ(shown(ui), kNotes);
    ui.press("?OK");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Account Description is Required");
    ui.answer("OK");
    EXPECT_EQ(shown(ui), kSetup);
    // Showing the right tab is not enough: the cursor has to stand in the field that must be
    // filled in.
    EXPECT_EQ(ui.focusedEquate(), "?GLM:Description");
    ui.press("?Cancel");
    EXPECT_TRUE(accounts().empty());
}

// A placement that never finds the account on the statement.
struct UnplacedAccounts : AccountFormPlacement {
    void build(Window&, const Control&) override {}
    void open(WindowManager&, bool) override {}
    void accountNumberAccepted(std::string_view) override {}
    // True here and false below, so that the account's missing place is the one objection this
    // placement raises.
    bool savePending() override { return true; }
    bool accountIsPlaced(std::string_view) override { return false; }
};

TEST_F(AccountEntryWizardTest, AnUnplacedAccountSendsTheWizardOnToTheStatementStep) {
    // Set before the form starts, so that the form gets this placement; TearDown takes it away
    // again.
    setAccountFormPlacement([] { return std::make_unique<UnplacedAccounts>(); });
    storeSwitch("1");
    auto ui = startAccountForm(InsertRecord);
    ui.type("?GLM:AccountNumber", "1000").type("?GLM:Description", "Cash");
    ui.press("?WizardNext").press("?WizardNext").press("?WizardNext");
    ASSERT_EQ(shown(ui), kNotes);
    ui.press("?OK");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Exit Without Assigning to Financial Statement?");
    // Answering No to leaving without a place keeps the form open and moves it from Notes back two
    // steps, to the statement.
    ui.answer("&No");
    EXPECT_EQ(shown(ui), kStatement);
    EXPECT_FALSE(ui.finished());
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_TRUE(accounts().empty());
}

// A placement that counts how often the statement tab was shown.
struct CountingPlacement : UnplacedAccounts {
    explicit CountingPlacement(int& shown) : shown_(shown) {}
    void statementShown() override { ++shown_; }
    // A reference to a count outside, because the placement is handed over as a unique_ptr and the
    // test keeps no hold on it.
    int& shown_;
};

TEST_F(AccountEntryWizardTest, ReachingTheStatementStepShowsTheAccountsPlace) {
    // Static, so that the lambda can use it without a capture; the line below sets it to zero
    // again in case the test is repeated in one process.
    static int statementShown = 0;
    statementShown = 0;
    setAccountFormPlacement([] { return std::make_unique<CountingPlacement>(statementShown); });
    storeSwitch("1");
    auto ui = startAccountForm(InsertRecord);
    ui.type("?GLM:AccountNumber", "1000");
    ui.press("?WizardNext");
    ASSERT_EQ(shown(ui), kStatement);
    // Opening on the set-up step has not counted. Next onto the statement makes 1, and coming back
    // to it from the balances makes 2, so both directions have to report it.
    EXPECT_EQ(statementShown, 1);
    ui.press("?WizardNext").press("?WizardBack");
    EXPECT_EQ(statementShown, 2);
    ui.press("?Cancel");
}

}  // namespace
