// The account form driven as a user would: adding, changing, viewing and deleting accounts, and
// what each save keeps with the account.
#include "tests/accounts/gl_master_test_fixture.h"

#include <algorithm>
#include <memory>

#include "data/glstmt.h"
#include "data/systems.h"
#include "ledger/account_number.h"
#include "frame/module_lifecycle.h"
#include "frame/procedure_frame.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/preview_scripted.h"
#include "suite/services/letter_case.h"
#include "suite/services/queues.h"

namespace {

using namespace qrv;
using qrvtest::AccountFormTest;

using UpdateGLMasterTest = AccountFormTest;

// The account made by addAccount appears in neither the pick list nor the log below, so the single
// rows found there come from the form's own save. A change that made the helper write them too
// would break these exact comparisons.
TEST_F(UpdateGLMasterTest, AddingAnAccountStoresItWithItsBalanceRowsPickListRowAndLogRow) {
    addAccount("1000", "Cash in Bank");
    auto ui = startAccountForm(InsertRecord);
    EXPECT_EQ(ui.title(), "Adding a GL Account  (New)");
    EXPECT_TRUE(ui.checked("?AccountType:None"));
    ui.type("?GLM:AccountNumber", "2000").type("?GLM:Description", "Accounts Payable");
    ui.choose("?GLM:AccountType", "Accounts Payable").press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);

    auto stored = accounts();
    // The count is asserted first because reading a missing key with the map's index operator
    // creates a blank entry, and the checks below would then fail with a less clear message.
    ASSERT_EQ(stored.count("2000"), 1u);
    EXPECT_EQ(stored["2000"].Description, "Accounts Payable");
    // The list offers the type in words and the record keeps a letter: Accounts Payable is stored
    // as P, as Cash is stored as C further down.
    EXPECT_EQ(stored["2000"].AccountType, "P");
    expectOneBalanceRowPerPeriod();
    // The rows are keyed by account number and period. The extra parentheses are needed because
    // the preprocessor does not treat braces as grouping, so the comma in the key would otherwise
    // split the macro's arguments.
    EXPECT_EQ((balanceRows()[{"2000", 3}]), "0.00");
    EXPECT_EQ(pickList(), (std::vector<std::string>{"2000"}));
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"GL Enter Accounts: Added new account (2000) Accounts Payable"}));
}

// Two additions overlap: the first form opens before the second and saves after it. If opening the
// form reserved a blank row, the accounts would not be empty at the start, and the second save
// could collide with that row.
TEST_F(UpdateGLMasterTest, AnAdditionLeftOpenWritesNothingAndNeverBlocksAnotherUsersAddition) {
    auto first = startAccountForm(InsertRecord);  // one user leaves "Adding a GL Account" open
    EXPECT_TRUE(accounts().empty());  // no blank account for lists and pickers to show
    {
        auto other = startAccountForm(InsertRecord);
        other.type("?GLM:AccountNumber", "2000").type("?GLM:Description", "Accounts Payable").press("?OK");
        // The message text is read only when the assertion fails, and only if a message is up, so
        // a failure tells what kept the second form open.
        ASSERT_TRUE(other.finished()) << (other.showsMessage() ? other.message().text : "");
        EXPECT_EQ(other.response(), RequestCompleted);
    }
    first.type("?GLM:AccountNumber", "1000").type("?GLM:Description", "Cash in Bank").press("?OK");
    ASSERT_TRUE(first.finished());
    auto stored = accounts();
    EXPECT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored["1000"].Description, "Cash in Bank");
    EXPECT_EQ(stored["2000"].Description, "Accounts Payable");
    expectOneBalanceRowPerPeriod();
}

