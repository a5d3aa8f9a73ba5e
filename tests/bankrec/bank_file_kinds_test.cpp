// Bank statement files as banks and card issuers really write them, each a small file of our own
// (the statement reader's fuzz seeds): XML (refused: no line begins with "OFXHEADER"), amounts of four
// places, transactions without an id, no statement period, several statements (some of them giving
// only a balance, or no period), no ledger balance or an empty one, transactions that cannot be read
// among good ones, and transactions that add up past what a figure holds. Each is read, then
// imported for a reconciliation of account 1000 whose previous statement ended at 1,000.00; the
// figures were worked out by hand from the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "bankrec/marking_list.h"
#include "bankrec/reconciliation_store.h"
#include "bankrec/statement_file_reader.h"
#include "bankrec/statement_import.h"
#include "bankrec/statement_lines.h"
#include "data/glmaster.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"
#include "runtime/records/local_record.h"
#include "tests/bankrec/bank_company.h"

namespace {

using namespace qrv;
using namespace qrvtest;

Date jan(int day) { return makeDate(1, day, 2024); }
Decimal dec(const char* s) { return Decimal::fromString(s); }

std::string fixtureText(const std::string& name) {
    std::ifstream in(statementFixture(name), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The line of the fixture on which the n-th occurrence (from 1) of the text stands.
int lineOf(const std::string& name, const std::string& text, int occurrence = 1) {
    const std::string s = fixtureText(name);
    size_t at = std::string::npos;
    for (int i = 0; i < occurrence; ++i) at = s.find(text, at == std::string::npos ? 0 : at + 1);
    EXPECT_NE(at, std::string::npos) << text;
    return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<long>(at), '\n'));
}

StatementReading read(const std::string& name) { return readStatementFileAt(statementFixture(name)); }

TEST(BankFileKinds, ReadsEachKindAsTheBankMeantIt) {
    for (const char* xml : {"seed07_xml_one_line.ofx", "seed08_xml_lines.qfx", "seed10_xml_written_as_sgml.ofx"}) {
        SCOPED_TRACE(xml);
        const StatementReading r = read(xml);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.reason, kNotAStatementFile);
    }
    {
        SCOPED_TRACE("amounts of four places");
        const StatementReading r = read("seed11_amounts_four_places.ofx");
        ASSERT_TRUE(r.ok()) << r.error.text();
        const BankStatement& s = r.file.statements.at(0);
        ASSERT_EQ(s.transactions.size(), 2u);
        EXPECT_EQ(s.transactions[0].amount, dec("115.83"));
        EXPECT_EQ(s.transactions[1].amount, dec("-20.50"));
        EXPECT_EQ(s.ledgerBalance, dec("1095.33"));
        ASSERT_EQ(s.skipped.size(), 1u);
        EXPECT_EQ(s.skipped[0].line, lineOf("seed11_amounts_four_places.ofx", "<STMTTRN>", 3));
        EXPECT_NE(s.skipped[0].reason.find("\"-0000000000001.2550\""), std::string::npos);
        EXPECT_NE(s.skipped[0].reason.find("fraction of a cent"), std::string::npos);
    }
    {
        SCOPED_TRACE("no period");
        const StatementReading r = read("seed13_no_period.qfx");
        ASSERT_TRUE(r.ok()) << r.error.text();
        const BankStatement& s = r.file.statements.at(0);
        EXPECT_EQ(s.start, Date());
        EXPECT_EQ(s.end, Date());
        EXPECT_EQ(s.transactions.size(), 2u);
    }
    {
        SCOPED_TRACE("several statements");
        const StatementReading r = read("seed14_several_statements.ofx");
        ASSERT_TRUE(r.ok()) << r.error.text();
        ASSERT_EQ(r.file.statements.size(), 3u);
        EXPECT_TRUE(r.file.statements[0].creditCard);
        EXPECT_EQ(r.file.statements[1].accountId, "000111");
        EXPECT_FALSE(r.file.statements[1].creditCard);
        EXPECT_EQ(r.file.statements[2].accountId, "000123456789");
        EXPECT_EQ(r.file.statements[2].ledgerBalance, dec("1225.00"));
    }
    {
        SCOPED_TRACE("several statements, two without a period");
        const std::string name = "seed20_several_statements_unreadable_ones.ofx";
        const StatementReading r = read(name);
        ASSERT_TRUE(r.ok()) << r.error.text();
        ASSERT_EQ(r.file.statements.size(), 3u);
        const BankStatement& balanceOnly = r.file.statements[0];
        EXPECT_EQ(balanceOnly.accountId, "000222");
        EXPECT_FALSE(balanceOnly.unread.has_value());
        EXPECT_EQ(balanceOnly.end, Date());
        EXPECT_EQ(balanceOnly.ledgerBalance, dec("5000.00"));
        const BankStatement& reconciled = r.file.statements[1];
        EXPECT_FALSE(reconciled.unread.has_value());
        EXPECT_EQ(reconciled.transactions.size(), 2u);
        EXPECT_EQ(reconciled.ledgerBalance, dec("1225.00"));
        EXPECT_FALSE(r.file.statements[2].unread.has_value());
        EXPECT_TRUE(r.file.statements[2].transactions.empty());
    }
    {
        SCOPED_TRACE("an empty ledger balance");
        const StatementReading r = read("seed21_empty_ledger_balance.ofx");
        ASSERT_TRUE(r.ok()) << r.error.text();
        EXPECT_FALSE(r.file.statements.at(0).hasLedgerBalance);
        EXPECT_FALSE(r.file.statements.at(0).unread.has_value());
    }
    {
        SCOPED_TRACE("no ledger balance");
        const StatementReading r = read("seed15_no_ledger_balance.ofx");
        ASSERT_TRUE(r.ok()) << r.error.text();
        EXPECT_FALSE(r.file.statements.at(0).hasLedgerBalance);
        EXPECT_EQ(r.file.statements.at(0).transactions.size(), 2u);
        EXPECT_EQ(r.file.statements.at(0).ledgerBalance, Decimal());
        EXPECT_TRUE(read("seed11_amounts_four_places.ofx").file.statements.at(0).hasLedgerBalance);
    }
    {
        SCOPED_TRACE("bad transactions among good ones");
        const StatementReading r = read("seed16_bad_transactions.ofx");
        ASSERT_TRUE(r.ok()) << r.error.text();
        const BankStatement& s = r.file.statements.at(0);
        ASSERT_EQ(s.transactions.size(), 2u);
        EXPECT_EQ(s.transactions[0].fitId, "B1");
        EXPECT_EQ(s.transactions[1].fitId, "B4");
        ASSERT_EQ(s.skipped.size(), 2u);
        EXPECT_EQ(s.skipped[0].line, lineOf("seed16_bad_transactions.ofx", "<STMTTRN>", 2));
        EXPECT_EQ(s.skipped[0].text(), "line " + std::to_string(s.skipped[0].line) +
                                           ": the posting date \"20240230\" of the transaction is not a date.");
        EXPECT_EQ(s.skipped[1].line, lineOf("seed16_bad_transactions.ofx", "<STMTTRN>", 3));
        EXPECT_NE(s.skipped[1].reason.find("\"12.3.4\""), std::string::npos);
    }
    {
        SCOPED_TRACE("an investment statement, and a file of sign-on alone");
        const StatementReading investment = read("seed17_investment.ofx");
        ASSERT_TRUE(investment.ok()) << investment.error.text();
        ASSERT_EQ(investment.file.statements.size(), 1u);
        const BankStatement& s = investment.file.statements[0];
        EXPECT_EQ(s.accountId, "777");
        EXPECT_EQ(s.start, makeDate(1, 1, 2024));
        EXPECT_EQ(s.end, makeDate(1, 31, 2024));
        ASSERT_EQ(s.transactions.size(), 1u);
        EXPECT_EQ(s.transactions[0].fitId, "I1");
        EXPECT_FALSE(s.hasLedgerBalance);
        // Sign-on alone holds no statement and stays refused.
        const StatementReading signOn = read("seed18_signon_only.ofx");
        EXPECT_FALSE(signOn.ok());
        EXPECT_NE(signOn.error.reason.find("holds no bank statement"), std::string::npos);
    }
}

