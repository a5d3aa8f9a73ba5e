// A whole reconciliation through the headless display on a small company: the statement file
// imported, matched, its missing bank charge made into an adjusting entry and posted, the work
// resumed and finished; and what Cancel and Save Work leave behind.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "bankrec/bankrec_procedures.h"
#include "data/glmaster.h"
#include "frame/module_lifecycle.h"
#include "ledger/posting_engine.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/preview_scripted.h"
#include "runtime/values/text.h"
#include "suite/records/installation_files.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "support/balance_rule.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"
#include "support/write_faults.h"
#include "tests/bankrec/bank_company.h"

namespace {

using namespace qrv;
using namespace qrvtest;

Date jan(int day) { return makeDate(1, day, 2024); }

class ReconciliationWizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        CURRENTFISCALPERIOD = 1;
        check1001 = company.post({.side = 'C', .amount = "200.00", .date = jan(5), .checkNo = "1001"});
        deposit = company.post({.side = 'D', .amount = "500.00", .date = jan(10)});
        check1002 = company.post({.side = 'C', .amount = "75.00", .date = jan(20), .checkNo = "1002"});
        statement = company.writeFile(
            "jan.ofx", sgmlStatement(sgmlTransaction("20240105", "-200.00", "F1", "001001", "Check") +
                                         sgmlTransaction("20240110", "500.00", "F2", "", "Deposit") +
                                         sgmlTransaction("20240131", "-15.00", "F3", "", "Service charge"),
                                     "1285.00"));
        company.reconcileFrom(statement);
    }

    // Reconciled by marking alone: the wizard skips the statement file step.
    void reconcileByHand() {
        LocalRecord<GLMASTERRecord> m;
        m.rec.AccountNumber = "1000";
        ASSERT_EQ(m.file().tryFetch("KEYACCOUNT"), 0);
        m.rec.AUTORECONCILE = 0;
        ASSERT_EQ(m.file().tryUpdate(), 0);
    }

    // The accounts list with the wizard opened on account 1000, reconciled by marking alone, at its
    // marking list.
    TestDriver atTheMarkingList() {
        reconcileByHand();
        TestDriver ui = TestDriver::start("BROWSEGLREC");
        ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next");
        return ui;
    }

    // The wizard cancelled without saving the work, and the accounts list closed.
    static void leave(TestDriver& ui) {
        ui.press("?Cancel").answer("&No").press("?Close");
        EXPECT_TRUE(ui.finished());
    }

    std::vector<GLRECRecord> reconciliations() {
        std::vector<GLRECRecord> all;
        LocalRecord<GLRECRecord> r;
        r.file().set("KEYRECORDID");
        while (r.file().tryNext() == 0) all.push_back(r.rec);
        return all;
    }

    BankCompany company;
    uint32_t check1001 = 0, deposit = 0, check1002 = 0;
    std::filesystem::path statement;
};

