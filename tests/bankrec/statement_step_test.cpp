// The wizard's electronic statement step as a user meets it: the statement's totals with their
// signs, and the files a bank writes that are not read as they stand — a file without an
// "OFXHEADER" line (the XML form), lines adding up past what a figure holds, transactions that cannot
// be read, no ledger balance or an empty one (a balance of 0, and the user told), no statement period
// (none), statements of other accounts. The wizard says what it did or why it did not, and stays. The largest figures a
// statement holds show whole and are taken as typed.
#include <gtest/gtest.h>

#include "data/glmaster.h"
#include "data/glrec.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"
#include "support/test_driver.h"
#include "tests/bankrec/bank_company.h"

namespace {

using namespace qrv;
using namespace qrvtest;

class StatementStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        CURRENTFISCALPERIOD = 1;
        company.post({.side = 'C', .amount = "200.00", .date = makeDate(1, 5, 2024), .checkNo = "1001"});
    }

    // The accounts list with the wizard opened on account 1000.
    TestDriver reconcile() {
        TestDriver ui = TestDriver::start("BROWSEGLREC");
        ui.pick("?Browse:1", 1).press("?Reconcile");
        return ui;
    }

    static void leave(TestDriver& ui) {
        ui.press("?Cancel").answer("&No").press("?Close");
        EXPECT_TRUE(ui.finished());
    }

    BankCompany company;
};

// "Total Checks/Other" is the sum of the numbered and the other lines as the bank signs them, so
// that with "Total Deposits" it makes the statement's total.
TEST_F(StatementStepTest, TotalChecksOtherKeepsTheSignOfItsLines) {
    company.reconcileFrom(company.writeFile(
        "jan.ofx",
        sgmlStatement(sgmlTransaction("20240105", "-200.00", "F1", "1001") +
                          sgmlTransaction("20240110", "500.00", "F2") + sgmlTransaction("20240131", "-15.00", "F3"),
                      "1285.00")));
    TestDriver ui = reconcile();
    ui.press("?Next");
    ASSERT_TRUE(ui.visible("?StatementLines"));
    EXPECT_EQ(ui.text("?TOTALCHECKS"), "-215.00");
    EXPECT_EQ(ui.text("?TOTALDEPOSITS"), "500.00");
    EXPECT_EQ(ui.text("?BEGBAL"), "1,000.00");
    EXPECT_EQ(ui.text("?BALAMT"), "1,285.00");
    leave(ui);
}