// The numbers break the rule in different ways: 100 is a digit short of the four that pass
// elsewhere, 10000 is one too long, 10A0 and 10-0 have the right length but hold a character that
// is no digit, and the last reaches four characters only through its leading blank.
TEST_F(UpdateGLMasterTest, NumbersThatBreakTheSegmentRulesAreRefusedAndNothingIsWritten) {
    for (const char* bad : {"100", "10000", "10A0", "10-0", " 100"}) {
        SCOPED_TRACE(bad);
        auto ui = startAccountForm(InsertRecord);
        ui.type("?GLM:AccountNumber", bad);
        // The message comes up from typing alone, before OK is pressed, and answering it puts the
        // focus back on the number.
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().text, kAccountNumberFormatMessage);
        EXPECT_EQ(ui.message().title, kAccountNumberFormatTitle);
        ui.answer("OK");
        EXPECT_EQ(ui.focusedEquate(), "?GLM:AccountNumber");

        ui.type("?GLM:Description", "Misnumbered");
        if (ui.showsMessage()) ui.answer("OK");  // leaving the number again
        // OK has to check the number by itself. The user can reach it with the bad number still in
        // place, so the check made on the field is not enough to keep the account out of the file.
        ui.press("?OK");
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, kAccountNumberFormatTitle);
        ui.answer("OK");
        EXPECT_FALSE(ui.finished());
        EXPECT_TRUE(balanceRows().empty());  // nothing is written for a number that is refused
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
        EXPECT_TRUE(accounts().empty());
    }
    EXPECT_TRUE(logTexts().empty());
    EXPECT_TRUE(pickList().empty());
}

TEST_F(UpdateGLMasterTest, ADescriptionIsRequired) {
    auto ui = startAccountForm(InsertRecord);
    // The number is valid here, so the missing description is the one thing left for OK to stop
    // at. The focus then goes to the field to be filled, and cancelling leaves neither an account
    // nor balance rows.
    ui.type("?GLM:AccountNumber", "1000").press("?OK");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Account Description is Required");
    EXPECT_EQ(ui.message().title, "Required Field");
    ui.answer("OK");
    EXPECT_EQ(ui.focusedEquate(), "?GLM:Description");
    ui.press("?Cancel");
    EXPECT_TRUE(accounts().empty());
    EXPECT_TRUE(balanceRows().empty());
}

TEST_F(UpdateGLMasterTest, ADuplicateNumberIsRefusedAndTheExistingAccountKeepsItsRows) {
    addAccount("1000", "Cash in Bank", 0, "50.00");
    auto ui = startAccountForm(InsertRecord);
    ui.type("?GLM:AccountNumber", "1000").type("?GLM:Description", "Second cash").press("?OK");
    // The button is chosen by position and the message is optional, so the test depends neither on
    // the wording nor on whether a message appears. What counts is that the form stays open.
    if (ui.showsMessage()) ui.answer(1);  // the file's error manager says why, where it shows messages
    EXPECT_FALSE(ui.finished());
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    auto stored = accounts();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored["1000"].Description, "Cash in Bank");
    expectOneBalanceRowPerPeriod();
    // Period 2 still shows the 50.00 that addAccount was given. A save that wrote its balance rows
    // before the account was accepted could have doubled this row or set it back to zero.
    EXPECT_EQ((balanceRows()[{"1000", 2}]), "50.00");
    EXPECT_TRUE(logTexts().empty());
}

// The same account is saved three times: unchanged, with a new description, and made inactive. The
// first save adds no log row and the other two add one each, which gives the two rows expected at
// the end.
TEST_F(UpdateGLMasterTest, ChangingRenamesSingleAccountLinesAndLogsOnlyRealChanges) {
    addAccount("1000", "Cash in Bank");
    {
        // The statement line holds its own copy of the account's description, so renaming the
        // account has to rewrite the line as well or the two would differ.
        LocalRecord<GLGROUPRecord> line;
        line.rec.TYPE = "S";
        line.rec.AccountNumber = "1000";
        line.rec.Description = "Cash in Bank";
        ASSERT_EQ(line.file().tryInsert(), 0);
    }
    {
        auto ui = startAccountForm(ChangeRecord, "1000");
        EXPECT_EQ(ui.title(), "Changing a GL Account  (Cash in Bank)");
        EXPECT_FALSE(ui.enabled("?GLM:AccountNumber"));
        ui.press("?OK");  // nothing changed: no log row
        ASSERT_TRUE(ui.finished());
    }
    EXPECT_TRUE(logTexts().empty());
    {
        auto ui = startAccountForm(ChangeRecord, "1000");
        ui.type("?GLM:Description", "Operating Cash").press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    EXPECT_EQ(accounts()["1000"].Description, "Operating Cash");
    LocalRecord<GLGROUPRecord> line;
    // One line was inserted, so the first row in record order is the one to check. It is read
    // through a new record after the form has saved, not from the copy filled in above.
    line.file().setRecordOrder();
    ASSERT_EQ(line.file().tryNext(), 0);
    EXPECT_EQ(line.rec.Description, "Operating Cash");
    {
        auto ui = startAccountForm(ChangeRecord, "1000");
        ui.check("?GLM:Active", false).press("?OK");  // an ordinary account: no question
        ASSERT_TRUE(ui.finished());
    }
    EXPECT_EQ(accounts()["1000"].Active, 0);
    // Both rows read alike because the text carries the description at the time of saving and not
    // what was changed: the second save altered Active, when the account was already called
    // Operating Cash.
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"GL Enter Accounts: Changed account (1000) Operating Cash",
                                                    "GL Enter Accounts: Changed account (1000) Operating Cash"}));
    expectOneBalanceRowPerPeriod();
}