// A transaction without an id gets one made from its date, amount, payee and its place among the
// statement's transactions alike in those: the same every time the file is read, different for two
// transactions alike, and whole within the 30 characters the duplicate test compares.
TEST(BankFileKinds, GivesATransactionWithoutAnIdAStableOne) {
    const StatementReading first = read("seed12_empty_fitid.ofx");
    ASSERT_TRUE(first.ok()) << first.error.text();
    const auto& t = first.file.statements.at(0).transactions;
    ASSERT_EQ(t.size(), 4u);
    std::set<std::string> ids;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(t[i].fitIdMade);
        EXPECT_LE(t[i].fitId.size(), 30u);
        EXPECT_TRUE(std::regex_match(t[i].fitId, std::regex("~202401(12|15)-[0-9a-f]{16}"))) << t[i].fitId;
        ids.insert(t[i].fitId);
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_FALSE(t[3].fitIdMade);
    EXPECT_EQ(t[3].fitId, "C1");
    const StatementReading again = read("seed12_empty_fitid.ofx");
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(again.file.statements.at(0).transactions[i].fitId, t[i].fitId);
}

class BankFileImportTest : public ::testing::Test {
protected:
    ImportOutcome import(const std::string& name, GLRECRecord& r, const ImportQuestions& ask) {
        ImportOutcome o;
        onDisplay([&] { o = importStatement(statementFixture(name).string(), r, figures, ask); });
        return o;
    }