// A file none of whose first eleven non-empty lines begins with "OFXHEADER" — an XML statement, or one
// whose header line comes twelfth — is refused with the message, nothing is stored and the wizard
// stays; a file that runs out before its eleventh line says first where the reading ended; with the
// header line eleventh it imports. A file that cannot be read at all says so.
TEST_F(StatementStepTest, AFileWithoutAnOfxHeaderLineIsRefused) {
    std::string tenLines;
    for (int i = 1; i <= 10; ++i) tenLines += "Downloaded from the bank, line " + std::to_string(i) + "\r\n\r\n";
    const std::string statement = sgmlStatement(sgmlTransaction("20240105", "-200.00", "F1", "1001"), "800.00");
    const struct {
        std::filesystem::path file;
        std::vector<std::string> messages;
    } cases[] = {
        {statementFixture("seed08_xml_lines.qfx"), {"ERROR - This file is not in the correct format."}},
        {company.writeFile("late.ofx", tenLines + "Notes\r\n" + statement),
         {"ERROR - This file is not in the correct format."}},
        {statementFixture("seed07_xml_one_line.ofx"),
         {"Error33 - during NEXT(BankImport) on Record# 3, RetrieveRecords03.2",
          "ERROR - This file is not in the correct format."}},
        {company.writeFile("blank.ofx", "Statement\r\n\r\n"),
         {"Record Not Available|during NEXT(BankImport), RetrieveRecords03.1",
          "ERROR - This file is not in the correct format."}},
        {company.writeFile("empty.ofx", ""), {"Record Not Available|during GET(BankImport,RecNo), RetrieveRecords03"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        company.reconcileFrom(c.file);
        TestDriver ui = reconcile();
        ui.press("?Next");
        for (const std::string& text : c.messages) {
            ASSERT_TRUE(ui.showsMessage());
            EXPECT_EQ(ui.message().text, text);
            ui.answer(1);
        }
        EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
        EXPECT_EQ(ui.title(), "Bank Statement Reconciliation");
        EXPECT_TRUE(ui.visible("?StatementLines"));
        EXPECT_EQ(ui.rowCount("?StatementLines"), 0);
        EXPECT_TRUE(company.statementLines().empty());
        leave(ui);
    }
    {
        // A file that is not there, retrieved by the button (the step itself reads only a file that is).
        company.reconcileFrom(company.folder() / "gone.ofx");
        TestDriver ui = reconcile();
        ui.press("?Next");
        ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
        ui.press("?Retrieve");
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().text, "No such file or directory|during GET(BankImport,RecNo), RetrieveRecords03");
        ui.answer(1);
        leave(ui);
    }
    company.reconcileFrom(company.writeFile("eleventh.ofx", tenLines + statement));
    TestDriver ui = reconcile();
    ui.press("?Next");
    ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(ui.rowCount("?StatementLines"), 1);
    EXPECT_EQ(ui.text("?BALAMT"), "800.00");
    leave(ui);
}

// A file without a ledger balance says it found none, written all on one line or one element a line.
TEST_F(StatementStepTest, AFileWithoutALedgerBalanceSaysSoInEitherForm) {
    std::string file = sgmlStatement(sgmlTransaction("20240105", "-200.00", "F1", "1001"), "800.00");
    file.erase(file.find("<LEDGERBAL>"), file.find("</STMTRS>") - file.find("<LEDGERBAL>"));
    const size_t body = file.find("<OFX>");
    std::string oneLine = file.substr(body);
    for (size_t at; (at = oneLine.find("\r\n")) != std::string::npos;) oneLine.erase(at, 2);
    const std::pair<const char*, std::string> cases[] = {
        {"lines.ofx", file},
        {"one-line.ofx", file.substr(0, body) + oneLine + "\r\n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        company.reconcileFrom(company.writeFile(name, text));
        TestDriver ui = reconcile();
        ui.press("?Next");
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().text, "Record Not Available|during GET(BankImport,RecNo), RetrieveRecords10");
        EXPECT_EQ(ui.message().title, "");
        ui.answer(1);
        EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
        EXPECT_EQ(ui.rowCount("?StatementLines"), 1);
        EXPECT_EQ(ui.text("?BALAMT"), "0.00");
        leave(ui);
    }
}

// While another station writes the company's ledger the import cannot begin: the user is told the
// statement lines cannot be reached, and nothing is stored.
TEST_F(StatementStepTest, AnImportThatCannotBeginSaysSoAndStoresNothing) {
    company.reconcileFrom(
        company.writeFile("jan.ofx", sgmlStatement(sgmlTransaction("20240105", "-200.00", "F1", "1001"), "800.00")));
    GNAME.set(Str<40>("Quorvel"));
    TestDriver ui = reconcile();
    LedgerHeldElsewhere other;
    ui.press("?Next");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Logout Failed");
    EXPECT_EQ(ui.message().text,
              "Quorvel was unable to obtain appropriate access to the GLRecDet file.  Please try again at a later "
              "time.");
    EXPECT_EQ(ui.message().icon, Icon::Information);
    ui.answer(1);
    other.release();
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(ui.rowCount("?StatementLines"), 0);
    EXPECT_TRUE(company.statementLines().empty());
    ui.press("?Retrieve");  // free again: imported
    EXPECT_EQ(ui.rowCount("?StatementLines"), 1);
    leave(ui);
    GNAME.set(Str<40>());
}

// A numbered line the bank gives positive (a check returned) is a deposit as the import totals the
// lines; the statement-line list, summing the lines it shows when the period is given again, counts
// every numbered line as a check with its sign, so it lowers the checks. The net stays the same.
TEST_F(StatementStepTest, ANumberedPositiveLineIsADepositAtTheImportAndLowersTheChecksOnTheList) {
    company.reconcileFrom(
        company.writeFile("returned.ofx", sgmlStatement(sgmlTransaction("20240105", "-200.00", "F1", "1001") +
                                                            sgmlTransaction("20240112", "50.00", "F2", "1005") +
                                                            sgmlTransaction("20240131", "-15.00", "F3"),
                                                        "835.00")));
    TestDriver ui = reconcile();
    ui.press("?Next");
    ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(ui.text("?TOTALDEPOSITS"), "50.00");
    EXPECT_EQ(ui.text("?TOTALCHECKS"), "-215.00");
    EXPECT_EQ(ui.text("?BEGBAL"), "1,000.00");
    ui.type("?GLR:AutoEndDate", "1/31/24");
    EXPECT_EQ(ui.text("?TOTALDEPOSITS"), "0.00");
    EXPECT_EQ(ui.text("?TOTALCHECKS"), "-165.00");
    EXPECT_EQ(ui.text("?BALAMT"), "835.00");
    // the statement's figures, as the next steps show them
    EXPECT_EQ(ui.text("?GLR:STATEMENTTOTALCHECKS"), "150.00");
    EXPECT_EQ(ui.text("?GLR:STATEMENTTOTALDEPOSITS"), "0.00");
    EXPECT_EQ(ui.text("?GLR:STATEMENTTOTALOTHER"), "15.00");
    EXPECT_EQ(ui.text("?StatementTotal"), "-165.00");
    leave(ui);
}

// 2,000 lines of -9,999,999,999,999.99: refused before anything is stored, naming the line where the
// sum passes the largest figure; the wizard stays on its statement step.
TEST_F(StatementStepTest, LinesAddingUpPastTheLargestFigureAreRefusedAndTheWizardStays) {
    std::string transactions;
    for (int i = 0; i < 2000; ++i)
        transactions += sgmlTransaction("20240115", "-9999999999999.99", "H" + std::to_string(i));
    const std::string content = sgmlStatement(transactions, "-9999999999999.99");
    const size_t second = content.find("<STMTTRN>", content.find("<STMTTRN>") + 1);
    const int line = 1 + static_cast<int>(std::count(content.begin(), content.begin() + long(second), '\n'));
    company.reconcileFrom(company.writeFile("huge.ofx", content));
    TestDriver ui = reconcile();
    ui.press("?Next");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "ERROR - The statement file cannot be read.|line " + std::to_string(line) +
                                     ": the transactions up to this line add up to 19,999,999,999,999.98, past "
                                     "9,999,999,999,999.99, the largest figure a statement holds.");
    ui.answer(1);
    EXPECT_EQ(ui.title(), "Bank Statement Reconciliation");
    EXPECT_TRUE(ui.visible("?StatementLines"));
    EXPECT_EQ(ui.rowCount("?StatementLines"), 0);
    EXPECT_TRUE(company.statementLines().empty());
    ui.press("?Retrieve").answer(1);  // again: the same refusal, the same wizard
    EXPECT_TRUE(ui.visible("?StatementLines"));
    leave(ui);
    EXPECT_TRUE(company.statementLines().empty());
}