TEST_F(ReconciliationWizardTest, ImportMatchMakeTheMissingEntryPostAndFinish) {
    {
        TestDriver ui = TestDriver::start("BROWSEGLREC");
        ASSERT_EQ(ui.rowCount("?Browse:1"), 2);
        ui.pick("?Browse:1", 1).press("?Reconcile");
        EXPECT_EQ(ui.title(), "Bank Statement Reconciliation");
        ui.press("?Next");  // imports the statement file
        EXPECT_TRUE(ui.visible("?StatementLines"));
        EXPECT_EQ(ui.text("?ACCOUNTID"), "000123456789");
        EXPECT_EQ(ui.text("?BEGBAL"), "1,000.00");
        EXPECT_EQ(ui.rowCount("?StatementLines"), 3);
        ui.press("?Next");  // matches; the bank charge is missing
        ASSERT_EQ(ui.title(), "Missing Transactions");
        ASSERT_EQ(ui.rowCount("?List"), 1);
        EXPECT_EQ(ui.cell("?List", 1, 5), "Service charge");
        ui.press("?CreateBatch");
        EXPECT_EQ(ui.message().text, "No bank transactions have been tagged.");
        ui.answer(1);
        ui.pick("?List", 1).press("?Tag").press("?CreateBatch");
        EXPECT_EQ(ui.message().title, "Process Transactions Now?");
        ui.answer("&Later");
        EXPECT_EQ(ui.title(), "Bank Statement Reconciliation");  // the accounts list again
        ui.press("?Close");
        EXPECT_TRUE(ui.finished());
    }
    ASSERT_EQ(reconciliations().size(), 1u);
    EXPECT_EQ(reconciliations()[0].CompletionDate, 0);
    EXPECT_EQ(company.posted(check1001).ClearedStatus.str(), "M");

    const PostingOutcome posted = postBatches({.batches = {1}, .userId = "ACC"});
    ASSERT_TRUE(posted.posted) << posted.failure.title() << ": " << posted.failure.text();
    EXPECT_EQ(posted.lines, 2);

    {
        TestDriver ui = TestDriver::start("BROWSEGLREC");
        ui.pick("?Browse:1", 1).press("?Reconcile");
        ui.press("?Next").press("?Next");  // import again (nothing new) and match the posted charge
        EXPECT_TRUE(ui.visible("?MarkingList"));
        EXPECT_EQ(ui.rowCount("?MarkingList"), 4);
        EXPECT_EQ(ui.text("?MarkedChecks"), "-215.00");
        EXPECT_EQ(ui.text("?MarkedDeposits"), "500.00");
        ui.press("?Next");  // the statement's figures, from the file
        EXPECT_EQ(ui.text("?StatementChange"), "285.00");
        EXPECT_EQ(ui.text("?StatementTotal"), "285.00");
        ui.press("?Next");
        EXPECT_EQ(ui.text("?TotalDiff"), "0.00");
        ui.press("?Next");
        EXPECT_EQ(ui.rowCount("?OutstandingList"), 1);
        ui.press("?Next");
        EXPECT_EQ(ui.text("?OpenChecks"), "-75.00");
        EXPECT_EQ(ui.text("?ShouldBe"), "1,210.00");
        EXPECT_EQ(ui.text("?ActualIs"), "1,210.00");
        GLO_LOGUSERACTIVITY = 2;
        ui.press("?Finish");
        GLO_LOGUSERACTIVITY = 0;
        EXPECT_EQ(ui.title(), "Bank Statement Reconciliation");
        EXPECT_EQ(ui.cell("?Browse:1", 1, 3), "3/15/24");
        ui.press("?Close");
    }
    {
        LocalRecord<USERLOGRecord> logged;  // the finish logged, its period's end as mm/dd/yy
        logged.file().setRecordOrder();
        ASSERT_EQ(logged.file().tryNext(), 0);
        EXPECT_EQ(clip(logged.rec.Area.str()), "GL Bank Statement Reconciliation");
        EXPECT_EQ(clip(logged.rec.Text.str()),
                  "Completed bank statement reconciliation for account 1000, period ending 01/31/24");
    }
    const std::vector<GLRECRecord> all = reconciliations();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].CompletionDate, makeDate(3, 15, 2024));
    EXPECT_EQ(all[0].COMPUTERBEGINNINGBALANCE, Decimal::fromString("1000.00"));
    EXPECT_EQ(company.posted(check1001).ClearedStatus.str(), "C");
    EXPECT_EQ(company.posted(deposit).ClearedStatus.str(), "C");
    EXPECT_EQ(company.posted(check1002).ClearedStatus.str(), "N");
    for (const GLRECDETRecord& l : company.statementLines()) EXPECT_EQ(l.Marked, 1) << l.FitID.str();
    EXPECT_TRUE(balanceRuleBreaches().empty());

    // The finished reconciliation reopens with the same figures, and its analysis balances.
    auto preview = std::make_shared<ScriptedPreviewSink>();
    setPreviewSink(preview);
    {
        TestDriver ui = TestDriver::start("BROWSEGLREC");
        ui.pick("?Browse:1", 1).press("?ShowPrior");
        EXPECT_EQ(ui.title(), "Prior Reconciliations");
        ASSERT_EQ(ui.rowCount("?Browse:1"), 1);
        ui.pick("?Browse:1", 1).press("?ViewDetails");
        EXPECT_EQ(ui.title(), "Viewing a Prior Reconciliation");
        EXPECT_EQ(ui.rowCount("?ClearedList"), 3);
        ui.chooseTab("?Tab4");
        EXPECT_EQ(ui.rowCount("?OutstandingList"), 1);
        EXPECT_EQ(ui.cell("?OutstandingList", 1, 1), "1002");
        auto header = [&](int column) {
            return ui.control("?OutstandingList").listColumns().at(size_t(column - 1)).header;
        };
        ui.clickHeader("?OutstandingList", 2);
        EXPECT_EQ(header(2), "Date[+]");
        ui.clickHeader("?OutstandingList", 2);
        EXPECT_EQ(header(2), "Date[-]");
        ui.clickHeader("?OutstandingList", 4);
        EXPECT_EQ(header(2), "Date");
        EXPECT_EQ(header(4), "Amount[+]");
        EXPECT_EQ(ui.selectedRow("?OutstandingList"), 1);
        ui.chooseTab("?Tab5");
        EXPECT_EQ(ui.text("?OpenChecks"), "-75.00");
        EXPECT_EQ(ui.text("?ShouldBe"), "1,210.00");
        EXPECT_EQ(ui.text("?ActualIs"), "1,210.00");
        ui.press("?PrintAnalysis").answer("&Yes");
        ui.press("?Close").press("?Close").press("?Close");
        EXPECT_TRUE(ui.finished());
    }
    setPreviewSink(nullptr);
    ASSERT_EQ(preview->shown().size(), 1u);
    const std::string analysis = preview->shown()[0].pages.at(0).plainText();
    auto lineWith = [&](const std::string& label) {
        const size_t at = analysis.find(label);
        return at == std::string::npos ? std::string() : analysis.substr(at, analysis.find('\n', at) - at);
    };
    EXPECT_NE(lineWith("Computer Balance Should Be:").find("1,210.00"), std::string::npos) << analysis;
    EXPECT_NE(lineWith("Computer Balance Is:").find("1,210.00"), std::string::npos) << analysis;
    EXPECT_NE(analysis.find("Cleared Transactions"), std::string::npos) << analysis;
    EXPECT_NE(analysis.find("Outstanding Transactions"), std::string::npos) << analysis;
}