    int reconciliations() {
        int n = 0;
        LocalRecord<GLRECRecord> r;
        r.file().set("KEYRECORDID");
        while (r.file().tryNext() == 0) ++n;
        return n;
    }

    BankCompany company;
    StatementFileFigures figures;
};

TEST_F(BankFileImportTest, ImportsEachKindWithItsFiguresWorkedOutByHand) {
    const struct {
        const char* file;
        const char* bankAccountId;
        int added, unread;
        const char *ending, *beginning, *deposits, *checks, *other, *totalChecks;
        Date start, end;
        size_t notes = 0;
    } cases[] = {
        {"seed11_amounts_four_places.ofx", "", 2, 1, "1095.33", "1000.00", "115.83", "0.00", "20.50", "-20.50", jan(1),
         jan(31)},
        {"seed12_empty_fitid.ofx", "", 4, 0, "870.15", "1000.00", "0.00", "100.00", "29.85", "-129.85", jan(1),
         jan(31)},
        // no period: the reconciliation keeps its own, as for the same file again
        {"seed13_no_period.qfx", "", 2, 0, "1210.00", "1000.00", "250.00", "0.00", "40.00", "-40.00", jan(1), jan(31)},
        // the statement of the reconciliation's bank account, the third of the file; the others left out
        {"seed14_several_statements.ofx", "000123456789", 2, 0, "1225.00", "1000.00", "300.00", "75.00", "0.00",
         "-75.00", jan(1), jan(31), 1},
        // no bank account yet: the file's first bank statement (not the card's before it)
        {"seed14_several_statements.ofx", "", 1, 0, "88.00", "100.00", "0.00", "0.00", "12.00", "-12.00", jan(1),
         jan(31), 1},
        // the reconciliation's statement between one of only a balance and one without a period
        {"seed20_several_statements_unreadable_ones.ofx", "000123456789", 2, 0, "1225.00", "1000.00", "300.00", "75.00",
         "0.00", "-75.00", jan(1), jan(31), 1},
        // no bank account yet: the file's first bank statement, a balance without transactions or period
        {"seed20_several_statements_unreadable_ones.ofx", "", 0, 0, "5000.00", "5000.00", "0.00", "0.00", "0.00",
         "0.00", jan(1), jan(31), 1},
        // no ledger balance, or an empty one: a balance of 0 (the user told so)
        {"seed15_no_ledger_balance.ofx", "", 2, 0, "0.00", "-340.00", "400.00", "0.00", "60.00", "-60.00", jan(1),
         jan(31)},
        {"seed21_empty_ledger_balance.ofx", "", 2, 0, "0.00", "-340.00", "400.00", "0.00", "60.00", "-60.00", jan(1),
         jan(31)},
        {"seed16_bad_transactions.ofx", "", 2, 2, "1300.00", "1000.00", "500.00", "200.00", "0.00", "-200.00", jan(1),
         jan(31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        for (const GLRECDETRecord& line : company.statementLines()) {
            LocalRecord<GLRECDETRecord> d;
            d.rec.RECORDID = line.RECORDID;
            ASSERT_EQ(d.file().tryFetch("KEYRECORDID"), 0);
            ASSERT_EQ(d.file().tryDeleteRecord(), 0);
        }
        GLRECRecord r = company.newReconciliation();
        r.BankAccountID = c.bankAccountId;
        int skippedAsked = 0;
        ImportQuestions ask;
        ask.importWithoutSkipped = [&](const std::vector<StatementFileError>& skipped) {
            skippedAsked = static_cast<int>(skipped.size());
            return true;
        };
        const ImportOutcome o = import(c.file, r, ask);
        ASSERT_TRUE(o.imported) << o.refusal;
        EXPECT_EQ(o.added, c.added);
        EXPECT_EQ(static_cast<int>(o.unread.size()), c.unread);
        EXPECT_EQ(skippedAsked, c.unread);
        EXPECT_EQ(static_cast<int>(company.statementLines().size()), c.added);
        EXPECT_EQ(r.STATEMENTENDINGBALANCE, dec(c.ending));
        EXPECT_EQ(r.STATEMENTBEGINNINGBALANCE, dec(c.beginning));
        EXPECT_EQ(figures.beginningBalance, dec(c.beginning));
        EXPECT_EQ(r.STATEMENTTOTALDEPOSITS, dec(c.deposits));
        EXPECT_EQ(r.STATEMENTTOTALCHECKS, dec(c.checks));
        EXPECT_EQ(r.STATEMENTTOTALOTHER, dec(c.other));
        EXPECT_EQ(figures.totalChecks, dec(c.totalChecks));
        EXPECT_EQ(figures.totalDeposits, dec(c.deposits));
        EXPECT_EQ(r.AutoStartDate, c.start);
        EXPECT_EQ(r.AutoEndDate, c.end);
        EXPECT_EQ(o.notes.size(), c.notes);
    }
}

TEST_F(BankFileImportTest, TheNotesAndQuestionsOfEachKind) {
    // The file's other statements are named as left out, those that cannot be read with the reason.
    const std::string several = "seed20_several_statements_unreadable_ones.ofx";
    GLRECRecord r = company.newReconciliation();
    r.BankAccountID = "000123456789";
    ImportOutcome o = import(several, r, {});
    ASSERT_TRUE(o.imported) << o.refusal;
    ASSERT_EQ(o.notes.size(), 1u);
    EXPECT_EQ(o.notes[0].title, "Statements Left Out");
    EXPECT_EQ(o.notes[0].text,
              "The statement file also holds statements of other accounts, which are left out:"
              "|the statement of account \"000222\"|the statement of account \"000333\"");
    const std::string unreadable =
        company
            .writeFile("unreadable.ofx",
                       sgmlStatements({sgmlStatement(sgmlTransaction("20240110", "-9.00", "X1"), "1.00", "20240101",
                                                     "2024-01-31", "20240131", "000333"),
                                       sgmlStatement({}, "1000.00")}))
            .string();
    const int unreadableLine = [&] {
        std::ifstream in(unreadable, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + long(text.find("<STMTRS>")), '\n'));
    }();
    r = company.newReconciliation();
    onDisplay([&] { o = importStatement(unreadable, r, figures, {}); });
    ASSERT_TRUE(o.imported) << o.refusal;
    ASSERT_EQ(o.notes.size(), 1u);
    EXPECT_EQ(o.notes[0].text, "The statement file also holds statements of other accounts, which are left out:|line " +
                                   std::to_string(unreadableLine) +
                                   ": the statement of account \"000333\" has a period (DTSTART and DTEND) that is "
                                   "not two dates.");
    o = import("seed14_several_statements.ofx", r, {});
    ASSERT_EQ(o.notes.size(), 1u);
    EXPECT_EQ(o.notes[0].text,
              "The statement file also holds statements of other accounts, which are left out:"
              "|the statement of account \"4111222233334444\"|the statement of account \"000111\"");

    // The reconciliation's own statement cannot be read: the file is refused with the reason.
    for (const GLRECDETRecord& line : company.statementLines()) {
        LocalRecord<GLRECDETRecord> d;
        d.rec.RECORDID = line.RECORDID;
        ASSERT_EQ(d.file().tryFetch("KEYRECORDID"), 0);
        ASSERT_EQ(d.file().tryDeleteRecord(), 0);
    }
    r = company.newReconciliation();
    r.BankAccountID = "000333";
    onDisplay([&] { o = importStatement(unreadable, r, figures, {}); });
    EXPECT_FALSE(o.imported);
    EXPECT_EQ(o.refusal, "ERROR - The statement file cannot be read.|line " + std::to_string(unreadableLine) +
                             ": the statement of account \"000333\" has a period (DTSTART and DTEND) that is not "
                             "two dates.");
    EXPECT_TRUE(company.statementLines().empty());

    // None of the file's statements is the reconciliation's: the mismatch question names the first
    // bank statement; No imports nothing.
    r = company.newReconciliation();
    r.BankAccountID = "555";
    std::string asked;
    ImportQuestions ask;
    ask.importOtherAccount = [&](const std::string& file, const std::string& known) {
        asked = file + " for " + known;
        return false;
    };
    o = import("seed14_several_statements.ofx", r, ask);
    EXPECT_EQ(asked, "000111 for 555");
    EXPECT_FALSE(o.imported);

    // A credit-card account takes the card's statement.
    LocalRecord<GLMASTERRecord> card;
    card.rec.AccountNumber = "1010";
    ASSERT_EQ(card.file().tryFetch("KEYACCOUNT"), 0);
    card.rec.AccountType = "V";
    ASSERT_EQ(card.file().tryUpdate(), 0);
    r = company.newReconciliation("1010");
    o = import("seed14_several_statements.ofx", r, {});
    ASSERT_TRUE(o.imported) << o.refusal;
    EXPECT_EQ(r.BankAccountID.str(), "4111222233334444");
    EXPECT_EQ(r.STATEMENTENDINGBALANCE, dec("-45.10"));
    EXPECT_EQ(r.STATEMENTBEGINNINGBALANCE, dec("0.00"));
    EXPECT_EQ(r.STATEMENTTOTALOTHER, dec("45.10"));
}

// Which of a file's statements is the reconciliation's when their ids share the characters the
// reconciliation keeps: the statement whose whole id is the one kept wins unasked; one that alone
// begins with it is taken unasked; several that do are asked about in file order, the first
// answered Yes imported and none when every answer is No.
TEST_F(BankFileImportTest, StatementsWhoseIdsShareTheKeptCharacters) {
    const std::string kept = "12345678901234567830";
    struct Case {
        std::vector<std::string> ids;  // the file's statements, in order
        std::vector<bool> answers;  // to the questions, in order
        std::vector<std::string> asked;
        std::string imported;  // the statement imported (by its id), blank for none
    } cases[] = {
        {{kept + "01", kept}, {}, {}, kept},
        {{"999", kept + "00"}, {}, {}, kept + "00"},
        {{kept + "01", kept + "00"}, {false, true}, {kept + "01", kept + "00"}, kept + "00"},
        {{kept + "01", kept + "00"}, {true}, {kept + "01"}, kept + "01"},
        {{kept + "01", kept + "00"}, {false, false}, {kept + "01", kept + "00"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids.front() + " then " + c.ids.back());
        std::vector<std::string> files;
        for (const std::string& id : c.ids)
            files.push_back(sgmlStatement(sgmlTransaction("20240110", "-10.00", id), "990.00", "20240101", "20240131",
                                          "20240131", id));
        const std::filesystem::path path = company.writeFile("shared.ofx", sgmlStatements(files));
        GLRECRecord r = company.newReconciliation();
        r.BankAccountID = kept;
        std::vector<std::string> asked;
        ImportQuestions ask;
        ask.importOtherAccount = [&](const std::string& file, const std::string& known) {
            EXPECT_EQ(known, kept);
            asked.push_back(file);
            return asked.size() <= c.answers.size() && c.answers[asked.size() - 1];
        };
        ImportOutcome o;
        onDisplay([&] { o = importStatement(path.string(), r, figures, ask); });
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(o.imported, !c.imported.empty()) << o.refusal;
        const std::vector<GLRECDETRecord> lines = company.statementLines();
        ASSERT_EQ(lines.size(), c.imported.empty() ? 0u : 1u);
        if (!c.imported.empty()) { EXPECT_EQ(clip(lines[0].FitID.str()), c.imported); }
        EXPECT_EQ(r.BankAccountID.str(), kept);
        onDisplay([&] { ASSERT_FALSE(moveStatementLines("1000", StatementLineEvent::RunUndone).failed()); });
    }
}

// "&Stop" to the transactions left out, and "&Abort" to a file whose transactions end before the day
// of its ledger balance (no end date at all is earlier than any), store nothing.
TEST_F(BankFileImportTest, StoppingAtAQuestionStoresNothing) {
    GLRECRecord r = company.newReconciliation();
    ImportQuestions stop;
    stop.importWithoutSkipped = [](const std::vector<StatementFileError>&) { return false; };
    std::vector<std::pair<Date, Date>> earlyEnds;
    stop.continueWithEarlyEnd = [&](Date asOf, Date end) {
        earlyEnds.emplace_back(asOf, end);
        return false;
    };
    for (const char* file : {"seed16_bad_transactions.ofx", "seed13_no_period.qfx"}) {
        SCOPED_TRACE(file);
        const ImportOutcome o = import(file, r, stop);
        EXPECT_FALSE(o.imported);
        EXPECT_TRUE(company.statementLines().empty());
        EXPECT_EQ(r.STATEMENTENDDATE, 0);
        EXPECT_EQ(r.BankAccountID.str(), "");
    }
    EXPECT_EQ(earlyEnds, (std::vector<std::pair<Date, Date>>{{jan(28), Date()}}));
}

TEST_F(BankFileImportTest, TransactionsWithoutAnIdAreFoundAgainOnTheNextImport) {
    GLRECRecord r = company.newReconciliation();
    ImportOutcome o = import("seed12_empty_fitid.ofx", r, {});
    ASSERT_TRUE(o.imported) << o.refusal;
    EXPECT_EQ(o.added, 4);
    MarkingList none;
    onDisplay([&] {
        LocalRecord<GLMASTERRecord> m;
        m.rec.AccountNumber = "1000";
        ASSERT_EQ(m.file().tryFetch("KEYACCOUNT"), 0);
        ASSERT_TRUE(saveReconciliationWork(r, m.rec, none));
    });
    o = import("seed12_empty_fitid.ofx", r, {});
    ASSERT_TRUE(o.imported) << o.refusal;
    EXPECT_EQ(o.added, 0);
    EXPECT_EQ(o.skipped, 4);
    EXPECT_EQ(company.statementLines().size(), 4u);
}

// Transactions that add up past 9,999,999,999,999.99 are refused before anything is written, the
// message naming the line where the sum passes and the limit; lines already on file that would
// carry the period's figures past it refuse the import as well.
TEST_F(BankFileImportTest, SumsPastWhatAFigureHoldsAreRefusedAndNothingIsStored) {
    GLRECRecord r = company.newReconciliation();
    ImportOutcome o = import("seed19_sums_past_limit.ofx", r, {});
    EXPECT_FALSE(o.imported);
    EXPECT_EQ(o.refusal, "ERROR - The statement file cannot be read.|line " +
                             std::to_string(lineOf("seed19_sums_past_limit.ofx", "<STMTTRN>", 2)) +
                             ": the transactions up to this line add up to 19,999,999,999,999.98, past "
                             "9,999,999,999,999.99, the largest figure a statement holds.");
    EXPECT_TRUE(company.statementLines().empty());
    EXPECT_EQ(reconciliations(), 0);

    company.statementLine("01/20", "-9999999999999.99", "", 0, "EARLIER");
    const auto one = company.writeFile(
        "one.ofx", sgmlStatement(sgmlTransaction("20240105", "-9999999999999.99", "NEW"), "-9999999999999.99"));
    std::vector<MessageBox> shown;
    shown = onDisplay([&] { o = importStatement(one.string(), r, figures, {}); });
    EXPECT_FALSE(o.imported);
    ASSERT_EQ(company.statementLines().size(), 1u);
    EXPECT_EQ(company.statementLines()[0].FitID.str(), "EARLIER");
    EXPECT_EQ(company.statementLines()[0].Marked, 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().text.find("add up past 9,999,999,999,999.99"), std::string::npos) << shown.back().text;
}

// A statement period widened over lines already on file whose sums pass what a figure holds: the
// figures are refused, the user told, and the reconciliation keeps the figures it had.
TEST_F(BankFileImportTest, APeriodWhoseLinesAddUpPastAFigureChangesNothing) {
    company.statementLine("02/10", "-9999999999999.99", "", 0, "F1");
    company.statementLine("02/11", "-9999999999999.99", "", 0, "F2");
    GLRECRecord r = company.newReconciliation();
    r.STATEMENTENDINGBALANCE = dec("1300.00");
    const GLRECRecord before = r;
    figures.beginningBalance = dec("1000.00");
    r.AutoEndDate = makeDate(2, 29, 2024);
    bool refreshed = true;
    const std::vector<MessageBox> shown = onDisplay([&] { refreshed = refreshStatementFigures(r, figures); });
    EXPECT_FALSE(refreshed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "The statement's figures over the lines of its period add up past 9,999,999,999,999.99, the largest "
              "figure a statement holds: the period is not changed.");
    EXPECT_EQ(r.STATEMENTENDINGBALANCE, before.STATEMENTENDINGBALANCE);
    EXPECT_EQ(r.STATEMENTTOTALOTHER, before.STATEMENTTOTALOTHER);
}

// Three good files (one element a line; a card statement; three statements in one file) cut short
// after every line, in the middle of every line and at every character of each ledger balance's
// amount, as a transfer broken off leaves them: each cut is refused, or imported with the ledger
// balance the whole file gives its statement, or imported with a balance of 0 once the user was
// told the ledger balance was looked for in vain — never with 0, or with an amount cut short,
// without a word.
TEST_F(BankFileImportTest, AFileCutShortIsNeverImportedWithABalanceItDoesNotGiveUnsaid) {
    const std::string notFound = "Record Not Available|during GET(BankImport,RecNo), RetrieveRecords10";
    for (const char* name : {"seed01_sgml_crlf.ofx", "seed09_sgml_credit_card.qfx", "seed14_several_statements.ofx"}) {
        SCOPED_TRACE(name);
        const std::string whole = fixtureText(name);
        std::map<std::string, std::string> balances;  // of each statement of the whole file, by its account
        const StatementReading wholeReading = readStatementFile(whole);
        ASSERT_TRUE(wholeReading.ok()) << wholeReading.error.text();
        for (const BankStatement& statement : wholeReading.file.statements) {
            ASSERT_TRUE(statement.hasLedgerBalance) << statement.accountId;
            balances[statementAccountId(statement.accountId)] = statement.ledgerBalance.toString(2);
        }
        std::vector<size_t> cuts;
        for (size_t start = 0, end; start < whole.size(); start = end + 1) {
            end = whole.find('\n', start);
            if (end == std::string::npos) end = whole.size() - 1;
            cuts.push_back(start + (end - start) / 2);
            cuts.push_back(end + 1);
        }
        for (size_t at = whole.find("<BALAMT>"); at != std::string::npos; at = whole.find("<BALAMT>", at + 1))
            for (size_t cut = at; cut <= whole.find('\n', at); ++cut) cuts.push_back(cut);  // in each amount
        int told = 0, refused = 0;
        for (const size_t cut : cuts) {
            SCOPED_TRACE("cut after " + std::to_string(cut) + " characters");
            const std::filesystem::path file = company.writeFile("cut.ofx", whole.substr(0, cut));
            GLRECRecord r = company.newReconciliation();
            ImportOutcome o;
            const std::vector<MessageBox> shown =
                onDisplay([&] { o = importStatement(file.string(), r, figures, {}); });
            const bool saidSo =
                std::any_of(shown.begin(), shown.end(), [&](const MessageBox& m) { return m.text == notFound; });
            told += saidSo ? 1 : 0;
            if (!o.imported) {
                ++refused;
                continue;
            }
            const std::string balance = Decimal(r.StatementLedgerBalance).toString(2);
            EXPECT_EQ(balance, saidSo ? "0.00" : balances.at(figures.accountId));
        }
        EXPECT_GT(told, 0);
        EXPECT_GT(refused, 0);
        const std::vector<MessageBox> wholeShown = onDisplay([&] {  // the whole file: nothing to say
            GLRECRecord r = company.newReconciliation();
            ASSERT_TRUE(importStatement(statementFixture(name).string(), r, figures, {}).imported);
        });
        EXPECT_TRUE(wholeShown.empty()) << wholeShown.front().text;
    }
}

}  // namespace