TEST_F(StatementStepTest, TransactionsThatCannotBeReadAreListedBeforeAnythingIsStored) {
    company.reconcileFrom(statementFixture("seed16_bad_transactions.ofx"));
    TestDriver ui = reconcile();
    ui.press("?Next");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Transactions Left Out");
    EXPECT_EQ(ui.message().text,
              "These transactions of the statement file cannot be read and are left out:"
              "|line 47: the posting date \"20240230\" of the transaction is not a date."
              "|line 54: the amount \"12.3.4\" of the transaction is not an amount."
              "||Import the other transactions without them?");
    EXPECT_TRUE(company.statementLines().empty());
    ui.answer("&Stop");
    EXPECT_TRUE(company.statementLines().empty());
    EXPECT_EQ(ui.rowCount("?StatementLines"), 0);
    ui.press("?Retrieve").answer("&Continue");
    EXPECT_EQ(ui.rowCount("?StatementLines"), 2);
    EXPECT_EQ(company.statementLines().size(), 2u);
    EXPECT_EQ(ui.text("?BEGBAL"), "1,000.00");
    EXPECT_EQ(ui.text("?TOTALCHECKS"), "-200.00");
    leave(ui);
}

// Without a ledger balance the file's balance is 0, and the user is told no balance was found: the
// statement's figures are worked out from it, and the beginning balance shows what to look at.
TEST_F(StatementStepTest, AFileWithoutALedgerBalanceImportsWithABalanceOfZero) {
    company.reconcileFrom(statementFixture("seed15_no_ledger_balance.ofx"));
    TestDriver ui = reconcile();
    ui.press("?Next");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Record Not Available|during GET(BankImport,RecNo), RetrieveRecords10");
    ui.answer(1);
    ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(ui.title(), "Bank Statement Reconciliation");
    EXPECT_EQ(ui.rowCount("?StatementLines"), 2);
    EXPECT_EQ(ui.text("?BALAMT"), "0.00");
    EXPECT_EQ(ui.text("?BEGBAL"), "-340.00");
    EXPECT_EQ(ui.text("?TOTALCHECKS"), "-60.00");
    EXPECT_EQ(ui.text("?TOTALDEPOSITS"), "400.00");
    leave(ui);
}