TEST_F(UpdateGLMasterTest, MarkingAControlAccountInactiveAsksFirst) {
    {
        // Naming 3900 as the retained earnings account in the setup record is what makes it a
        // control account. The row has to be stored before OK is pressed for the question to come
        // up.
        LocalRecord<SYSTEMSRecord> sys;
        sys.rec.RetainedEarningsAccount = "3900";
        ASSERT_EQ(sys.file().tryInsert(), 0);
    }
    addAccount("3900", "Retained Earnings");
    auto ui = startAccountForm(ChangeRecord, "3900");
    ui.check("?GLM:Active", false).press("?OK");
    ASSERT_TRUE(ui.showsMessage());
    // The text is compared as it is passed to the message, so the bars, and the blank before the
    // first of them, belong to the expected value.
    EXPECT_EQ(ui.message().text,
              "Account 3900 has been designated as a control |account through the setup options. Are you sure|you "
              "want to mark this account inactive?");
    EXPECT_EQ(ui.message().title, "Confirm Marking Inactive");
    EXPECT_EQ(ui.message().icon, Icon::None);
    EXPECT_EQ(ui.message().buttons, (std::vector<std::string>{"&No", "&Yes"}));
    // Answering No writes nothing and returns to the check box, which stays cleared. That is why
    // the next OK asks the same question again and can be answered with Yes.
    ui.answer("&No");
    EXPECT_EQ(ui.focusedEquate(), "?GLM:Active");
    EXPECT_EQ(accounts()["3900"].Active, 1);
    ui.press("?OK").answer("&Yes");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(accounts()["3900"].Active, 0);
}

// The question belongs to the step from active to inactive, not to the inactive state. Active is
// already 0 in the file here, so saving a new description has to finish without a message.
TEST_F(UpdateGLMasterTest, AnInactiveControlAccountIsNotAskedAboutAgain) {
    {
        LocalRecord<SYSTEMSRecord> sys;
        sys.rec.RetainedEarningsAccount = "3900";
        ASSERT_EQ(sys.file().tryInsert(), 0);
    }
    addAccount("3900", "Retained Earnings");
    {
        LocalRecord<GLMASTERRecord> a;
        a.rec.AccountNumber = "3900";
        // The fetch by account number fills the rest of the record, so the update that follows
        // changes Active and writes the other fields back as they were.
        ASSERT_EQ(a.file().tryFetch("KEYACCOUNT"), 0);
        a.rec.Active = 0;
        ASSERT_EQ(a.file().tryUpdate(), 0);
    }
    auto ui = startAccountForm(ChangeRecord, "3900");
    ui.type("?GLM:Description", "Retained Earnings (old)").press("?OK");
    ASSERT_TRUE(ui.finished());
}

