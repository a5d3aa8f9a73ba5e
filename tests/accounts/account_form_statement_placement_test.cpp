// The account form's "Financial Statement" tab: the account placed on the statement in the form is
// stored with it at OK, and an account left off the statement is asked about.
#include "tests/accounts/gl_master_test_fixture.h"

#include "accounts/account_entry_wizard.h"
#include "accounts/statement_placement_tab.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "runtime/values/text.h"
#include "statement_design/design_state.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;

// Each test starts from the same small statement in format 1, a heading and a total, drives the
// form through the test driver, and checks the rows on screen and the records in the files
// separately, since a row can be shown before it is stored.
class AccountFormPlacementTest : public qrvtest::AccountFormTest {
protected:
    void SetUp() override {
        AccountFormTest::SetUp();
        installAccountFormStatementPlacement();
        MULTIPLESTATEMENTS = 0;
        // CurrentFormat is a global that a test can leave on another format, so it is reset both
        // before and after each one.
        CurrentFormat = 0;
        // The seeded lines take sort numbers 1 and 2; tests that add lines continue from 3, which
        // puts them below these two in the list.
        heading = line(1, "H", "Balance Sheet", 1);
        total = line(1, "T", "Total Assets", 2);
    }
    void TearDown() override {
        CurrentFormat = 0;
        // The files are closed before the base class tears down what it set up. The alias is a
        // separate access to the account master, so it needs its own close.
        for (FileManager* f : {&access(GLG), &access(GLGM), &access(GLS), &access(GLD), &access(SYS)}) f->close();
        access(GLMASTERALIASDescriptor(), &GLM1).close();
        AccountFormTest::TearDown();
    }
    // Stores one statement line and returns its GROUPID, which is not set here and is read back
    // after the insert. A nonzero incomeStart marks the line at which the income statement begins;
    // printAll makes a line show under departments other than its own.
    static uint16_t line(uint16_t format, const char* type, const char* description, uint16_t sort,
                         uint8_t incomeStart = 0, const char* department = "", uint8_t printAll = 0) {
        LocalRecord<GLGROUPRecord> g;
        g.rec.StatementID = format;
        g.rec.TYPE = type;
        g.rec.Description = description;
        g.rec.SortID = sort;
        g.rec.STATEMENTSTART = incomeStart;
        g.rec.DepartmentID = department;
        g.rec.PrintAllDepartments = printAll;
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used
        // in a function that returns one.
        EXPECT_EQ(g.file().tryInsert(), 0);
        return g.rec.GROUPID;
    }
    // Ties an account to a line. Type "A" is an account member, as opposed to "I", a line that is
    // an item of another line; linesHolding looks only at the "A" rows.
    static void member(uint16_t group, const char* account) {
        LocalRecord<GLGRPMEMRecord> m;
        m.rec.GROUPID = group;
        m.rec.TYPE = "A";
        m.rec.MemberAccount = account;
        ASSERT_EQ(m.file().tryInsert(), 0);
    }
    // Stores the system record that turns the format and department lists on. Tests call it before
    // they open the form.
    static void switches(uint8_t multipleFormats, uint8_t departments) {
        LocalRecord<SYSTEMSRecord> sys;
        sys.rec.MultipleStatements = multipleFormats;
        sys.rec.UseDepartments = departments;
        ASSERT_EQ(sys.file().tryInsert(), 0);
    }
    static void format(uint16_t id, const char* description, uint8_t multiCompany = 0) {
        LocalRecord<GLSTMTRecord> f;
        f.rec.StatementID = id;
        f.rec.Description = description;
        f.rec.MultiCompany = multiCompany;
        ASSERT_EQ(f.file().tryInsert(), 0);
    }
    static void department(const char* id, const char* description) {
        LocalRecord<GLDEPRecord> d;
        d.rec.DepartmentID = id;
        d.rec.Description = description;
        ASSERT_EQ(d.file().tryInsert(), 0);
    }
    // The texts of the placement list's rows.
    static std::vector<std::string> rowTexts(const TestDriver& ui) {
        std::vector<std::string> out;
        // Rows and columns count from 1; column 1 holds the text and column 2 the kind of line.
        for (int r = 1; r <= ui.rowCount(StatementPlacementTab::kList); ++r)
            out.push_back(ui.cell(StatementPlacementTab::kList, r, 1));
        return out;
    }
    // The line items of format 1 holding the account as an account member: "type description".
    static std::vector<std::string> linesHolding(const std::string& account, uint16_t format = 1) {
        std::vector<std::string> out;
        LocalRecord<GLGRPMEMRecord> m;
        m.file().setRecordOrder();
        while (m.file().tryNext() == 0) {
            if (m.rec.TYPE != "A" || m.rec.MemberAccount != account) continue;
            LocalRecord<GLGROUPRecord> g;
            // The key field has to be filled before the fetch by KEYGROUPID. A membership whose
            // line cannot be found is passed over.
            g.rec.GROUPID = m.rec.GROUPID;
            if (g.file().tryFetch("KEYGROUPID") == 0 && g.rec.StatementID == format)
                out.push_back(g.rec.TYPE.str() + " " + g.rec.Description.str());
        }
        return out;
    }
    uint16_t heading = 0, total = 0;
};