// Without DTSTART and DTEND the statement has no period: its end date (none) lies before the day of
// its ledger balance, which the wizard asks about; the period stays as it was (none on a new
// reconciliation), every line lies after it and is taken off the balance, and the user gives the
// period.
TEST_F(StatementStepTest, AFileWithoutAPeriodLeavesThePeriodToTheUser) {
    company.reconcileFrom(statementFixture("seed13_no_period.qfx"));
    TestDriver ui = reconcile();
    ui.press("?Next");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Retrieve File Again ?");
    EXPECT_NE(ui.message().text.find("The file was retrieved on  1/28/24, but the ending date for the included "
                                     "transactions is .||"),
              std::string::npos)
        << ui.message().text;
    ui.answer("&Continue");
    ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(ui.text("?DTSTART"), "");
    EXPECT_EQ(ui.text("?DTEND"), "");
    EXPECT_EQ(ui.text("?GLR:AutoStartDate"), "");
    EXPECT_EQ(ui.text("?GLR:AutoEndDate"), "");
    EXPECT_EQ(ui.rowCount("?StatementLines"), 0);
    EXPECT_EQ(ui.text("?BALAMT"), "1,000.00");  // 1,210.00 less the lines after the period
    EXPECT_EQ(company.statementLines().size(), 2u);
    ui.press("?AutoStartCalendar");  // each date of the period has its calendar
    EXPECT_EQ(ui.dialog().calendar.title, "Select a Date");
    ui.answerDate(makeDate(1, 1, 2024));
    EXPECT_EQ(ui.text("?GLR:AutoStartDate"), "1/ 1/24");
    ui.type("?GLR:AutoEndDate", "1/31/24");
    EXPECT_EQ(ui.rowCount("?StatementLines"), 2);
    EXPECT_EQ(ui.text("?BEGBAL"), "1,000.00");
    EXPECT_EQ(ui.text("?BALAMT"), "1,210.00");
    EXPECT_EQ(ui.text("?TOTALDEPOSITS"), "250.00");
    leave(ui);
}