TEST_F(UpdateGLMasterTest, DistributionPercentagesAreCheckedWhenTheAccountIsSaved) {
    struct Case {
        std::vector<const char*> percents;
        const char* title;  // "" passes silently
        const char* text;
        Icon icon = Icon::None;
    };
    // The sum decides the case: 50 + 49.99 gives 99.99 and leaves 0.01 on the account, 50 + 50.01
    // gives 100.01 and is refused, and 50 + 50 passes. No sub accounts and sub accounts that are
    // all zero have separate texts. Amounts are padded to six characters, hence the two blanks
    // before 99.99 and three before 0.01, while 100.01 has one.
    const Case cases[] = {
        {{},
         "No Percentages Entered",
         "It has been determined that no sub accounts have been entered for this distribution account.  If you "
         "continue and save this account, no distribution will occur, and all amounts will be posted to this "
         "account.  Do you wish to proceed anyway?",
         Icon::Question},
        {{"0", "0"},
         "No Percentages Entered",
         "It has been determined that no percentages have been entered for this distribution account's sub "
         "accounts.  If you continue and save this account, no distribution will occur, and all amounts will be "
         "posted to this account.  Do you wish to proceed anyway?"},
        {{"50", "49.99"},
         "Percentages Do Not Equal 100",
         "It has been determined that the percentages for this distribution account's sub accounts total only  "
         "99.99%.  If you continue and save this account,  99.99% of all amounts posted to this account will be "
         "distributed, the remaining   0.01% will be posted to this account.  Do you wish to proceed anyway?"},
        {{"50", "50.01"},
         "Percentages Greater Than 100",
         "It has been determined that the percentages for this distribution account's sub accounts total "
         "100.01%.  This total must not be more than 100%.  Please modify the percentages of the sub accounts.",
         Icon::Information},
        {{"50", "50"}, "", ""},
    };
    addAccount("1000", "Cash");
    addAccount("2000", "Payables");
    int n = 0;
    for (const Case& c : cases) {
        // The cases get the numbers 5000, 5100 and so on up to 5400, so each has an account of its
        // own. An eleventh case would turn the counter into two digits and give a five-digit
        // number.
        const std::string number = "5" + std::to_string(n++) + "00";
        SCOPED_TRACE(number);
        addAccount(number, "Shared costs", 1);
        const char* subs[] = {"1000", "2000"};
        // The percentages are paired with the accounts in subs by position, so a case can list at
        // most two unless subs grows with it.
        for (size_t i = 0; i < c.percents.size(); ++i) addSubAccount(number, subs[i], c.percents[i]);

        auto ui = startAccountForm(ChangeRecord, number);
        EXPECT_TRUE(ui.control("?Tab:Distribution").visible() || !ui.control("?Tab:Distribution").hidden());
        // The new description shows whether a save took place: the file keeps Shared costs until
        // the form has really written the account.
        ui.type("?GLM:Description", "Shared overhead").press("?OK");
        if (*c.title == '\0') {
            ASSERT_TRUE(ui.finished());
            EXPECT_EQ(accounts()[number].Description, "Shared overhead");
            continue;
        }
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, c.title);
        EXPECT_EQ(ui.message().text, c.text);
        EXPECT_EQ(ui.message().icon, c.icon);
        // Two buttons mean a question the user may override, one button means a refusal. A total
        // above 100 is the refusal, so that case can only be left with Cancel.
        const bool question = ui.message().buttons.size() == 2;
        ui.answer(question ? "&No" : "OK");
        EXPECT_FALSE(ui.finished());
        EXPECT_EQ(accounts()[number].Description, "Shared costs");
        if (question) {
            ui.press("?OK").answer("&Yes");  // proceeding anyway saves
            ASSERT_TRUE(ui.finished());
            EXPECT_EQ(accounts()[number].Description, "Shared overhead");
        } else {
            ui.press("?Cancel");
        }
    }
    expectOneBalanceRowPerPeriod();
}

TEST_F(UpdateGLMasterTest, TheTypeDecidesWhatCanBeEditedAndTheDistributionBoxShowsItsTab) {
    auto ui = startAccountForm(InsertRecord);
    EXPECT_FALSE(ui.enabled("?GLM:CREDITLIMIT"));
    EXPECT_FALSE(ui.enabled("?EditBankInfo"));
    EXPECT_TRUE(ui.control("?Tab:Distribution").hidden());
    // Each type opens its own controls: Credit Card the limit and its warning, Cash the bank
    // button. Choosing another type closes those of the one before, at once and without a save.
    ui.choose("?GLM:AccountType", "Credit Card");
    EXPECT_TRUE(ui.enabled("?GLM:CREDITLIMIT"));
    EXPECT_TRUE(ui.enabled("?GLM:CREDITLIMITWARNING"));
    ui.type("?GLM:CREDITLIMIT", "5000");
    ui.choose("?GLM:AccountType", "Cash");
    EXPECT_FALSE(ui.enabled("?GLM:CREDITLIMIT"));
    EXPECT_TRUE(ui.enabled("?EditBankInfo"));
    ui.check("?GLM:DISTRIBUTION", true);
    EXPECT_FALSE(ui.control("?Tab:Distribution").hidden());
    // The box is cleared again before OK. Left checked, the account would be a distribution
    // account without sub accounts, and the save would stop at the question about percentages.
    ui.type("?GLM:AccountNumber", "1010").type("?GLM:Description", "Petty Cash").check("?GLM:DISTRIBUTION", false);
    EXPECT_TRUE(ui.control("?Tab:Distribution").hidden());
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    auto stored = accounts()["1010"];
    EXPECT_EQ(stored.AccountType, "C");
    EXPECT_EQ(stored.CREDITLIMIT.toString(), "5000.00");  // kept in the record though no longer editable
}