TEST_F(AccountFormPlacementTest, AnAccountPlacedInTheFormIsStoredOnTheStatementAtOk) {
    auto ui = startAccountForm(InsertRecord);
    EXPECT_EQ(ui.rowCount(StatementPlacementTab::kList), 0);  // empty until the number is accepted
    ui.type("?GLM:AccountNumber", "1000");
    EXPECT_EQ(ui.rowCount(StatementPlacementTab::kList), 2);
    ui.type("?GLM:Description", "Cash in Bank").chooseTab("?Tab:FinancialStatement");
    // A drop on row 1 inserts after it, so the account becomes row 2 and the total moves down to
    // row 3.
    ui.dragAndDrop(StatementPlacementTab::kDragArea, 1, StatementPlacementTab::kList, 1);  // below the heading
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 2, 1), "1000 Cash in Bank");  // typed after the number
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 2, 2), "Single Account");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    // One single-account line with the description saved, counted in the total below it.
    EXPECT_EQ(linesHolding("1000"), (std::vector<std::string>{"S Cash in Bank"}));
    LocalRecord<GLGRPMEMRecord> m;
    // Counts the line items under the seeded total. The heading is no item of it, so the new
    // account line alone makes the count 1.
    int itemsOfTotal = 0;
    m.file().setRecordOrder();
    while (m.file().tryNext() == 0)
        if (m.rec.GROUPID == total && m.rec.TYPE == "I") ++itemsOfTotal;
    EXPECT_EQ(itemsOfTotal, 1);
}

// The drag area keeps the account as the list was loaded with it (the number accepted before the
// description was typed); a row dropped, and the drag area after a removal, show it as it is then.
TEST_F(AccountFormPlacementTest, TheDragAreaShowsTheAccountAsItStoodWhenTheListWasLoaded) {
    auto ui = startAccountForm(InsertRecord);
    ui.type("?GLM:AccountNumber", "1000").type("?GLM:Description", "Cash in Bank").chooseTab("?Tab:FinancialStatement");
    EXPECT_EQ(clip(ui.text(StatementPlacementTab::kDragArea)), "1000");
    ui.dragAndDrop(StatementPlacementTab::kDragArea, 1, StatementPlacementTab::kList, 1);
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 2, 1), "1000 Cash in Bank");
    ui.press(StatementPlacementTab::kRemove).answer("&Yes");
    EXPECT_EQ(clip(ui.text(StatementPlacementTab::kDragArea)), "1000 Cash in Bank");
    // The account is off the statement again after the removal, yet Cancel closes the form without
    // the question that OK would ask.
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