// A file of three accounts' statements, the first giving only a balance and the last no period:
// the reconciled account's statement (the second) is imported, and the user told which were left out.
TEST_F(StatementStepTest, AFileOfSeveralStatementsImportsTheAccountsOwnAndNamesTheOthers) {
    LocalRecord<GLRECRecord> finished;
    finished.rec = company.newReconciliation();
    finished.rec.BankAccountID = "000123456789";
    finished.rec.STATEMENTENDDATE = makeDate(12, 31, 2023);
    finished.rec.CompletionDate = makeDate(1, 2, 2024);
    finished.rec.STATEMENTENDINGBALANCE = Decimal::fromString("1000.00");
    ASSERT_EQ(finished.file().tryInsert(), 0) << finished.file().errorText();
    company.reconcileFrom(statementFixture("seed20_several_statements_unreadable_ones.ofx"));
    TestDriver ui = reconcile();
    ui.press("?Next");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Statements Left Out");
    EXPECT_EQ(ui.message().text,
              "The statement file also holds statements of other accounts, which are left out:"
              "|the statement of account \"000222\"|the statement of account \"000333\"");
    ui.answer(1);
    EXPECT_EQ(ui.text("?ACCOUNTID"), "000123456789");
    EXPECT_EQ(ui.rowCount("?StatementLines"), 2);
    EXPECT_EQ(ui.text("?BALAMT"), "1,225.00");
    EXPECT_EQ(ui.text("?BEGBAL"), "1,000.00");
    EXPECT_EQ(ui.text("?TOTALCHECKS"), "-75.00");
    EXPECT_EQ(ui.text("?TOTALDEPOSITS"), "300.00");
    leave(ui);
}

// OFX account ids run to 22 characters and the reconciliation keeps 20: after the reconciliation
// took account ...3000, a file holding ...3001's statement and then ...3000's cannot be told apart
// by the id kept. The user is asked of each in turn, as for another account's file, and the one
// answered Yes is imported; the other is named as left out.
TEST_F(StatementStepTest, StatementsTheKeptIdCannotTellApartAreAskedAbout) {
    const std::string own = "1234567890123456783000", other = "1234567890123456783001";
    LocalRecord<GLRECRecord> finished;
    finished.rec = company.newReconciliation();
    finished.rec.BankAccountID = own.substr(0, 20);
    finished.rec.STATEMENTENDDATE = makeDate(12, 31, 2023);
    finished.rec.CompletionDate = makeDate(1, 2, 2024);
    finished.rec.STATEMENTENDINGBALANCE = Decimal::fromString("1000.00");
    ASSERT_EQ(finished.file().tryInsert(), 0) << finished.file().errorText();
    company.reconcileFrom(company.writeFile(
        "two.ofx", sgmlStatements({sgmlStatement(sgmlTransaction("20240112", "-75.00", "OTHER1"), "925.00", "20240101",
                                                 "20240131", "20240131", other),
                                   sgmlStatement(sgmlTransaction("20240105", "-200.00", "OWN1", "1001"), "800.00",
                                                 "20240101", "20240131", "20240131", own)})));
    TestDriver ui = reconcile();
    ui.press("?Next");
    for (const std::string& asked : {other, own}) {
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, "Account Number Mismatch");
        EXPECT_NE(ui.message().text.find("bank account number " + asked + ". "), std::string::npos)
            << ui.message().text;
        ui.answer(asked == own ? "&Yes" : "&No");
    }
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Statements Left Out");
    EXPECT_NE(ui.message().text.find("account \"" + other + "\""), std::string::npos) << ui.message().text;
    ui.answer(1);
    ASSERT_EQ(ui.rowCount("?StatementLines"), 1);
    EXPECT_EQ(ui.text("?BALAMT"), "800.00");
    EXPECT_EQ(ui.text("?TOTALCHECKS"), "-200.00");
    leave(ui);
}

// A ledger balance whose amount is empty is no balance: a balance of 0, told as without one.
TEST_F(StatementStepTest, AnEmptyLedgerBalanceIsABalanceOfZero) {
    company.reconcileFrom(statementFixture("seed21_empty_ledger_balance.ofx"));
    TestDriver ui = reconcile();
    ui.press("?Next");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Record Not Available|during GET(BankImport,RecNo), RetrieveRecords10");
    ui.answer(1);
    ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(ui.title(), "Bank Statement Reconciliation");
    EXPECT_EQ(ui.rowCount("?StatementLines"), 2);
    EXPECT_EQ(ui.text("?BALAMT"), "0.00");
    EXPECT_EQ(ui.text("?BEGBAL"), "-340.00");
    leave(ui);
}