// The number is fixed, and the bank button and the limits follow the stored type, only when an
// account is changed; viewed, they stand as designed (the number read-only, the others disabled)
// until a type is chosen, and the bank button then opens nothing.
TEST_F(UpdateGLMasterTest, ChangingFixesTheNumberAndOpensWhatTheTypeUsesViewingLeavesThemAsDesigned) {
    // The two types are chosen to separate the controls: type C uses the bank button and type V
    // the credit limits, so a form that opened both for either type would fail.
    qrvtest::seedAccount({.number = "1000", .description = "Cash", .type = "C"});
    qrvtest::seedAccount({.number = "2100", .description = "Company Card", .type = "V"});
    struct Case {
        int request;
        const char* account;
        bool numberEnabled, limitsEnabled, bankEnabled;
    };
    const Case cases[] = {{ChangeRecord, "1000", false, false, true},
                          {ChangeRecord, "2100", false, true, false},
                          {ViewRecord, "1000", true, false, false},
                          {ViewRecord, "2100", true, false, false}};
    for (const Case& c : cases) {
        auto ui = startAccountForm(c.request, c.account);
        const std::string what = std::to_string(c.request) + " " + c.account;
        EXPECT_EQ(ui.enabled("?GLM:AccountNumber"), c.numberEnabled) << what;
        // The two requests protect the number differently: a change disables the field, while a
        // viewing leaves it enabled but read-only. Checking the enabled state alone would make the
        // viewed number look editable.
        EXPECT_EQ(ui.control("?GLM:AccountNumber").isReadOnly(), c.request == ViewRecord) << what;
        for (const char* limit : {"?GLM:CREDITLIMIT", "?GLM:CREDITLIMIT:Prompt", "?GLM:CREDITLIMITWARNING",
                                  "?GLM:CREDITLIMITWARNING:Prompt"})
            EXPECT_EQ(ui.enabled(limit), c.limitsEnabled) << what << " " << limit;
        EXPECT_EQ(ui.enabled("?EditBankInfo"), c.bankEnabled) << what;
        if (c.request == ViewRecord && std::string(c.account) == "1000") {
            // Choosing a type enables the bank button even in a viewing, so the button itself has
            // to hold back. The unchanged title shows that the account form is still the one in
            // front.
            ui.choose("?GLM:AccountType", "Cash");
            EXPECT_TRUE(ui.enabled("?EditBankInfo"));
            ui.press("?EditBankInfo");
            EXPECT_EQ(ui.title(), "Viewing a GL Account");  // the bank form is not started
        }
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished()) << what;
    }
}

TEST_F(UpdateGLMasterTest, SubcontractsPayableIsOfferedOnlyWithJobCost) {
    // The flag is set before each form is started, because the offered types are checked as soon
    // as the form is open. With 1 the subcontracts type is hidden and with 0 it is shown.
    GENERIC = 1;
    {
        auto ui = startAccountForm(InsertRecord);
        EXPECT_FALSE(ui.visible("?AccountType:SubcontractsPayable"));
        ui.press("?Cancel");
    }
    GENERIC = 0;
    auto ui = startAccountForm(InsertRecord);
    EXPECT_TRUE(ui.visible("?AccountType:SubcontractsPayable"));
}

TEST_F(UpdateGLMasterTest, TabsFollowTheUsersRights) {
    {
        LocalRecord<USERFILERecord> user;
        user.rec.USERID = "ABC";
        // The rights are stored as characters, so a denied right is the character '0', which is
        // not zero when tested as a number. Code that reads them has to compare with the
        // character.
        user.rec.SeeAccountSetup = '1';
        user.rec.SeeFinancialStatement = '1';
        user.rec.SeeAccountBalances = '0';
        user.rec.SeeDistribution = '0';
        ASSERT_EQ(user.file().tryInsert(), 0);
    }
    addAccount("5000", "Shared costs", 1);
    auto ui = startAccountForm(ChangeRecord, "5000");
    EXPECT_FALSE(ui.control("?Tab:AccountSetup").hidden());
    EXPECT_FALSE(ui.control("?Tab:FinancialStatement").hidden());
    EXPECT_TRUE(ui.control("?Tab:AccountBalances").hidden());
    EXPECT_TRUE(ui.control("?Tab:Distribution").hidden());  // a distribution account, but no right to see it
}