TEST_F(AccountFormPlacementTest, ANewAccountAndItsPlaceAreSavedAllOrNothing) {
    GLO_LOGUSERACTIVITY = 0;  // only the writes of the unit of work count
    auto ui = startAccountForm(InsertRecord);
    ui.type("?GLM:AccountNumber", "1000").type("?GLM:Description", "Cash in Bank").chooseTab("?Tab:FinancialStatement");
    ui.dragAndDrop(StatementPlacementTab::kDragArea, 1, StatementPlacementTab::kList, 1);
    // Taken after the drop and before OK, so the comparison covers just what OK writes.
    const auto before = qrvtest::companyContents();
    // Runs the first function repeatedly with a different write failing each time, and the second
    // after each failure, until a run goes through; the result is the number of writes. The same
    // open form is used throughout, so it must stay usable after every failed OK.
    const int writes = qrvtest::failEachWriteOf(
        [&] { ui.press("?OK"); },
        [&] {
            // Not every failed write need bring up a message; one that is showing has to be
            // answered before OK can be pressed again.
            if (ui.showsMessage()) ui.answer(1);
            EXPECT_FALSE(ui.finished());
            EXPECT_EQ(qrvtest::companyContents(),
                      before);  // no account without its place, nor a place without its account
        });
    // The account and its balance rows make four writes by themselves, so a higher count shows
    // that the place was saved in the same run.
    EXPECT_GT(writes, 4);  // the account, its three balance rows and its place
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(linesHolding("1000"), (std::vector<std::string>{"S Cash in Bank"}));
    expectOneBalanceRowPerPeriod();
}

TEST_F(AccountFormPlacementTest, ChangingShowsTheAccountsPlaceAndAnUnplacedAccountIsAskedAbout) {
    {
        // The block ends the first form's driver before the second form is opened on the account
        // it stored.
        auto ui = startAccountForm(InsertRecord);
        ui.type("?GLM:AccountNumber", "1000").type("?GLM:Description", "Cash in Bank").press("?OK");
        EXPECT_EQ(ui.message().title, "Exit Without Assigning to Financial Statement?");
        EXPECT_EQ(ui.message().icon, Icon::None);
        ui.answer("&No");  // back to the form, which stays open
        ASSERT_FALSE(ui.finished());
        ui.chooseTab("?Tab:FinancialStatement");
        ui.dragAndDrop(StatementPlacementTab::kDragArea, 1, StatementPlacementTab::kList, 1).press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    auto ui = startAccountForm(ChangeRecord, "1000");
    ui.chooseTab("?Tab:FinancialStatement");
    // The two seeded lines and the account placed between them.
    ASSERT_EQ(ui.rowCount(StatementPlacementTab::kList), 3);
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 2, 1), "1000 Cash in Bank");
    // An account already on the part shown cannot be dragged in a second time, so the drag area is
    // hidden.
    EXPECT_FALSE(ui.visible(StatementPlacementTab::kDragArea));
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    // OK on an unchanged, placed account asks nothing and adds no second line.
    EXPECT_EQ(linesHolding("1000").size(), 1u);
}

// The question about an unplaced account is asked with the placement list focused, its tab in front,
// whether the form is worked plain or as a wizard; answered No, the form stays with the list focused.
TEST_F(AccountFormPlacementTest, AnUnplacedAccountIsAskedAboutWithThePlacementListFocused) {
    INIPATH.set(Str<255>(folder.path().string()));  // where the wizard's switch is kept
    for (bool wizard : {false, true}) {
        SCOPED_TRACE(wizard ? "wizard" : "plain form");
        // Stored before the form opens, so that the form starts in the mode under test.
        storeAccountEntryWizardSetting(wizard);
        auto ui = startAccountForm(InsertRecord);
        ui.type("?GLM:AccountNumber", "1000").type("?GLM:Description", "Cash in Bank");
        if (wizard) ui.press("?WizardNext").press("?WizardNext").press("?WizardNext");  // on to "&Finish"
        // Focus is first put on an unrelated control, so that the tab and list found in front
        // afterwards can only be the work of the question.
        ui.focus("?Training").press("?OK");
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, "Exit Without Assigning to Financial Statement?");
        EXPECT_EQ(ui.control("?Sheet").currentTab(), ui.control("?Tab:FinancialStatement").id());
        ui.answer("&No");
        ASSERT_FALSE(ui.finished());
        EXPECT_EQ(ui.focusedEquate(), StatementPlacementTab::kList);
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
    }
    // The path is global and points into this test's own folder, so it is cleared for the tests
    // that follow.
    INIPATH.set(Str<255>());
}