// The statement step shows its ledger balance, totals and lines in fifteen places: a figure of ten
// whole digits without its thousands' commas, the largest a statement holds (9,999,999,999,999.99)
// and its negative as #s.
TEST_F(StatementStepTest, TheStatementStepShowsItsFiguresInFifteenPlaces) {
    const struct {
        const char* amount;
        const char* shown;
        const char* total;
    } cases[] = {{"1234567890.12", "1234567890.12", "?TOTALDEPOSITS"},
                 {"-1234567890.12", "-1234567890.12", "?TOTALCHECKS"},
                 {"9999999999999.99", "###############", "?TOTALDEPOSITS"},
                 {"-9999999999999.99", "###############", "?TOTALCHECKS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        company.reconcileFrom(company.writeFile(
            std::string("figures") + c.amount + ".ofx",
            sgmlStatement(sgmlTransaction("20240110", c.amount, std::string("L") + c.amount), c.amount)));
        TestDriver ui = reconcile();
        ui.press("?Next");
        ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
        EXPECT_EQ(ui.text("?BALAMT"), c.shown);
        EXPECT_EQ(ui.text(c.total), c.shown);
        EXPECT_EQ(ui.text("?BEGBAL"), "0.00");
        ASSERT_EQ(ui.rowCount("?StatementLines"), 1);
        EXPECT_EQ(clip(leftJustify(ui.cell("?StatementLines", 1, 2))), c.shown);
        leave(ui);
    }
}

// Each figure of the bank statement step takes what its fifteen places hold, typed with or without
// the thousands' commas, and refuses a figure of thirteen whole digits.
TEST_F(StatementStepTest, TheStatementFiguresTakeWhatFifteenPlacesHold) {
    TestDriver ui = reconcile();
    ui.press("?Next").press("?Next");  // the marking list, then the statement's figures
    ASSERT_TRUE(ui.visible("?GLR:STATEMENTENDINGBALANCE"));
    for (const char* field : {"?GLR:STATEMENTBEGINNINGBALANCE", "?GLR:STATEMENTENDINGBALANCE",
                              "?GLR:STATEMENTTOTALCHECKS", "?GLR:STATEMENTTOTALDEPOSITS", "?GLR:STATEMENTTOTALOTHER"}) {
        SCOPED_TRACE(field);
        for (const auto& [typed, shown] :
             {std::pair{"999,999,999,999.99", "999999999999.99"}, std::pair{"-99999999999.99", "-99999999999.99"},
              std::pair{"1234567.5", "1,234,567.50"}}) {
            ui.type(field, typed);
            ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
            EXPECT_EQ(ui.text(field), shown);
        }
        ui.type(field, "9,999,999,999,999.99");
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_NE(ui.message().text.find("does not take \"9,999,999,999,999.99\": it is too large."), std::string::npos)
            << ui.message().text;
        ui.answer(1);
        ui.type(field, "0");
    }
    leave(ui);
}