TEST_F(ReconciliationWizardTest, CancelLeavesNothingAndSaveWorkKeepsTheMarks) {
    reconcileByHand();
    const std::vector<std::string> before = companyContents();
    for (const char* answer : {"&No", "&Yes"}) {
        SCOPED_TRACE(answer);
        TestDriver ui = TestDriver::start("BROWSEGLREC");
        ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next");
        EXPECT_TRUE(ui.visible("?MarkingList"));  // without the statement step
        EXPECT_FALSE(ui.visible("?Missing"));
        ui.pick("?MarkingList", 1).press("?MarkUnmark");
        ui.press("?Cancel");
        EXPECT_EQ(ui.message().title, "Save Work?");
        ui.answer(answer);
        ui.press("?Close");
        if (std::string(answer) == "&No") { EXPECT_EQ(companyContents(), before); }
    }
    ASSERT_EQ(reconciliations().size(), 1u);
    EXPECT_EQ(reconciliations()[0].CompletionDate, 0);
    EXPECT_EQ(company.posted(deposit).ClearedStatus.str(), "M");

    // Out of balance on the analysis step until the statement takes the computer's figures.
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next").press("?Next").press("?Next").press("?Next");
    EXPECT_EQ(ui.message().title, "Out of Balance!");
    ui.answer(1);
    EXPECT_TRUE(ui.visible("?CopyFigures"));
    ui.press("?CopyFigures");
    EXPECT_EQ(ui.text("?GLR:STATEMENTBEGINNINGBALANCE"), "1,000.00");
    EXPECT_EQ(ui.text("?GLR:STATEMENTENDINGBALANCE"), "1,500.00");
    ui.press("?Next").press("?Next");
    EXPECT_TRUE(ui.visible("?OutstandingList"));
    ui.press("?Cancel").answer("&No").press("?Close");
}

// Opened for viewing, the prior reconciliations keep "&View Details" usable, and it opens nothing.
TEST_F(ReconciliationWizardTest, ViewDetailsOfAListOpenedForViewingOpensNothing) {
    GLRECRecord done = company.newReconciliation();
    done.CompletionDate = jan(31);
    done.STATEMENTENDDATE = jan(31);
    LocalRecord<GLRECRecord> stored;
    stored.rec = done;
    ASSERT_EQ(stored.file().tryInsert(), 0);
    TestDriver ui = TestDriver::start(
        [] {
            GLM.AccountNumber = "1000";
            BrowsePrior();
        },
        ViewRecord);
    ASSERT_EQ(ui.title(), "Prior Reconciliations") << ui.describe();
    ASSERT_EQ(ui.rowCount("?Browse:1"), 1);
    EXPECT_TRUE(ui.enabled("?ViewDetails"));
    ui.pick("?Browse:1", 1).press("?ViewDetails");
    EXPECT_EQ(ui.title(), "Prior Reconciliations") << ui.describe();
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

}  // namespace

// Moving on to the outstanding lines writes the marks into the ledger for as long as it takes to sum
// them: while another station holds the company's ledger the wizard says "GLTrans is temporarily in
// use." and tries again on Enter; the marks written are rolled back once summed.
TEST_F(ReconciliationWizardTest, TheOutstandingTotalsWaitForTheLedgerAndKeepNoWrite) {
    TestDriver ui = atTheMarkingList();
    ASSERT_EQ(clip(leftJustify(ui.cell("?MarkingList", 1, 4))), "500.00");  // the deposit, then checks 1001 and 1002
    ui.pick("?MarkingList", 1).press("?MarkUnmark").press("?MarkUnmark");
    ui.press("?Next").press("?Next").press("?Next");  // the statement's figures, the analysis, on
    ASSERT_EQ(ui.message().title, "Out of Balance!");
    ui.answer(1).press("?CopyFigures").press("?Next");
    ASSERT_TRUE(ui.visible("?CopyFigures"));
    LedgerHeldElsewhere other;
    ui.press("?Next");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "GLTrans is temporarily in use.|Press <Enter> to try again.");
    other.release();
    ui.answer(1);
    ASSERT_TRUE(ui.visible("?OutstandingList")) << ui.describe();
    ASSERT_EQ(ui.rowCount("?OutstandingList"), 1);
    EXPECT_EQ(ui.cell("?OutstandingList", 1, 1), "1002");
    ui.press("?Next");
    EXPECT_EQ(ui.text("?OpenChecks"), "-75.00");
    EXPECT_EQ(ui.text("?ShouldBe"), "1,225.00");
    EXPECT_EQ(ui.text("?ActualIs"), "1,225.00");
    for (uint32_t line : {deposit, check1001, check1002}) EXPECT_EQ(company.posted(line).ClearedStatus.str(), "N");
    leave(ui);
}

// Changing the cut-off after marking (by hand): going back to step 1 and on again keeps the marks of
// the lines still inside it, drops the lines now outside it, and a line that drops out and comes
// back keeps the mark it had. The cut-off date and the statement's ending date open their calendar
// on F2, the cut-off period its list.
TEST_F(ReconciliationWizardTest, ALineThatLeavesTheCutoffAndComesBackKeepsItsMark) {
    TestDriver ui = atTheMarkingList();
    ASSERT_EQ(ui.rowCount("?MarkingList"), 3);
    ui.pick("?MarkingList", 2).press("?MarkUnmark").pick("?MarkingList", 3).press("?MarkUnmark");  // 1001, 1002
    EXPECT_EQ(ui.text("?MarkedChecks"), "-275.00");
    ui.press("?Back");
    ui.key("?GLR:CutoffDate", Key::F2);
    ASSERT_EQ(ui.dialog().kind, HeadlessDisplay::Dialog::Kind::Calendar);
    EXPECT_EQ(ui.dialog().calendar.title, "Select a Date");
    ui.answerDate(jan(15));
    EXPECT_EQ(ui.text("?GLR:CutoffDate"), "1/15/24");
    ui.key("?GLR:CutoffFP", Key::F2);
    EXPECT_EQ(ui.title(), "Fiscal Periods") << ui.describe();
    ui.closeWindow();
    ui.press("?Next");
    ASSERT_EQ(ui.rowCount("?MarkingList"), 2);  // check 1002 of 1/20 lies after the cut-off
    EXPECT_EQ(ui.text("?MarkedChecks"), "-200.00");
    ui.press("?Back").type("?GLR:CutoffDate", "").press("?Next");
    ASSERT_EQ(ui.rowCount("?MarkingList"), 3);
    EXPECT_EQ(ui.text("?MarkedChecks"), "-275.00");  // 1002 came back marked
    leave(ui);
}