TEST_F(UpdateGLMasterTest, TheBalancesTabListsPeriodsUpToTheCurrentOneAndTodaysBalance) {
    addAccount("1000", "Cash", 0, "125.50");
    // The current period cuts the list off: periods up to 3 exist, yet two rows are listed.
    CURRENTFISCALPERIOD = 2;
    auto ui = startAccountForm(ChangeRecord, "1000");
    ui.chooseTab("?Tab:AccountBalances");
    ASSERT_EQ(ui.rowCount("?BalanceList"), 2);
    // Rows are counted from zero here, so index 1 is period 2. Its own total is 0.00 while the
    // running balance carries the 125.50 given to addAccount, which is also today's balance.
    EXPECT_EQ(ui.row("?BalanceList", 1), (std::vector<std::string>{"2", "Period 2", "0.00", "125.50"}));
    EXPECT_EQ(ui.text("?TodaysBalance"), "125.50");
    EXPECT_TRUE(ui.enabled("?SendTo"));
}

// "#" and "Description" stand under the group heading "Fiscal Period"; the amounts under none.
TEST_F(UpdateGLMasterTest, TheBalancesListGroupsThePeriodsNumberAndDescriptionUnderFiscalPeriod) {
    addAccount("1000", "Cash", 0, "125.50");
    auto ui = startAccountForm(ChangeRecord, "1000");
    ui.chooseTab("?Tab:AccountBalances");
    std::vector<std::string> headings;
    // The group and the heading are joined with a slash so that one comparison covers both. A
    // column without a group starts with the slash, as in /Period Total.
    for (const ListColumn& c : ui.control("?BalanceList").listColumns()) headings.push_back(c.group + "/" + c.header);
    EXPECT_EQ(headings, (std::vector<std::string>{"Fiscal Period/#", "Fiscal Period/Description", "/Period Total",
                                                  "/Running Balance"}));
    ui.press("?Cancel");
    // Cancel may bring up a question first. It is answered if it does, so the test holds either
    // way.
    if (ui.showsMessage()) ui.answer("&Yes");
}

// Send To, from its button or the list's pop-up menu, heads the balances with the account as the
// form shows it.
TEST_F(UpdateGLMasterTest, TheBalancesGoOutUnderTheirAccount) {
    addAccount("1000", "Cash", 0, "125.50");
    CURRENTFISCALPERIOD = 2;
    auto ui = startAccountForm(ChangeRecord, "1000");
    ui.chooseTab("?Tab:AccountBalances");
    ui.press("?SendTo").choosePopup("&Clipboard");
    std::string sent = ui.display().clipboard();
    // The heading is whatever stands before the first line break. Without a break the whole text
    // would be compared, and the check would fail.
    EXPECT_EQ(sent.substr(0, sent.find('\n')), "Fiscal Period Balances for Account (1000) Cash");
    EXPECT_NE(sent.find("125.50"), std::string::npos) << sent;
    // The new description is typed but not saved. The second heading has to show it, which proves
    // that the heading is taken from the form and not from the stored account.
    ui.chooseTab("?Tab:AccountSetup").type("?GLM:Description", "Cash in Bank");
    ui.chooseTab("?Tab:AccountBalances");
    ui.click("?BalanceList", Key::MouseRight).choosePopup("SendTo").choosePopup("&Clipboard");
    sent = ui.display().clipboard();
    EXPECT_EQ(sent.substr(0, sent.find('\n')), "Fiscal Period Balances for Account (1000) Cash in Bank");
    ui.press("?Cancel");
    if (ui.showsMessage()) ui.answer("&Yes");
}

TEST_F(UpdateGLMasterTest, CancellingAnAdditionRemovesTheNotesWrittenForIt) {
    addAccount("1000", "Cash");
    addNote("1000", "Kept");
    auto ui = startAccountForm(InsertRecord);
    // The number is typed but the account is not saved, so the notes for 2000 have no account
    // behind them. Cancel finds them by the number in the form and leaves those of 1000 alone.
    ui.type("?GLM:AccountNumber", "2000");
    addNote("2000", "First");  // as the notes form writes them while the addition is open
    addNote("2000", "Second");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_TRUE(noteHeadings("2000").empty());
    EXPECT_EQ(noteHeadings("1000"), (std::vector<std::string>{"Kept"}));

    auto again = startAccountForm(InsertRecord);  // a number already in use keeps its account's notes
    // Here the typed number belongs to a stored account. Removing notes by number alone would
    // delete that account's notes, so Cancel has to tell the two situations apart.
    again.type("?GLM:AccountNumber", "1000").press("?Cancel");
    ASSERT_TRUE(again.finished());
    EXPECT_EQ(noteHeadings("1000"), (std::vector<std::string>{"Kept"}));
}