// A finished reconciliation shows its figures in fifteen places in the list of prior
// reconciliations (its two dates under "Dates") and in its view, whose analysis stands under
// "Computer", "Statement" and "Difference" and whose Help shows its topic.
TEST_F(StatementStepTest, APriorReconciliationShowsItsFiguresInFifteenPlaces) {
    LocalRecord<GLRECRecord> finished;
    finished.rec = company.newReconciliation();
    finished.rec.STATEMENTENDDATE = makeDate(1, 31, 2024);
    finished.rec.CompletionDate = makeDate(2, 1, 2024);
    finished.rec.STATEMENTBEGINNINGBALANCE = Decimal::fromString("-9999999999999.99");
    finished.rec.STATEMENTENDINGBALANCE = Decimal::fromString("1234567890.12");
    ASSERT_EQ(finished.file().tryInsert(), 0) << finished.file().errorText();
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?ShowPrior");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 1);
    const std::vector<ListColumn>& columns = ui.control("?Browse:1").listColumns();
    EXPECT_EQ(columns.at(0).group, "Dates");  // "Statement End" and "Reconciliation" under one heading
    EXPECT_EQ(columns.at(1).group, "Dates");
    EXPECT_EQ(columns.at(2).group, "");
    EXPECT_EQ(clip(leftJustify(ui.cell("?Browse:1", 1, 3))), "###############");  // the beginning balance
    EXPECT_EQ(clip(leftJustify(ui.cell("?Browse:1", 1, 7))), "1234567890.12");  // the ending balance
    ui.pick("?Browse:1", 1).press("?ViewDetails");
    ASSERT_EQ(ui.title(), "Viewing a Prior Reconciliation");
    ui.chooseTab("?Tab2");
    EXPECT_EQ(ui.text("?BeginningBalance"), "###############");
    EXPECT_EQ(ui.text("?EndingBalance"), "1234567890.12");
    ui.chooseTab("?Tab3");  // the analysis under its three column headings
    for (const auto& [equate, heading] :
         {std::pair{"?Analysis:Column1", "Computer"}, std::pair{"?Analysis:Column2", "Statement"},
          std::pair{"?Analysis:Column3", "Difference"}})
        EXPECT_EQ(ui.text(equate), heading);
    ui.press("?Help");
    ASSERT_EQ(ui.helpShown().size(), 1u);
    EXPECT_EQ(ui.helpShown()[0].topic, "UpdateGLRec");
    ui.press("?Close").press("?Close").press("?Close");
    EXPECT_TRUE(ui.finished());
}

// An investment statement imports as a bank statement: its account, its period and its bank
// transactions; it has no ledger balance, so the balance is 0, and the user is told none was found.
TEST_F(StatementStepTest, AnInvestmentStatementImportsItsBankTransactions) {
    company.reconcileFrom(statementFixture("seed17_investment.ofx"));
    TestDriver ui = reconcile();
    ui.press("?Next");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Record Not Available|during GET(BankImport,RecNo), RetrieveRecords10");
    ui.answer(1);
    ASSERT_FALSE(ui.showsMessage()) << ui.describe();
    EXPECT_EQ(ui.text("?BALAMT"), "0.00");
    EXPECT_EQ(ui.text("?ACCOUNTID"), "777");
    EXPECT_EQ(ui.text("?GLR:AutoStartDate"), "1/ 1/24");
    EXPECT_EQ(ui.text("?GLR:AutoEndDate"), "1/31/24");
    EXPECT_EQ(ui.rowCount("?StatementLines"), 1);
    EXPECT_EQ(ui.text("?TOTALDEPOSITS"), "25.00");
    EXPECT_EQ(company.statementLines().size(), 1u);
    leave(ui);
}

// A file cut off inside its ledger balance, or just after it, as a transfer cut short leaves it:
// every line and the balance the file holds come in, as from the whole file. Cut before its amount
// the balance is none of the statement's, and the file is refused with the line of the balance.
TEST_F(StatementStepTest, AFileCutOffInsideOrJustAfterItsLedgerBalanceKeepsItsBalance) {
    const std::string whole = sgmlStatement(
        sgmlTransaction("20240105", "-200.00", "F1", "1001") + sgmlTransaction("20240110", "500.00", "F2"), "1300.00");
    auto upTo = [&](const std::string& text) { return whole.substr(0, whole.find(text) + text.size()); };
    for (const auto& [name, content] : {std::pair{"whole.ofx", whole},
                                        {"inside.ofx", upTo("<DTASOF>20240131\r\n")},
                                        {"after.ofx", upTo("</LEDGERBAL>\r\n")}}) {
        SCOPED_TRACE(name);
        company.reconcileFrom(company.writeFile(name, content));
        TestDriver ui = reconcile();
        ui.press("?Next");
        ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
        EXPECT_EQ(ui.rowCount("?StatementLines"), 2);
        EXPECT_EQ(ui.text("?BALAMT"), "1,300.00");
        EXPECT_EQ(ui.text("?BEGBAL"), "1,000.00");
        leave(ui);
        ASSERT_TRUE(company.statementLines().empty());  // cancelled: the run's lines go
    }
    const std::string before = upTo("<LEDGERBAL>\r\n");
    const int line = static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    company.reconcileFrom(company.writeFile("before.ofx", before));
    TestDriver ui = reconcile();
    ui.press("?Next");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "ERROR - The statement file cannot be read.|line " + std::to_string(line) +
                                     ": the file ends inside the ledger balance that begins on this line.");
    ui.answer(1);
    EXPECT_EQ(ui.rowCount("?StatementLines"), 0);
    EXPECT_TRUE(company.statementLines().empty());
    leave(ui);
}