TEST_F(AccountFormPlacementTest, ChoosingAFormatSavesThePlacementFirstAndShowsTheOtherFormat) {
    switches(1, 0);
    // Format 1 is marked multi-company and is passed over, although it has the lowest number and
    // holds the seeded lines.
    format(1, "Consolidated", 1);
    format(2, "Standard");
    format(3, "Bank Statement");
    line(2, "H", "Standard Balance Sheet", 3);
    line(3, "H", "Bank Balance Sheet", 4);
    addAccount("1000", "Cash in Bank");
    auto ui = startAccountForm(ChangeRecord, "1000");
    ui.chooseTab("?Tab:FinancialStatement");
    ASSERT_TRUE(ui.visible("?StatementFormat"));
    EXPECT_FALSE(ui.visible("?StatementDepartment"));
    EXPECT_EQ(CurrentFormat.load(), 2);  // the first format that is not a multi-company one
    EXPECT_EQ(rowTexts(ui), (std::vector<std::string>{"Standard Balance Sheet"}));
    // At this point the placement is only in the list; it is the change of format below that
    // writes it.
    ui.dragAndDrop(StatementPlacementTab::kDragArea, 1, StatementPlacementTab::kList, 1);
    ui.choose("?StatementFormat", "Bank Statement");
    EXPECT_EQ(CurrentFormat.load(), 3);
    EXPECT_EQ(rowTexts(ui), (std::vector<std::string>{"Bank Balance Sheet"}));
    EXPECT_EQ(linesHolding("1000", 2), (std::vector<std::string>{"S Cash in Bank"}));  // saved before the switch
    ui.choose("?StatementFormat", "Standard");
    EXPECT_EQ(rowTexts(ui), (std::vector<std::string>{"Standard Balance Sheet", "1000 Cash in Bank"}));
    // Coming back to the format selects the account's own row, 2, and not the first one.
    EXPECT_EQ(ui.selectedRow(StatementPlacementTab::kList), 2);
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());  // placed on the format shown: no question
}

TEST_F(AccountFormPlacementTest, TheStatementPartsShowTheirOwnLinesAndASwitchDropsWhatWasNotSaved) {
    // A single-account line needs its membership as well before the list shows it as the account's
    // row. With sort number 3 it comes after the total, in row 3.
    const uint16_t cash = line(1, "S", "Cash", 3);
    member(cash, "1000");
    // The mark on this line splits the statement: sort numbers 1 to 3 are the balance sheet, and 4
    // onward the income statement, including Net Income, which carries no mark of its own.
    line(1, "H", "Income Statement", 4, 1);
    line(1, "T", "Net Income", 5);
    addAccount("1000", "Cash in Bank");
    auto ui = startAccountForm(ChangeRecord, "1000");
    ui.chooseTab("?Tab:FinancialStatement");
    EXPECT_EQ(rowTexts(ui), (std::vector<std::string>{"Balance Sheet", "Total Assets", "1000 Cash in Bank"}));
    // Moves the row from 3 to 2 in the list without storing it. Unlike a change of format, a
    // change of statement part does not save, so the row is back at 3 further down.
    ui.press(StatementPlacementTab::kMoveUp);
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 2, 1), "1000 Cash in Bank");
    ui.chooseTab("?Tab:IncomeStatement");
    EXPECT_EQ(rowTexts(ui), (std::vector<std::string>{"Income Statement", "Net Income"}));
    EXPECT_TRUE(ui.visible(StatementPlacementTab::kDragArea));  // not on this part
    ui.chooseTab("?Tab:BalanceSheet");
    EXPECT_EQ(rowTexts(ui), (std::vector<std::string>{"Balance Sheet", "Total Assets", "1000 Cash in Bank"}));
    EXPECT_EQ(ui.selectedRow(StatementPlacementTab::kList), 3);
    ui.press("?Cancel");
}