TEST_F(UpdateGLMasterTest, TheDescriptionTakesTheLetterCaseChosenForIt) {
    INIPATH.set(Str<255>(folder.path().string()));
    // The prefix UPR on the field's name sets capitals for the description, and the call returns
    // the case now in force. It has to come before the typing, which is then stored as CASH IN
    // BANK.
    ASSERT_EQ(GETCASE("UPRGLM:Description"), "UPR");
    auto ui = startAccountForm(InsertRecord);
    ui.type("?GLM:AccountNumber", "1000").type("?GLM:Description", "cash in bank").press("?OK");
    ASSERT_TRUE(ui.finished());
    INIPATH.set(Str<255>(""));
    EXPECT_EQ(accounts()["1000"].Description, "CASH IN BANK");
}

TEST_F(UpdateGLMasterTest, ViewingSavesNothing) {
    addAccount("1000", "Cash");
    auto ui = startAccountForm(ViewRecord, "1000");
    EXPECT_EQ(ui.title(), "Viewing a GL Account");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_TRUE(logTexts().empty());
}

TEST_F(UpdateGLMasterTest, DeletingAnAccountTakesItsBalanceRowsWithIt) {
    addAccount("1000", "Cash");
    addAccount("2000", "Payables");
    auto ui = startAccountForm(DeleteRecord, "2000");
    // A deletion opens no form window, just the confirmation, so there are no titles to read and
    // the message is the first thing to answer.
    EXPECT_TRUE(ui.windowTitles().empty());
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    EXPECT_EQ(accounts().count("2000"), 0u);
    expectOneBalanceRowPerPeriod();

    auto readd = startAccountForm(InsertRecord);  // the number can be used again, with fresh rows
    readd.type("?GLM:AccountNumber", "2000").type("?GLM:Description", "Payables").press("?OK");
    ASSERT_TRUE(readd.finished());
    // The number is used a second time, so a balance row left behind by the deletion would show up
    // here as a second row for the same period.
    expectOneBalanceRowPerPeriod();
}

TEST_F(UpdateGLMasterTest, TheHelpButtonShowsTheFormsPage) {
    auto ui = startAccountForm(InsertRecord);
    ui.press("?Help");
    // The size is asserted before the first element is read, since indexing an empty vector is
    // undefined. The part of the topic after the # selects the place within the page.
    ASSERT_EQ(ui.helpShown().size(), 1u);
    EXPECT_EQ(ui.helpShown()[0].topic, "html/GL_Enter_Accounts.htm#gl_insert_or_change_a_gl_account_screen");
    ui.press("?Cancel");
}

TEST_F(UpdateGLMasterTest, TheTrainingButtonNamesTheFormsVideoAndKeepsWhatWasTyped) {
    auto ui = startAccountForm(InsertRecord);
    ui.type("?GLM:AccountNumber", "1000").type("?GLM:Description", "Cash").press("?Training");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "The training video \"GLACEnt\" is not installed.");
    ui.answer("OK");
    // After the message is answered the form goes on with the same record, so OK can save without
    // anything being typed again.
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(accounts().at("1000").Description.str(), "Cash");
}