// A file that holds no bank statement is refused whatever else it holds: here only an account list
// (an account "0000000001" of type "SAVINGS", no dates, no transactions).
TEST_F(StatementStepTest, AFileOfAnAccountListAloneIsRefused) {
    const std::string file =
        "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX>\r\n<SIGNUPMSGSRSV1>\r\n<ACCTINFOTRNRS>\r\n"
        "<TRNUID>1\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<ACCTINFORS>\r\n<DTACCTUP>20240131\r\n"
        "<ACCTINFO>\r\n<DESC>Savings\r\n<BANKACCTINFO>\r\n<BANKACCTFROM>\r\n<BANKID>121000358\r\n"
        "<ACCTID>0000000001\r\n<ACCTTYPE>SAVINGS\r\n</BANKACCTFROM>\r\n<SUPTXDL>Y\r\n<XFERSRC>Y\r\n<XFERDEST>Y\r\n"
        "<SVCSTATUS>ACTIVE\r\n</BANKACCTINFO>\r\n</ACCTINFO>\r\n</ACCTINFORS>\r\n</ACCTINFOTRNRS>\r\n"
        "</SIGNUPMSGSRSV1>\r\n</OFX>\r\n";
    company.reconcileFrom(company.writeFile("accounts.ofx", file));
    TestDriver ui = reconcile();
    ui.press("?Next");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "ERROR - The statement file cannot be read.|line " +
                                     std::to_string(std::count(file.begin(), file.end(), '\n') + 1) +
                                     ": the file holds no bank statement.");
    ui.answer(1);
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(ui.text("?ACCOUNTID"), "");
    EXPECT_EQ(ui.text("?ACCOUNTTYPE"), "");
    EXPECT_EQ(ui.rowCount("?StatementLines"), 0);
    EXPECT_TRUE(company.statementLines().empty());
    leave(ui);
}

// The second import of a run whose file is refused still undoes the first one (its lines go) before
// the refusal is told; the statement's figures are then worked out from no statement.
TEST_F(StatementStepTest, ARefusedFileStillUndoesTheRunsEarlierImport) {
    company.reconcileFrom(
        company.writeFile("jan.ofx", sgmlStatement(sgmlTransaction("20240105", "-200.00", "F1", "1001") +
                                                       sgmlTransaction("20240110", "500.00", "F2"),
                                                   "1300.00")));
    const uint32_t earlier = company.statementLine("12/20", "-30.00", "", 0, "EARLIER");
    TestDriver ui = reconcile();
    ui.press("?Next");
    ASSERT_EQ(ui.rowCount("?StatementLines"), 2);
    ASSERT_EQ(company.statementLines().size(), 3u);
    const auto refusedFile = company.writeFile("notes.ofx", "Statement\r\n\r\n");
    ui.type("?GLM:BankFilename", refusedFile.string());
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Record Not Available|during NEXT(BankImport), RetrieveRecords03.1");
    EXPECT_EQ(company.statementLines().size(), 1u);  // undone before the user is told
    ui.answer(1);
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "ERROR - This file is not in the correct format.");
    ui.answer(1);
    ASSERT_EQ(company.statementLines().size(), 1u);
    EXPECT_EQ(company.statementLines()[0].RECORDID, earlier);  // a line of an earlier run stays
    EXPECT_EQ(ui.rowCount("?StatementLines"), 0);
    EXPECT_EQ(ui.text("?ACCOUNTID"), "");
    EXPECT_EQ(ui.text("?DTEND"), "");
    EXPECT_EQ(ui.text("?BALAMT"), "0.00");
    EXPECT_EQ(ui.text("?GLR:AutoEndDate"), "");
    leave(ui);
}
}  // namespace