// The missing list's window may be resized, and its offset account offers the accounts typed there
// before (its remembered entries) once the window was completed.
TEST_F(ReconciliationWizardTest, TheMissingListRemembersItsOffsetAccountsAndCanBeResized) {
    test::ScratchFolder moduleFolder;
    qrvgl::ModuleLoad("", moduleFolder.path());
    {
        TestDriver ui = TestDriver::start("BROWSEGLREC");
        ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next").press("?Next");
        ASSERT_EQ(ui.title(), "Missing Transactions");
        EXPECT_TRUE(ui.window().resizable());
        ui.type("?GLM:BankChargeAccount", "6100");
        ui.pick("?List", 1).press("?Tag").press("?RemoveTagged");  // completes the window
        ASSERT_EQ(ui.title(), "Bank Statement Reconciliation");
        ui.press("?Cancel").answer("&No");
        ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next").press("?Next");
        ASSERT_EQ(ui.title(), "Missing Transactions");
        ui.key("?GLM:BankChargeAccount", Key::Alt + Key::Down);
        ASSERT_TRUE(ui.showsPopup());
        EXPECT_EQ(ui.popupItems(), std::vector<std::string>{"6100"});
        ui.dismissPopup().press("?Close");
        leave(ui);
    }
    qrvgl::ModuleUnload();
}

// "&Print" in the missing list prints every entry in the list's order, tagged or not, each page
// headed by the instructions and the column headings; the text export gives the instructions once.
TEST_F(ReconciliationWizardTest, TheMissingTransactionListingHeadsEveryPageWithItsInstructions) {
    std::string charges;
    for (int i = 1; i <= 90; ++i)
        charges += sgmlTransaction("20240125", "-" + std::to_string(i) + ".00", "C" + std::to_string(i), "",
                                   "Charge " + std::to_string(i));
    company.reconcileFrom(
        company.writeFile("many.ofx", sgmlStatement(sgmlTransaction("20240105", "-200.00", "F1", "1001") +
                                                        sgmlTransaction("20240110", "500.00", "F2") + charges,
                                                    std::to_string(1300 - 90 * 91 / 2) + ".00")));
    auto preview = std::make_shared<ScriptedPreviewSink>();
    setPreviewSink(preview);
    GLO_PRINTPREVIEW = 1;
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next").press("?Next");
    ASSERT_EQ(ui.title(), "Missing Transactions");
    ASSERT_EQ(ui.rowCount("?List"), 90);
    ui.pick("?List", 1).press("?Tag").press("?Print");
    ui.press("?Close");
    leave(ui);
    setPreviewSink(nullptr);
    const std::vector<ScriptedPreviewSink::Shown> shown = preview->shown();
    ASSERT_EQ(shown.size(), 1u);
    const std::vector<Page>& pages = shown[0].pages;
    ASSERT_GE(pages.size(), 2u);
    for (const Page& page : pages) {
        const std::string text = page.plainText();
        for (const char* line : {"Missing Transaction Listing", "--- OR ---",
                                 "item, then manually remove the item from the Missing Transaction list."})
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        EXPECT_LT(text.find("--- OR ---"), text.find("Description"));  // above the column headings
    }
    const std::string first = pages[0].plainText();
    EXPECT_NE(first.find("Charge 90"), std::string::npos) << first;  // the newest first, tagged
    EXPECT_LT(first.find("M"), first.find("Charge 90"));
}

TEST_F(ReconciliationWizardTest, MarkingListSortsByItsHeadingsAndShiftRestoresItsOwnOrder) {
    TestDriver ui = atTheMarkingList();
    auto header = [&](int column) { return ui.control("?MarkingList").listColumns().at(size_t(column - 1)).header; };
    auto checks = [&] {
        std::vector<std::string> column;
        for (int r = 1; r <= ui.rowCount("?MarkingList"); ++r) column.push_back(ui.cell("?MarkingList", r, 2));
        return column;
    };
    using Column = std::vector<std::string>;
    ASSERT_EQ(checks(), (Column{"", "1001", "1002"}));  // lines without a check number first
    ui.pick("?MarkingList", 2);
    ui.clickHeader("?MarkingList", 2);
    EXPECT_EQ(header(2), "Check #[+]");
    EXPECT_EQ(checks(), (Column{"", "1001", "1002"}));
    ui.clickHeader("?MarkingList", 2);
    EXPECT_EQ(header(2), "Check #[-]");
    EXPECT_EQ(checks(), (Column{"1002", "1001", ""}));
    EXPECT_EQ(ui.selectedRow("?MarkingList"), 2);  // check 1001 stays selected
    ui.clickHeader("?MarkingList", 4);  // the unmarked amounts, checks negative
    EXPECT_EQ(header(2), "Check #");
    EXPECT_EQ(header(4), "Unmarked[+]");
    EXPECT_EQ(checks(), (Column{"1001", "1002", ""}));
    EXPECT_EQ(ui.selectedRow("?MarkingList"), 1);
    ui.press("?MarkUnmark");  // 1001 marked: its unmarked amount is 0 and sorts after -75
    ui.clickHeader("?MarkingList", 4).clickHeader("?MarkingList", 4);
    EXPECT_EQ(header(4), "Unmarked[+]");
    EXPECT_EQ(checks(), (Column{"1002", "1001", ""}));
    ui.clickHeader("?MarkingList", 1);  // the mark column has no order
    EXPECT_EQ(header(4), "Unmarked[+]");

    ui.clickHeader("?MarkingList", 6, Key::Shift + Key::MouseLeft);  // the list's own order again
    EXPECT_EQ(header(4), "Unmarked");
    EXPECT_EQ(checks(), (Column{"", "1001", "1002"}));
    EXPECT_EQ(ui.text("?MarkedChecks"), "-200.00");
    leave(ui);
}