// The notes tab tags notes for printing: "&Tag" tags or untags the highlighted note, "tag &All" and
// "&Untag all" all of them; "Print" prints the tagged notes, or all when none is tagged.
TEST_F(UpdateGLMasterTest, NotesAreTaggedForPrinting) {
    // The test keeps its own shared pointer to the sink so that it can read what the form printed.
    // The sink is taken out again at the end, once the form has closed.
    auto sink = std::make_shared<ScriptedPreviewSink>();
    setPreviewSink(sink);
    addAccount("1000", "Cash");
    addNote("1000", "First");
    addNote("1000", "Second");
    TAGQUE2.lock()->add(TagQue2Row{2});  // left by another window: the form starts with none tagged
    auto ui = startAccountForm(ChangeRecord, "1000");
    ui.chooseTab("?Tab:Notes");
    // The icon in the first column shows the tag: 1 is untagged and 2 is tagged. The list is read
    // anew at each call, with rows counted from 1.
    auto icons = [&] {
        std::vector<int> out;
        for (int r = 1; r <= ui.rowCount("?NoteList"); ++r)
            out.push_back(ui.control("?NoteList").model()->cellStyle(r, 1).icon);
        return out;
    };
    auto printed = [&] {
        ui.press("?NotePrint");
        std::vector<std::string> texts;
        const auto shown = sink->shown();
        // The sink collects the reports one after another, so the last one belongs to the press
        // just made. Reading the first would return the untagged printout again and hide a wrong
        // selection.
        for (const Page& p : shown.back().pages)
            for (const TextRun& t : p.texts) texts.push_back(t.text);
        return texts;
    };
    auto has = [](const std::vector<std::string>& texts, const char* t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    };
    ASSERT_EQ(icons(), (std::vector<int>{1, 1}));
    const std::vector<std::string> all = printed();
    EXPECT_TRUE(has(all, "First") && has(all, "Second"));

    // Tagging the second note and not the first tells a real selection from one that falls back to
    // printing everything: the report must hold Second and leave First out.
    ui.pick("?NoteList", 2).press("?NoteTag");
    EXPECT_EQ(icons(), (std::vector<int>{1, 2}));
    const std::vector<std::string> tagged = printed();
    EXPECT_TRUE(has(tagged, "Second"));
    EXPECT_FALSE(has(tagged, "First"));
    ui.pick("?NoteList", 2).press("?NoteTag");
    EXPECT_EQ(icons(), (std::vector<int>{1, 1}));
    ui.press("?NoteTagAll");
    EXPECT_EQ(icons(), (std::vector<int>{2, 2}));
    ui.press("?NoteUntagAll");
    EXPECT_EQ(icons(), (std::vector<int>{1, 1}));
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    setPreviewSink(nullptr);
}

// Enter moves from field to field, Ctrl with a click gives the description's letter case, and the
// number and the description offer what was saved there before.
TEST_F(UpdateGLMasterTest, TheFieldsOfferTheFramesKeysMenusAndEarlierEntries) {
    INIPATH.set(Str<255>(folder.path().string()));
    test::ScratchFolder moduleFolder;
    // The scratch folder is declared before the module is loaded and so outlives it: the module is
    // unloaded at the end of the test, and the folder goes after that.
    qrvgl::ModuleLoad("", moduleFolder.path());
    auto ui = startAccountForm(InsertRecord);
    ui.type("?GLM:AccountNumber", "2000").key("?GLM:AccountNumber", Key::Enter);
    EXPECT_EQ(ui.focusedEquate(), "?GLM:Description");
    // The three leading blanks are part of the menu item's text, and the item is not found without
    // them.
    ui.click("?GLM:Description", ProcedureFrame::kLetterCaseKey).choosePopup("   ALL CAPS");
    ui.type("?GLM:Description", "accounts payable").press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(accounts().at("2000").Description.str(), "ACCOUNTS PAYABLE");

    auto again = startAccountForm(InsertRecord);
    again.key("?GLM:AccountNumber", Key::Alt + Key::Down);
    ASSERT_TRUE(again.showsPopup());
    EXPECT_EQ(again.popupItems(), std::vector<std::string>{"2000"});
    again.dismissPopup().key("?GLM:Description", Key::Alt + Key::Down);
    ASSERT_TRUE(again.showsPopup());
    // The entry offered is the description as it was saved, in capitals, and not as it was typed.
    EXPECT_EQ(again.popupItems(), std::vector<std::string>{"ACCOUNTS PAYABLE"});
    again.dismissPopup().press("?Cancel");
    qrvgl::ModuleUnload();
    INIPATH.set(Str<255>(""));
}

// The account form's frame: Enter moves from field to field, and a right click on a field offers
// Copy, Cut and Paste.
TEST_F(UpdateGLMasterTest, EnterMovesOnAndAFieldOffersTheEditMenu) {
    auto ui = startAccountForm(InsertRecord);
    ui.type("?GLM:AccountNumber", "2000").key("?GLM:AccountNumber", Key::Enter);
    EXPECT_EQ(ui.focusedEquate(), "?GLM:Description");
    // The clipboard is filled before the right click because Paste depends on it: the period
    // form's menu lists the item as ~&Paste when nothing has been copied yet.
    ui.display().setClipboard("Payables");
    ui.rightClick("?GLM:Description");
    ASSERT_TRUE(ui.showsPopup());
    ui.choosePopup("&Paste");
    EXPECT_EQ(ui.text("?GLM:Description"), "Payables");
    ui.press("?Cancel");
}

}  // namespace