TEST_F(AccountFormPlacementTest, TheDepartmentListOffersAllButTheConsolidatedOneAndPlacesIncomeByDepartment) {
    switches(0, 1);
    department("CON", "Consolidated");
    department("100", "Field");
    department("200", "Office");
    // Starts the income part but carries no department, so it is missing from the rows of both
    // departments below.
    line(1, "H", "Income Statement", 3, 1);
    line(1, "T", "Field Income", 4, 0, "100");
    line(1, "T", "Office Income", 5, 0, "200");
    // Belongs to department 200 but prints for all, which is why it also shows under 100.
    line(1, "T", "Net Income", 6, 0, "200", 1);
    addAccount("4000", "Office Revenue");
    auto ui = startAccountForm(ChangeRecord, "4000");
    ui.chooseTab("?Tab:FinancialStatement").chooseTab("?Tab:IncomeStatement");
    ASSERT_TRUE(ui.visible("?StatementDepartment"));
    EXPECT_FALSE(ui.visible("?StatementFormat"));
    // Three departments are stored; CON is left out, which leaves 100 and 200.
    EXPECT_EQ(ui.control("?StatementDepartment").itemTexts().size(), 2u);
    EXPECT_EQ(rowTexts(ui), (std::vector<std::string>{"Field Income", "Net Income"}));  // department 100 first
    // An item is the department number padded with blanks, then the description, and has to be
    // matched exactly.
    ui.choose("?StatementDepartment", "200    Office");
    EXPECT_EQ(rowTexts(ui), (std::vector<std::string>{"Office Income", "Net Income"}));
    ui.dragAndDrop(StatementPlacementTab::kDragArea, 1, StatementPlacementTab::kList, 1).press("?OK");
    ASSERT_TRUE(ui.finished());
    // Reads the lines directly, because linesHolding does not give the department. The stored line
    // must carry the department chosen in the list, 200, and not the 100 shown at first.
    LocalRecord<GLGROUPRecord> g;
    g.file().setRecordOrder();
    std::vector<std::string> single;
    while (g.file().tryNext() == 0)
        if (g.rec.TYPE == "S") single.push_back(g.rec.AccountNumber.str() + " " + g.rec.DepartmentID.str());
    EXPECT_EQ(single, (std::vector<std::string>{"4000 200"}));
}

TEST_F(AccountFormPlacementTest, ChoosingTheTabBringsTheAccountsRowIntoView) {
    // Fourteen accounts, 1100 to 1113, take sort numbers 3 to 16 below the seeded lines. Account
    // 1112 is n = 12 with sort number 15, far enough down that row 1 and its own row cannot be
    // confused.
    for (uint16_t n = 0; n < 14; ++n) {
        const std::string account = std::to_string(1100 + n);
        addAccount(account, "Account " + account);
        // The line has no description, so the text expected for its row must come from the
        // account.
        member(line(1, "S", "", static_cast<uint16_t>(3 + n)), account.c_str());
    }
    auto ui = startAccountForm(ChangeRecord, "1112");
    // Selects row 1 to move away from the account. Leaving the tab and choosing it again must then
    // select the account's row anew.
    ui.chooseTab("?Tab:FinancialStatement").pick(StatementPlacementTab::kList, 1);
    ui.chooseTab("?Tab:Notes").chooseTab("?Tab:FinancialStatement");
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, ui.selectedRow(StatementPlacementTab::kList), 1),
              "1112 Account 1112");
    ui.press("?Cancel");
}

}  // namespace