// An account without a balance row for the last period: the wizard says so as it says a file error,
// in a box without a caption or an icon, and opens.
TEST_F(ReconciliationWizardTest, AMissingBalanceRowIsToldInABoxWithoutCaption) {
    LocalRecord<GLBALRecord> b;
    b.rec.AccountNumber = "1000";
    b.rec.FiscalPeriod = 3;
    ASSERT_EQ(b.file().tryFetch("KEYACCOUNTFP"), 0);
    ASSERT_EQ(b.file().tryDeleteRecord(), 0);
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?Reconcile");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Error35, Can't find GLBAL where GLR:AccountNumber=1000 GLBAL:FiscalPeriod=3");
    EXPECT_EQ(ui.message().title, "");
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer(1);
    EXPECT_EQ(ui.title(), "Bank Statement Reconciliation");
    leave(ui);
}

// A missing entry's tag column shows nothing until the entry is first tagged or untagged, then its
// box, ticked while tagged; "Tag All" and "Untag All" show the boxes of the entries they change.
TEST_F(ReconciliationWizardTest, AMissingEntryShowsItsTagBoxOnceTaggedOrUntagged) {
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next").press("?Next");
    ASSERT_EQ(ui.title(), "Missing Transactions");
    ASSERT_EQ(ui.rowCount("?List"), 1);
    auto icon = [&] { return ui.control("?List").model()->cellStyle(1, 1).icon; };
    EXPECT_EQ(icon(), 0);
    ui.press("?UntagAll");  // untags nothing
    EXPECT_EQ(icon(), 0);
    ui.pick("?List", 1).press("?Tag");
    EXPECT_EQ(icon(), 2);
    ui.pick("?List", 1).press("?Tag");
    EXPECT_EQ(icon(), 1);
    ui.press("?TagAll");
    EXPECT_EQ(icon(), 2);
    ui.press("?Close");
    leave(ui);
}

// The statement's figures step shows the statement's change and total under the figures without a
// prompt of their own.
TEST_F(ReconciliationWizardTest, TheStatementsChangeAndTotalStandWithoutPrompts) {
    TestDriver ui = atTheMarkingList();
    ui.press("?Next");
    ASSERT_TRUE(ui.visible("?StatementChange"));
    EXPECT_EQ(ui.window().find("?StatementChange:Prompt"), nullptr);
    EXPECT_EQ(ui.window().find("?StatementTotal:Prompt"), nullptr);
    leave(ui);
}

// Arriving at the marking list selects its first entry, by Next and by Back alike.
TEST_F(ReconciliationWizardTest, ArrivingAtTheMarkingListSelectsItsFirstEntry) {
    TestDriver ui = atTheMarkingList();
    EXPECT_EQ(ui.selectedRow("?MarkingList"), 1);
    ui.pick("?MarkingList", 3).press("?Next");
    ASSERT_TRUE(ui.visible("?GLR:STATEMENTENDINGBALANCE"));
    ui.press("?Back");
    ASSERT_TRUE(ui.visible("?MarkingList"));
    EXPECT_EQ(ui.selectedRow("?MarkingList"), 1);
    ui.pick("?MarkingList", 2).press("?Back").press("?Next");
    EXPECT_EQ(ui.selectedRow("?MarkingList"), 1);
    leave(ui);
}

// The statement's lines (step 2) and the outstanding lines (step 6) sort by a heading clicked as the
// frame's lists do: ascending, descending, then their own order again; the headings stay as they are.
TEST_F(ReconciliationWizardTest, TheStatementAndOutstandingListsSortByTheirHeadings) {
    using Column = std::vector<std::string>;
    // Clicks the heading three times: the column `shown` as the list first shows it, then after
    // each click; the heading keeps its name.
    auto sortsBy = [](TestDriver& ui, const char* list, int heading, int shown, const std::vector<Column>& orders) {
        SCOPED_TRACE(list);
        auto column = [&] {
            Column cells;
            for (int r = 1; r <= ui.rowCount(list); ++r) cells.push_back(clip(leftJustify(ui.cell(list, r, shown))));
            return cells;
        };
        const std::string name = ui.control(list).listColumns().at(size_t(heading - 1)).header;
        for (size_t click = 0; click < orders.size(); ++click) {
            if (click > 0) ui.clickHeader(list, heading);
            EXPECT_EQ(column(), orders[click]) << "after " << click << " clicks";
        }
        EXPECT_EQ(ui.control(list).listColumns().at(size_t(heading - 1)).header, name);
    };
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next");
    const Column ownAmounts{"-200.00", "500.00", "-15.00"};
    sortsBy(ui, "?StatementLines", 2, 2,
            {ownAmounts, {"-200.00", "-15.00", "500.00"}, {"500.00", "-15.00", "-200.00"}, ownAmounts});
    sortsBy(ui, "?StatementLines", 4, 4,
            {{"Check", "Deposit", "Service charge"}, {"Check", "Deposit", "Service charge"}});
    leave(ui);

    TestDriver hand = atTheMarkingList();
    hand.press("?Next").press("?Next").press("?Next");  // the statement's figures, the analysis, on
    ASSERT_EQ(hand.message().title, "Out of Balance!");
    hand.answer(1).press("?CopyFigures").press("?Next").press("?Next");
    ASSERT_TRUE(hand.visible("?OutstandingList")) << hand.describe();
    const Column ownChecks{"", "1001", "1002"};  // by check number
    sortsBy(hand, "?OutstandingList", 4, 1, {ownChecks, {"1001", "1002", ""}, {"", "1002", "1001"}, ownChecks});
    leave(hand);
}

TEST_F(ReconciliationWizardTest, AShiftClickMarksTheRowsFromTheLastClickedOne) {
    TestDriver ui = atTheMarkingList();
    auto marked = [&] {  // the "Marked" column holds the amount of a marked line
        std::vector<bool> column;
        for (int r = 1; r <= ui.rowCount("?MarkingList"); ++r) column.push_back(!ui.cell("?MarkingList", r, 5).empty());
        return column;
    };
    ASSERT_EQ(marked(), (std::vector<bool>{false, false, false}));  // the deposit, checks 1001 and 1002
    ui.clickCell("?MarkingList", 3, 2);  // the last row, not in the mark column: nothing marked
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, false}));
    ui.clickCell("?MarkingList", 2, 3, Key::Shift + Key::MouseLeft);
    EXPECT_EQ(marked(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(ui.text("?MarkedChecks"), "-275.00");  // checks 1001 and 1002
    EXPECT_EQ(ui.text("?MarkedDeposits"), "0.00");
    leave(ui);
}

// A row picked, then one picked with Shift: every row between them is marked, whichever way the
// user went, as a click and a Shift-click in the browser do.
TEST_F(ReconciliationWizardTest, APickThenAShiftPickMarksTheRowsBetween) {
    TestDriver ui = atTheMarkingList();
    ASSERT_EQ(ui.rowCount("?MarkingList"), 3);  // the deposit, checks 1001 and 1002
    ui.pick("?MarkingList", 1);
    ui.clickCell("?MarkingList", 3, 0, Key::Shift + Key::MouseLeft);
    EXPECT_EQ(ui.text("?MarkedChecks"), "-275.00");
    EXPECT_EQ(ui.text("?MarkedDeposits"), "500.00");
    ui.press("?UnmarkAll");
    ui.pick("?MarkingList", 3);
    ui.clickCell("?MarkingList", 2, 0, Key::Shift + Key::MouseLeft);  // upwards
    EXPECT_EQ(ui.text("?MarkedChecks"), "-275.00");
    EXPECT_EQ(ui.text("?MarkedDeposits"), "0.00");
    leave(ui);
}

// Choosing what to search for shows the field for it and hides the others; the search then finds
// the row by what was typed there.
TEST_F(ReconciliationWizardTest, ChoosingASearchTypeShowsItsFieldAndTheSearchFindsTheRow) {
    TestDriver ui = atTheMarkingList();
    const std::vector<std::string> locators{"?StringLocator", "?DateLocator", "?AmountLocator", "?RecordLocator"};
    const struct {
        const char* type;
        const char* field;
        std::string typed;
        const char* checkFound;  // the check number of the row found
    } cases[] = {
        {"Amount", "?AmountLocator", "75", "1002"},
        {"Date", "?DateLocator", "1/5/24", "1001"},
        {"Record #", "?RecordLocator", std::to_string(check1002), "1002"},
        {"Description", "?StringLocator", "line", "1001"},
        {"Check #", "?StringLocator", "1001", "1001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ui.pick("?MarkingList", 1);
        ui.choose("?SearchType", c.type);
        for (const std::string& l : locators) EXPECT_EQ(ui.visible(l), l == c.field) << l;
        EXPECT_FALSE(ui.showsMessage());
        ui.type(c.field, c.typed);
        ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
        EXPECT_EQ(ui.cell("?MarkingList", ui.selectedRow("?MarkingList"), 2), c.checkFound);
        EXPECT_EQ(ui.focusedEquate(), c.field);  // the focus returns to the search field
    }
    // F3 searches again from the entry found; not in the edition without job-cost data.
    ui.pick("?MarkingList", 1).key(Key::F3);
    EXPECT_EQ(ui.cell("?MarkingList", ui.selectedRow("?MarkingList"), 2), "1001");
    GENERIC = 1;
    ui.pick("?MarkingList", 1).key(Key::F3);
    GENERIC = 0;
    EXPECT_EQ(ui.selectedRow("?MarkingList"), 1);
    leave(ui);
}

// A reconciliation finished by hand (the deposit and check 1001 cleared, check 1002 outstanding),
// then its analysis printed from the prior reconciliations with the listings and exported: the
// outstanding line prints with its fiscal period as the cleared ones do (after its record number,
// where the cleared ones have it before), and the export's figures are clipped. The cleared checks keep their signs once finished: the running total "Marked
// Checks/Other:" negative (the lines' signed sum), the analysis's "Cleared Checks/Other" positive.
TEST_F(ReconciliationWizardTest, AFinishedReconciliationsAnalysisListsItsLinesWithTheirPeriods) {
    TestDriver ui = atTheMarkingList();
    ui.pick("?MarkingList", 1).press("?MarkUnmark").press("?MarkUnmark");  // the deposit and check 1001
    EXPECT_EQ(ui.text("?MarkedChecks"), "-200.00");
    ui.press("?Next").press("?Next").press("?Next");
    ASSERT_EQ(ui.message().title, "Out of Balance!");
    ui.answer(1);
    ui.press("?CopyFigures").press("?Next");
    EXPECT_EQ(ui.text("?MarkedChecksComputer"), "200.00");
    ui.press("?Next").press("?Next");
    ASSERT_TRUE(ui.visible("?Finish"));
    ui.press("?Finish");
    ASSERT_EQ(reconciliations().size(), 1u);

    auto preview = std::make_shared<ScriptedPreviewSink>();
    setPreviewSink(preview);
    preview->answerButton("Export This Report");
    const std::filesystem::path exported = company.folder() / "analysis.txt";
    ui.pick("?Browse:1", 1).press("?ShowPrior");
    ui.pick("?Browse:1", 1).press("?ViewDetails");
    EXPECT_EQ(ui.text("?ClearedChecks"), "-200.00");
    ui.chooseTab("?Tab3");
    EXPECT_EQ(ui.text("?MarkedChecks"), "200.00");
    ui.press("?PrintAnalysis").answer("&Yes");
    ASSERT_EQ(ui.dialog().kind, HeadlessDisplay::Dialog::Kind::File);
    ui.answerFile(exported.string());
    ui.press("?Close").press("?Close").press("?Close");
    EXPECT_TRUE(ui.finished());
    setPreviewSink(nullptr);

    ASSERT_EQ(preview->shown().size(), 1u);
    std::vector<std::string> printed;
    const std::vector<ScriptedPreviewSink::Shown> shown = preview->shown();
    for (const Page& page : shown[0].pages) {
        std::istringstream text(page.plainText());
        for (std::string line; std::getline(text, line);)
            printed.push_back(std::regex_replace(line, std::regex(" +"), " "));
    }
    auto printedLine = [&](const std::string& start) {
        for (const std::string& l : printed)
            if (l.rfind(start, 0) == 0) return l;
        return std::string();
    };
    EXPECT_EQ(printedLine("1001 "), "1001 1/ 5/24 200.00 Line 1 P1 " + std::to_string(check1001));
    EXPECT_EQ(printedLine("1002 "), "1002 1/20/24 -75.00 Line " + std::to_string(check1002) + " 1 P1");

    std::ifstream in(exported);
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    for (const std::string& row :
         std::vector<std::string>{"Beginning Balance\t1,000.00\tTotal Deposits\t500.00",
                                  "Cleared Checks/Other\t200.00\t200.00\t0.00", "Computer Balance Should Be:\t1,225.00",
                                  "1001\t1/ 5/24\t0.00\t200.00\tLine\t1 P1\t" + std::to_string(check1001),
                                  "1002\t1/20/24\tLine\t-75.00\t" + std::to_string(check1002)})
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
    for (const std::string& row : rows) EXPECT_EQ(row, clip(row)) << "trailing blanks in \"" << row << "\"";
}

// A finished reconciliation's outstanding list leaves out every line dated before the line of the
// first link in the link file, whichever account that line belongs to: here a line of account 1010
// dated January 15, linked before account 1000's cleared check of January 5.
TEST_F(ReconciliationWizardTest, APriorViewListsNothingDatedBeforeTheFirstLinkInTheLinkFile) {
    auto finished = [&](const std::string& account) {
        LocalRecord<GLRECRecord> r;
        r.rec = company.newReconciliation(account);
        r.rec.STATEMENTENDDATE = jan(31);
        r.rec.CompletionDate = makeDate(2, 1, 2024);
        EXPECT_EQ(r.file().tryInsert(), 0) << r.file().errorText();
        return r.rec.RecordID;
    };
    auto link = [&](uint32_t line, uint32_t reconciliation) {
        LocalRecord<GLRECTRNRecord> l;
        l.rec.GLTransID = line;
        l.rec.GLRECID = reconciliation;
        ASSERT_EQ(l.file().tryInsert(), 0) << l.file().errorText();
    };
    const uint32_t otherLine = company.post({.account = "1010", .side = 'D', .amount = "40.00", .date = jan(15)});
    link(otherLine, finished("1010"));
    link(check1001, finished("1000"));

    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?ShowPrior");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 1);
    ui.pick("?Browse:1", 1).press("?ViewDetails");
    ui.chooseTab("?Tab4");
    ASSERT_EQ(ui.rowCount("?OutstandingList"), 1);  // not the deposit of January 10
    EXPECT_EQ(ui.cell("?OutstandingList", 1, 1), "1002");
    ui.press("?Close").press("?Close").press("?Close");
    EXPECT_TRUE(ui.finished());
}

// Printing the outstanding listing from a finished reconciliation's view leaves its outstanding list
// in check number order, which the tab then shows while its headings keep their markers.
TEST_F(ReconciliationWizardTest, PrintingTheOutstandingListingLeavesThePriorViewsListInCheckNumberOrder) {
    LocalRecord<GLRECRecord> r;
    r.rec = company.newReconciliation();
    r.rec.STATEMENTENDDATE = jan(31);
    r.rec.CompletionDate = makeDate(2, 1, 2024);
    ASSERT_EQ(r.file().tryInsert(), 0) << r.file().errorText();
    auto preview = std::make_shared<ScriptedPreviewSink>();
    setPreviewSink(preview);
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?ShowPrior");
    ui.pick("?Browse:1", 1).press("?ViewDetails");
    ui.chooseTab("?Tab4");
    ASSERT_EQ(ui.rowCount("?OutstandingList"), 3);
    auto checks = [&] {
        std::vector<std::string> shown;
        for (int row = 1; row <= ui.rowCount("?OutstandingList"); ++row)
            shown.push_back(ui.cell("?OutstandingList", row, 1));
        return shown;
    };
    ui.clickHeader("?OutstandingList", 2).clickHeader("?OutstandingList", 2);  // newest first
    EXPECT_EQ(checks(), (std::vector<std::string>{"1002", "", "1001"}));
    ui.press("?PrintOutstanding");
    EXPECT_EQ(preview->shown().size(), 1u);
    EXPECT_EQ(checks(), (std::vector<std::string>{"", "1001", "1002"}));
    EXPECT_EQ(ui.control("?OutstandingList").listColumns().at(1).header, "Date[-]");
    ui.press("?Close").press("?Close").press("?Close");
    EXPECT_TRUE(ui.finished());
    setPreviewSink(nullptr);
}

// A finished reconciliation's cleared list sorts by a heading clicked as the frame's lists do (a
// second click on "Check #" reverses it, a third gives the links' order back) and keeps its line
// highlighted; a right click in the window offers the edit menu on the cut-off date.
TEST_F(ReconciliationWizardTest, APriorViewsClearedListSortsByItsHeadingsAndOffersTheEditMenu) {
    LocalRecord<GLRECRecord> r;
    r.rec = company.newReconciliation();
    r.rec.STATEMENTENDDATE = jan(31);
    r.rec.CompletionDate = makeDate(2, 1, 2024);
    ASSERT_EQ(r.file().tryInsert(), 0) << r.file().errorText();
    for (uint32_t line : {check1002, deposit, check1001}) {
        LocalRecord<GLRECTRNRecord> l;
        l.rec.GLTransID = line;
        l.rec.GLRECID = r.rec.RecordID;
        ASSERT_EQ(l.file().tryInsert(), 0) << l.file().errorText();
    }
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?ShowPrior");
    ui.pick("?Browse:1", 1).press("?ViewDetails");
    using Column = std::vector<std::string>;
    auto checks = [&] {
        Column shown;
        for (int row = 1; row <= ui.rowCount("?ClearedList"); ++row) shown.push_back(ui.cell("?ClearedList", row, 1));
        return shown;
    };
    ASSERT_EQ(checks(), (Column{"1002", "", "1001"}));  // the links' order
    EXPECT_EQ(ui.control("?ClearedList").model()->cellStyle(2, 1).background, kButtonFaceColour);
    EXPECT_NE(ui.control("?ClearedList").model()->cellStyle(3, 1).background, kButtonFaceColour);
    ui.pick("?ClearedList", 3);  // check 1001
    ui.clickHeader("?ClearedList", 1);
    EXPECT_EQ(checks(), (Column{"", "1001", "1002"}));
    EXPECT_EQ(ui.selectedRow("?ClearedList"), 2);
    ui.clickHeader("?ClearedList", 1);
    EXPECT_EQ(checks(), (Column{"1002", "1001", ""}));
    EXPECT_EQ(ui.control("?ClearedList").listColumns().at(0).header, "Check #");
    ui.clickHeader("?ClearedList", 1);
    EXPECT_EQ(checks(), (Column{"1002", "", "1001"}));
    ui.clickHeader("?ClearedList", 3);  // by the debit: the checks' 0.00 before the deposit's 500.00
    EXPECT_EQ(checks(), (Column{"1002", "1001", ""}));

    ui.chooseTab("?Tab4");
    ui.display().setClipboard("2/15/24");
    ui.focus("?CutoffDate").rightClick("?CutoffDate");
    ASSERT_TRUE(ui.showsPopup());
    EXPECT_EQ(ui.popupItems(), (std::vector<std::string>{"~&Copy", "~Cu&t", "&Paste"}));
    ui.dismissPopup();
    ui.click("?PrintOutstanding", Key::MouseRight);
    ASSERT_TRUE(ui.showsPopup());
    EXPECT_EQ(ui.popupItems().at(0), "&Preview the Report to Screen");
    ui.choosePopup("Cancel");
    ui.press("?Close").press("?Close").press("?Close");
    EXPECT_TRUE(ui.finished());
}

TEST_F(ReconciliationWizardTest, FieldsRecallTheLastStoredReconciliationAndRememberedEntries) {
    test::ScratchFolder moduleFolder;
    qrvgl::ModuleLoad("", moduleFolder.path());
    reconcileByHand();
    // One list session: the history of the fields is the window's on its thread.
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next");
    ui.type("?StringLocator", "1002");
    EXPECT_EQ(ui.cell("?MarkingList", ui.selectedRow("?MarkingList"), 2), "1002");
    ui.press("?Next").type("?GLR:STATEMENTENDINGBALANCE", "1234.56");
    ui.press("?Cancel").answer("&Yes");  // the work saved
    ASSERT_EQ(ui.rowCount("?Browse:1"), 2);  // the accounts list again
    ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next");
    ui.key("?StringLocator", Key::Alt + Key::Down);
    ASSERT_TRUE(ui.showsPopup());
    EXPECT_EQ(ui.popupItems(), std::vector<std::string>{"1002"});
    ui.dismissPopup();
    ui.press("?Next").type("?GLR:STATEMENTENDINGBALANCE", "99");
    EXPECT_EQ(ui.text("?GLR:STATEMENTENDINGBALANCE"), "99.00");
    ui.key("?GLR:STATEMENTENDINGBALANCE", Key::CtrlQuote);
    EXPECT_EQ(ui.text("?GLR:STATEMENTENDINGBALANCE"), "1,234.56");
    leave(ui);
    qrvgl::ModuleUnload();
}
