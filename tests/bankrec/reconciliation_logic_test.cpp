// The reconciliation's rules without windows, on a small company: which lines are offered and how
// they count, the book and outstanding figures, the import of a statement file, the matching, the
// adjusting entry and the three ways a run ends — each multi-record step tested by making its
// writes fail one at a time.
#include <gtest/gtest.h>

#include "bankrec/adjusting_entry.h"
#include "bankrec/book_balances.h"
#include "bankrec/cash_line.h"
#include "bankrec/check_number.h"
#include "bankrec/marking_list.h"
#include "bankrec/outstanding_totals.h"
#include "bankrec/reconciliation_store.h"
#include "bankrec/statement_import.h"
#include "bankrec/statement_matching.h"
#include "data/glmaster.h"
#include "ledger/posting_engine.h"
#include "ledger/statement_line_state.h"
#include "runtime/records/local_record.h"
#include "runtime/records/transaction.h"
#include "support/balance_rule.h"
#include "support/write_faults.h"
#include "tests/bankrec/bank_company.h"

namespace {

using namespace qrv;
using namespace qrvtest;

// Calls the reconciliation's functions directly on a small set of ledger and statement records and
// checks both the returned figures and what is on file afterwards. Each fixture test posts ledger
// lines and statement lines to its own BankCompany, fills a MarkingList from a GLRECRecord, and
// passes the two through matching, saving, finishing or cancelling. The Marked number of a
// statement line carries its progress between those steps, so many checks follow that number. The
// last tests repeat a step with one write failing at a time and compare snapshots of the company's
// contents, then look at the message boxes shown.
Date jan(int day) { return makeDate(1, day, 2024); }
Decimal dec(const char* s) { return Decimal::fromString(s); }

// Reads the account afresh from file and returns a copy, so changing the result alters nothing
// stored. A failed fetch is recorded as a test failure, but the record is still returned.
GLMASTERRecord account(const std::string& number) {
    LocalRecord<GLMASTERRecord> m;
    m.rec.AccountNumber = number;
    EXPECT_EQ(m.file().tryFetch("KEYACCOUNT"), 0);
    return m.rec;
}

// The source decides before the side does. A payroll debit with an employee is a check, while the
// same debit without one falls back to its side and is not. For a payables debit on an invoice the
// check number decides: with 1001 it is a check, without a number it is a refund and so a deposit.
TEST(CashLine, ChecksAndDepositsBySourceAndSide) {
    const struct {
        const char* journal;
        char side;
        uint32_t employee, vendor, customer, invoice;
        const char* checkNo;
        bool check;
    } cases[] = {
        {"P/R", 'D', 7, 0, 0, 0, "", true},  // a voided payroll check
        {"A/P", 'C', 0, 9, 0, 0, "1001", true}, {"A/P", 'D', 0, 9, 0, 4, "", false},  // an invoice refund
        {"A/P", 'D', 0, 9, 0, 4, "1001", true}, {"C/R", 'C', 0, 0, 3, 0, "", false},
        {"C/R", 'D', 0, 0, 0, 0, "", false},    {"G/J", 'C', 0, 0, 0, 0, "", true},
        {"P/R", 'D', 0, 0, 0, 0, "", false},  // no employee: by its side
    };
    // The trace names journal and side only, so the two A/P debit cases share a label; the check
    // number tells them apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.journal) + " " + c.side);
        GLTRANSRecord t;
        t.JournalID = c.journal;
        t.CreditDebit = std::string(1, c.side);
        t.EmployeeID = c.employee;
        t.VendorID = c.vendor;
        t.CustomerID = c.customer;
        t.APInvoiceID = c.invoice;
        t.CheckNo = c.checkNo;
        EXPECT_EQ(isCheckLine(t), c.check);
    }
}

// Three readings of the same free text. The value ignores blanks and leading zeros, gives 0 for
// text that is not a number and stops at the largest 64-bit value instead of wrapping. The key
// makes 123 and 00123 equal without confusing 123 with 1230. The sort form pads to 15 characters,
// because as plain text "100" would come before "99", and it drops what follows a colon.
TEST(CheckNumber, ReadsComparesAndSortsFreeText) {
    EXPECT_EQ(checkNumberValue(" 0105 "), 105u);
    EXPECT_EQ(checkNumberValue("A12"), 0u);
    EXPECT_EQ(checkNumberValue("99999999999999999999999"), UINT64_MAX);
    EXPECT_EQ(checkNumberKey("123"), checkNumberKey("00123"));
    EXPECT_NE(checkNumberKey("123"), checkNumberKey("1230"));
    EXPECT_EQ(markingSortForm("99"), "000000000000099");
    EXPECT_EQ(markingSortForm("100"), "000000000000100");
    EXPECT_EQ(markingSortForm("1001:2"), "000000000001001");
    // Padded numbers begin with a digit, and digits sort before letters, so numbered checks come
    // ahead of a number such as A12.
    EXPECT_LT(markingSortForm("100"), markingSortForm("A12"));
}

// GoogleTest builds a new fixture object for each test, so each test starts with its own company
// and the record positions checked below do not depend on the order of the tests.
class ReconciliationLogicTest : public ::testing::Test {
protected:
    BankCompany company;
};

// Of the eight lines posted five are offered: checks 99, 100 and A12 and the deposits of 25.00 and
// 70.00. The blank status, the cleared line and the February line keep the other three out.
TEST_F(ReconciliationLogicTest, MarkingListOffersLinesInsideTheCutoffAndKeepsItsTotals) {
    company.post({.side = 'C', .amount = "100.00", .date = jan(3), .checkNo = "100"});
    company.post({.side = 'C', .amount = "99.00", .date = jan(4), .checkNo = "99"});
    company.post({.side = 'D', .amount = "25.00", .date = jan(5)});
    company.post({.side = 'C', .amount = "25.00", .date = jan(6), .checkNo = "A12"});
    company.post({.side = 'D', .amount = "40.00", .date = jan(7), .status = ""});  // blank: not offered
    company.post({.side = 'D', .amount = "50.00", .date = jan(8), .status = "C"});  // cleared
    company.post({.side = 'D', .amount = "60.00", .date = makeDate(2, 2, 2024), .period = 2});  // after the cut-off
    company.post({.side = 'D', .amount = "70.00", .date = jan(9), .status = "M"});
    GLRECRecord r = company.newReconciliation();
    r.CutoffDate = jan(31);
    MarkingList list;
    list.fill(r);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].checkNo, "");  // without a check number first, then 99, 100, A12
    EXPECT_EQ(list[2].checkNo, "99");
    EXPECT_EQ(list[3].checkNo, "100");
    EXPECT_EQ(list[4].checkNo, "A12");
    EXPECT_EQ(list.clearedDeposits(), dec("70.00"));  // the saved mark comes back counted

    // Marking and unmarking the same row must bring the total back to exactly zero, since a toggle
    // adds or takes off the row's amount.
    list.toggle(2);
    list.toggle(2);
    EXPECT_EQ(list.clearedChecks(), Decimal());
    list.toggle(4);
    // Both ends of the range count, and marking is not toggling: row 1, the 70.00 deposit already
    // marked, stays marked. Rows 2 and 3 add 99.00 and 100.00 to the 25.00 of row 4, which gives
    // -224.00, checks being negative.
    list.markRange(1, 3);
    EXPECT_EQ(list.clearedChecks(), dec("-224.00"));
    EXPECT_EQ(list.clearedDeposits(), dec("70.00"));  // the deposit of 25 lies outside the range
    list.unmarkAll();
    EXPECT_TRUE(list.nothingMarked());

    // A12 has the value 0, so it is taken along with the two deposits without a number and check
    // 99. That makes four lines, and only check 100 in row 3 stays unmarked.
    const std::vector<size_t> ranged = list.markCheckNumbers(0, 99);  // 0 takes the lines without a number
    EXPECT_EQ(ranged.size(), 4u);
    EXPECT_FALSE(list[3].marked);
    // Amounts are searched with their sign, so a check of 25.00 is looked for as -25.00.
    const std::optional<size_t> found = list.search(MarkingSearch::Amount, "", Date(), dec("-25.00"), 0, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(list.search(MarkingSearch::CheckNo, "7777", Date(), Decimal(), 0, 2), std::nullopt);

    // With no cut-off date the fiscal period is the limit. The February line was posted in period
    // 2 and is still left out, so the same five lines come back.
    r.CutoffDate = 0;
    r.CutoffFP = 1;
    list.fill(r, nullptr);
    EXPECT_EQ(list.size(), 5u);
}

// The outstanding totals are summed from the marks written provisionally, and the write is rolled
// back: the sums are those of the marks, and the ledger keeps its statuses.
TEST_F(ReconciliationLogicTest, BookBalancesCountBlankStatusLinesAndOutstandingTotalsKeepNoWrite) {
    // The lines are chosen so that each figure leaves out something different: a blank status, a
    // cleared line and one after the cut-off. The current balance takes them all: 1000 + 500 + 40
    // + 10 - 300 - 20 - 5 = 1225.
    const uint32_t check = company.post({.side = 'C', .amount = "300.00", .date = jan(3), .checkNo = "1001"});
    company.post({.side = 'D', .amount = "500.00", .date = jan(4)});
    company.post({.side = 'D', .amount = "40.00", .date = jan(7), .status = ""});
    company.post({.side = 'C', .amount = "20.00", .date = jan(8), .checkNo = "1002"});
    company.post({.side = 'D', .amount = "10.00", .date = jan(9), .status = "C"});
    company.post({.side = 'C', .amount = "5.00", .date = makeDate(2, 3, 2024), .period = 2});
    GLRECRecord r = company.newReconciliation();
    r.CutoffDate = jan(31);
    const BookBalances b = bookBalances(r);
    EXPECT_TRUE(b.balanceRowFound);
    EXPECT_EQ(b.currentBalance, dec("1225.00"));
    EXPECT_EQ(b.beginning, dec("1010.00"));  // the opening 1000 and the cleared 10
    EXPECT_EQ(b.asOfCutoff, dec("1230.00"));  // all but the February line
    // The amount can only be the February credit, which has no check number. This figure is
    // therefore not held to the cut-off, and it keeps the sign of a credit.
    EXPECT_EQ(b.lastDepositAmount, dec("-5.00"));

    MarkingList list;
    list.fill(r);
    // Marking the check of 300.00 takes it out of the outstanding lines. Check 1002 remains with
    // -20.00, and the deposits are 500.00 plus the 40.00 of blank status, which the list does not
    // offer but the totals count.
    list.toggle(*list.find(check));
    const OutstandingTotals t = outstandingTotals(r, list);
    EXPECT_EQ(t.openChecks(), dec("-20.00"));
    EXPECT_EQ(t.openDeposits(), dec("540.00"));
    EXPECT_EQ(t.lines.size(), 3u);

    // The same sums by hand: the marks written provisionally, summed, rolled back.
    Decimal numbered, unnumbered;
    {
        // The transaction covers the ledger lines' file, so the statuses written below can be read
        // back by the scan and still be undone together.
        Transaction provisional({&GLTRANSRecord::descriptor()});
        ASSERT_TRUE(provisional.opened());
        LocalRecord<GLTRANSRecord> l;
        for (const MarkingEntry& e : list.entries()) {
            l.rec.RecordID = e.recordId;
            ASSERT_EQ(l.file().tryFetch("KEYRECORDID"), 0);
            // Unmarked entries are written as "N" and marked ones as "M", so the scan can tell
            // them apart by status alone. The blank line of 40.00 has no entry in the list and
            // keeps its blank.
            l.rec.ClearedStatus = e.marked ? "M" : "N";
            ASSERT_EQ(l.file().tryUpdate(), 0);
        }
        // Starts a pass over the whole file in record order, reusing the buffer the updates used.
        // It reads every account and date, so the cut-off, the cash account and the status are
        // tested line by line.
        l.file().set("KEYRECORDID");
        while (l.file().tryNext() == 0) {
            if (l.rec.TransDate > r.CutoffDate || l.rec.AccountNumber.str() != "1000") continue;
            const std::string s = l.rec.ClearedStatus.str();
            // Blank and "N" both mean outstanding here; "M" and "C" are passed over. Leaving out
            // the blank would lose 40.00 and give 500.00 instead of 540.00.
            if (s != "" && s != "N") continue;
            const Decimal a = l.rec.CreditDebit.str() == "C" ? -Decimal(l.rec.Amount) : Decimal(l.rec.Amount);
            (l.rec.CheckNo.str().empty() ? unnumbered : numbered) += a;
        }
        // The rollback has to come before the check of the stored status at the end, which would
        // otherwise read the provisional "M".
        ASSERT_EQ(provisional.rollback(), 0);
    }
    EXPECT_EQ(numbered, t.openChecks());
    EXPECT_EQ(unnumbered, t.openDeposits());
    EXPECT_EQ(company.posted(check).ClearedStatus.str(), "N");  // nothing written
}

// Statement lines start as 5, imported in this run, or 0, open. A match turns either into a
// matched state, while a line that conflicts with the books or finds no entry goes to the missing
// list. Book entries sharing a check number are matched as one sum: 100.00 + 200.00 agrees with
// the bank's 300.00 for check 1001.
TEST_F(ReconciliationLogicTest, MatchingMarksEntriesSplitsChecksAndListsTheRest) {
    company.post({.side = 'C', .amount = "50.00", .date = jan(3)});
    company.post({.side = 'C', .amount = "50.00", .date = jan(4), .checkNo = "77"});  // numbered: never by amount
    company.post({.side = 'C', .amount = "100.00", .date = jan(5), .checkNo = "1001"});
    company.post({.side = 'C', .amount = "200.00", .date = jan(5), .checkNo = "1001"});
    company.post({.side = 'C', .amount = "100.00", .date = jan(6), .checkNo = "2002"});
    company.post({.side = 'C', .amount = "150.00", .date = jan(6), .checkNo = "2002"});
    company.statementLine("01/04", "-50.00", "", 5, "A");
    company.statementLine("01/07", "-300.00", "1001", 5, "B");
    // The leading zero does not prevent the match with check 2002. The books hold 100.00 + 150.00
    // = 250.00 against the bank's 300.00, so both entries are marked and the difference is listed.
    company.statementLine("01/08", "-300.00", "02002", 0, "C");
    company.statementLine("01/09", "-12.50", "", 5, "D");
    company.statementLine("01/10", "-12.50", "", 5, "X", "1010");  // another account's
    company.statementLine("02/10", "-7.00", "", 5, "E");  // after the period
    GLRECRecord r = company.newReconciliation();
    MarkingList list;
    list.fill(r);
    MissingList missing;
    ASSERT_TRUE(matchStatement(r, list, missing));
    int marked = 0;
    for (const MarkingEntry& e : list.entries()) marked += e.marked;
    EXPECT_EQ(marked, 5);  // all but check 77
    // 50.00 + 300.00 + 250.00: the marked total holds the book amounts, so check 2002 counts with
    // 250.00 and not with the bank's 300.00.
    EXPECT_EQ(list.clearedChecks(), dec("-600.00"));
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_TRUE(missing[0].adjustment);
    EXPECT_EQ(missing[0].bookAmount, dec("-250.00"));
    EXPECT_EQ(missing[0].bankAmount, dec("-300.00"));
    // The adjustment is bank less book: -300.00 - (-250.00) = -50.00, the amount still to be
    // entered in the books.
    EXPECT_EQ(missing[0].amount, dec("-50.00"));
    EXPECT_EQ(missing[0].name.substr(0, 24), "Adjustment to Ck# 02002,");
    EXPECT_EQ(missing[1].fitId, "D");  // the conflicting line is listed once, as its adjustment
    const auto lines = company.statementLines();
    EXPECT_EQ(lines[0].Marked, 6);
    EXPECT_EQ(lines[1].Marked, 6);
    EXPECT_EQ(lines[2].Marked, 0);  // stays open
    // The line of account 1010 keeps the state it was given, since matching works on the statement
    // lines of the reconciled account.
    EXPECT_EQ(lines[4].Marked, 5);

    // Removing a tagged entry also moves its statement line from 5 to 6, the state of a matched
    // line, although no ledger line stands behind it.
    missing[1].tagged = true;
    ASSERT_TRUE(removeTagged(r, missing));
    EXPECT_EQ(missing.size(), 1u);
    EXPECT_EQ(company.statementLines()[3].Marked, 6);

    // A tagged entry whose statement line is gone is told and stays.
    missing[0].tagged = true;
    missing[0].statementLineId = 9999;
    std::vector<MessageBox> shown;
    // A statement line that cannot be found does not fail the step: removeTagged still returns
    // true, and the message box and the remaining entry are what show it.
    shown = onDisplay([&] { ASSERT_TRUE(removeTagged(r, missing)); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "GLRecDet read error35, FORWARD01");
    EXPECT_EQ(shown[0].title, "");
    EXPECT_EQ(missing.size(), 1u);
}

// The statement's figures are worked back from its closing balance. 2250.00 on February 3 less the
// -40.00 of that day gives 2290.00 at January 31. Taking off January's net of 1500.00 - 200.00 -
// 10.00 = 1290.00 leaves a beginning balance of 1000.00.
TEST_F(ReconciliationLogicTest, ImportAddsNewLinesOnceAndWorksOutTheStatement) {
    // The second and third ids share their beginning and their date, so a comparison that stopped
    // early would take the third line for a duplicate. The numbered withdrawal counts as a check,
    // the one without a number as other.
    const std::string transactions = sgmlTransaction("20240105", "-200.00", "T1", "000123") +
                                     sgmlTransaction("20240110", "1500.00", "T2") +
                                     sgmlTransaction("20240110", "-10.00", "T2-same-prefix-but-a-longer-id") +
                                     sgmlTransaction("20240203", "-40.00", "T3");
    const auto file =
        company.writeFile("jan.ofx", sgmlStatement(transactions, "2250.00", "20240101", "20240131", "20240203"));
    GLRECRecord r = company.newReconciliation();
    StatementFileFigures f;
    ImportOutcome o;
    onDisplay([&] { o = importStatement(file.string(), r, f, {}); });
    ASSERT_TRUE(o.imported) << o.refusal;
    EXPECT_EQ(o.added, 4);
    EXPECT_EQ(r.BankAccountID.str(), "000123456789");
    EXPECT_EQ(r.STATEMENTENDDATE, jan(31));
    EXPECT_EQ(f.ledgerBalance, dec("2290.00"));  // the February line rolled back
    EXPECT_EQ(r.STATEMENTBEGINNINGBALANCE, dec("1000.00"));
    EXPECT_EQ(r.STATEMENTTOTALDEPOSITS, dec("1500.00"));
    EXPECT_EQ(r.STATEMENTTOTALCHECKS, dec("200.00"));
    EXPECT_EQ(r.STATEMENTTOTALOTHER, dec("10.00"));
    EXPECT_EQ(company.statementLines()[0].CHECKNO.str(), "123");

    onDisplay([&] { o = importStatement(file.string(), r, f, {}); });  // again in the same run: replaces
    EXPECT_EQ(o.added, 4);
    EXPECT_EQ(company.statementLines().size(), 4u);

    MarkingList none;
    // Saving ends the run: the imported lines become open lines on file. The next import therefore
    // no longer replaces them but recognizes them and skips all four.
    onDisplay([&] { ASSERT_TRUE(saveReconciliationWork(r, account("1000"), none)); });
    onDisplay([&] { o = importStatement(file.string(), r, f, {}); });  // a later run: all on file
    EXPECT_EQ(o.added, 0);
    EXPECT_EQ(o.skipped, 4);
}

// "&No" to another account's file changes nothing. A file that cannot be read still undoes this
// run's earlier import (a line imported in this run goes, one of an earlier run stays) and works the
// statement's figures out from no statement; the reconciliation keeps its bank account.
TEST_F(ReconciliationLogicTest, AFileRefusedUndoesThisRunsImportAndNoChangesNothing) {
    // Line A has state 5 and belongs to this run's import; line B has state 0 and was there
    // before. The two states decide which of them the unreadable file takes away.
    company.statementLine("01/04", "-50.00", "", 5, "A");
    company.statementLine("01/06", "-20.00", "", 0, "B");
    const auto before = companyContents();
    GLRECRecord r = company.newReconciliation();
    // The account differs from the one in the file, which is what brings up the question.
    r.BankAccountID = "999";
    r.STATEMENTENDDATE = jan(31);
    r.AutoStartDate = jan(1);
    r.AutoEndDate = jan(31);
    StatementFileFigures f;
    ImportOutcome o;
    const auto other = company.writeFile("other.ofx", sgmlStatement(sgmlTransaction("20240105", "-1.00", "Z"), "1.00"));
    bool asked = false;
    ImportQuestions ask;
    ask.importOtherAccount = [&](const std::string&, const std::string&) {
        asked = true;
        return false;
    };
    onDisplay([&] { o = importStatement(other.string(), r, f, ask); });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(o.imported);
    // After "&No" the figures were not worked out either, so a caller must not take the file's
    // figures as filled in.
    EXPECT_FALSE(o.figured);
    EXPECT_EQ(companyContents(), before);
    EXPECT_EQ(r.STATEMENTENDDATE, jan(31));

    // The text breaks off inside a transaction. The file is refused, yet figured is true, since
    // the statement's figures were reset from no statement.
    const auto broken =
        company.writeFile("bad.ofx", "OFXHEADER:100\n<OFX><STMTRS><BANKTRANLIST><STMTTRN><DTPOSTED>2024");
    onDisplay([&] { o = importStatement(broken.string(), r, f, {}); });
    EXPECT_FALSE(o.imported);
    EXPECT_TRUE(o.figured);
    EXPECT_NE(o.refusal.find("cannot be read"), std::string::npos);
    ASSERT_EQ(company.statementLines().size(), 1u);
    EXPECT_EQ(company.statementLines()[0].FitID.str(), "B");
    EXPECT_EQ(r.BankAccountID.str(), "999");
    EXPECT_EQ(r.STATEMENTENDDATE, 0);  // no statement: no period
    EXPECT_EQ(r.AutoEndDate, 0);
    EXPECT_EQ(r.STATEMENTENDINGBALANCE, dec("0.00"));
    EXPECT_EQ(f.accountId, "");
}

// Each tagged entry becomes a pair of lines with opposite sides. Money out, such as -12.50,
// credits cash account 1000 and debits 6100; money in, such as 30.00, does the reverse. The
// group's debits and credits are thus both 12.50 + 30.00 + 100.00 = 142.50.
TEST_F(ReconciliationLogicTest, AdjustingEntryBalancesAndPostsThroughThePostingEngine) {
    const uint32_t a = company.statementLine("01/04", "-12.50", "", 5, "A");
    company.statementLine("01/05", "30.00", "", 5, "B");
    company.statementLine("01/06", "-100.00", "1005", 5, "C");
    MissingList missing;
    // The missing list is built straight from the statement lines, without matching. The
    // statementLineId is what lets the entry write its link back to the bank's line.
    for (const auto& l : company.statementLines()) {
        MissingEntry e;
        e.tagged = true;
        e.checkNo = l.CHECKNO.str();
        e.date = l.Date;
        e.amount = l.AMOUNT;
        e.name = l.DESCRIPTION.str();
        e.statementLineId = l.RECORDID;
        missing.push_back(e);
    }
    std::optional<uint16_t> group;
    onDisplay([&] { group = createAdjustingEntry({"1000", "6100", 1, 1}, missing); });
    ASSERT_TRUE(group);
    LocalRecord<GLTRANSGROUPRecord> g;
    g.rec.GROUPID = *group;
    ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
    EXPECT_EQ(g.rec.DEBITS, dec("142.50"));
    EXPECT_EQ(g.rec.CREDITS, dec("142.50"));
    EXPECT_EQ(g.rec.JournalID.str(), "G/J");
    std::vector<std::string> sides;
    LocalRecord<GLTRANSBRecord> l;
    l.rec.GROUPID = *group;
    // Positions on the group's first line by key; the loop must stop when the group number
    // changes, because the key runs on into other groups.
    l.file().setAt("KEYGROUPID");
    while (l.file().tryNext() == 0 && l.rec.GROUPID == *group)
        sides.push_back(l.rec.AccountNumber.str() + " " + l.rec.CREDITDEBIT.str() + " " + l.rec.AMOUNT.toString() +
                        " " + l.rec.CheckNo.str());
    // The check number goes on the cash side only, so 1005 stands on the credit to 1000 and not on
    // its counterpart.
    EXPECT_EQ(sides, (std::vector<std::string>{"1000 C 12.50 ", "6100 D 12.50 ", "1000 D 30.00 ", "6100 C 30.00 ",
                                               "1000 C 100.00 1005", "6100 D 100.00 "}));
    // Once entered, the statement lines are open again (0) and point to their unposted batch line.
    for (const auto& s : company.statementLines()) {
        EXPECT_EQ(s.Marked, 0);
        EXPECT_NE(s.BatchLineID, 0u);
    }
    // Posting exchanges the link: BatchLineID goes back to 0 and GLTransID names the posted ledger
    // line, so a statement line never keeps a pointer to a batch line that has been posted.
    const PostingOutcome posted = postBatches({.batches = {1}, .userId = "ACC"});
    ASSERT_TRUE(posted.posted) << posted.failure.title() << ": " << posted.failure.text();
    EXPECT_TRUE(balanceRuleBreaches().empty());
    const auto linked = company.statementLines();
    EXPECT_EQ(linked[0].RECORDID, a);
    EXPECT_EQ(linked[0].BatchLineID, 0u);
    EXPECT_NE(linked[0].GLTransID, 0u);
}

// Follows the states through three endings. Saving keeps the work: ledger marks are "M", an
// imported line goes from 5 to 0 and a matched one from 3 to 2. Finishing makes the marks "C" and
// the saved match 1. Cancelling drops the matches of the run and deletes the lines it imported.
TEST_F(ReconciliationLogicTest, SaveFinishAndCancelMoveMarksLinksAndLines) {
    const uint32_t check = company.post({.side = 'C', .amount = "200.00", .date = jan(5), .checkNo = "1001"});
    const uint32_t deposit = company.post({.side = 'D', .amount = "80.00", .date = jan(6)});
    company.statementLine("01/05", "-200.00", "1001", 5, "A");
    company.statementLine("01/06", "80.00", "", 3, "B");
    GLMASTERRecord cash = account("1000");
    // Set on the copy only; the stored account gets the setting when the work is saved, which is
    // checked below.
    cash.AUTORECONCILE = 1;
    GLRECRecord r = company.newReconciliation();
    MarkingList list;
    list.fill(r);
    list.toggle(*list.find(check));
    onDisplay([&] { ASSERT_TRUE(saveReconciliationWork(r, cash, list)); });
    EXPECT_NE(r.RecordID, 0u);
    EXPECT_EQ(company.posted(check).ClearedStatus.str(), "M");
    EXPECT_EQ(company.statementLines()[0].Marked, 0);  // imported, unmatched: open
    EXPECT_EQ(company.statementLines()[1].Marked, 2);
    EXPECT_EQ(account("1000").AUTORECONCILE, 1);

    // Filling the list again reads the saved "M" back as a mark, so finishing clears the check
    // marked before the save together with the deposit marked now.
    list.fill(r);
    EXPECT_TRUE(list[*list.find(check)].marked);
    list.toggle(*list.find(deposit));
    onDisplay([&] { ASSERT_TRUE(finishReconciliation(r, cash, list, dec("1000.00"), 0)); });
    EXPECT_EQ(r.CompletionDate, makeDate(3, 15, 2024));
    EXPECT_EQ(company.posted(check).ClearedStatus.str(), "C");
    EXPECT_EQ(company.posted(deposit).ClearedStatus.str(), "C");
    // Each cleared ledger line gets a link record naming its reconciliation, by which the finished
    // one can later be listed.
    LocalRecord<GLRECTRNRecord> link;
    link.rec.GLTransID = check;
    ASSERT_EQ(link.file().tryFetch("KEYGLTRANSID"), 0);
    EXPECT_EQ(link.rec.GLRECID, r.RecordID);
    EXPECT_EQ(company.statementLines()[1].Marked, 1);

    // Line C was on file and matched (3), so cancelling opens it again. Line D was imported and
    // matched in the run (6), so it is deleted. Three lines remain, and the last of them is C.
    company.statementLine("01/20", "-5.00", "", 3, "C");
    company.statementLine("01/21", "-6.00", "", 6, "D");
    onDisplay([&] { ASSERT_TRUE(cancelReconciliationRun(r)); });
    const auto after = company.statementLines();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[2].Marked, 0);
}

// Each multi-record step, its writes made to fail one at a time: the company stays as it was.
class AllOrNothingTest : public ReconciliationLogicTest {
protected:
    // Line A is imported and matched, line B imported only, so the steps have statement lines to
    // change besides the ledger. The account's settings are changed in memory, not on file.
    void SetUp() override {
        check = company.post({.side = 'C', .amount = "200.00", .date = jan(5), .checkNo = "1001"});
        company.post({.side = 'D', .amount = "80.00", .date = jan(6)});
        company.statementLine("01/05", "-200.00", "1001", 6, "A");
        company.statementLine("01/07", "-9.00", "", 5, "B");
        cash = account("1000");
        cash.AUTORECONCILE = 1;
        cash.BankFilename = "/elsewhere/jan.ofx";
    }
    // Takes one snapshot and compares it after each run in which a write was made to fail. More
    // than one failure must have occurred, as a step with a single write would prove nothing about
    // undoing the earlier ones. The contents must differ at the end, or the step could pass by
    // doing nothing.
    void expectAllOrNothing(const std::function<void()>& step) {
        const std::vector<std::string> before = companyContents();
        const int failures = failEachWriteOf([&] { onDisplay(step); }, [&] { EXPECT_EQ(companyContents(), before); });
        EXPECT_GT(failures, 1);
        EXPECT_NE(companyContents(), before);  // the last run went through
    }
    uint32_t check = 0;
    GLMASTERRecord cash;
};

TEST_F(AllOrNothingTest, Finish) {
    // The step runs many times, so it builds its record and marking list anew each time; a mark or
    // record number left by a failed run would change the next one. The result is ignored because
    // it is meant to be false in the failing runs.
    expectAllOrNothing([&] {
        GLRECRecord r = company.newReconciliation();
        MarkingList list;
        list.fill(r);
        list.toggle(*list.find(check));
        (void)finishReconciliation(r, cash, list, dec("1000.00"), 0);
    });
}

TEST_F(AllOrNothingTest, Import) {
    const auto file = company.writeFile("jan.ofx", sgmlStatement(sgmlTransaction("20240110", "-3.00", "N1") +
                                                                     sgmlTransaction("20240111", "-4.00", "N2"),
                                                                 "1000.00"));
    // Line B belongs to this run's import and is deleted as part of the new one, so the writes
    // made to fail include a delete as well as the inserts.
    expectAllOrNothing([&] {
        GLRECRecord r = company.newReconciliation();
        StatementFileFigures f;
        (void)importStatement(file.string(), r, f, {});
    });
}

TEST_F(AllOrNothingTest, AdjustingEntry) {
    expectAllOrNothing([&] {
        // The first entry stands for statement line B, whose link is written too; the second names
        // no statement line. Two entries make sure that a failure can strike after a complete pair
        // of lines.
        MissingList missing(2);
        missing[0].tagged = true;
        missing[0].checkNo = "n/a";
        missing[0].date = jan(7);
        missing[0].amount = dec("-9.00");
        missing[0].statementLineId = 2;
        missing[1].tagged = true;
        missing[1].checkNo = "n/a";
        missing[1].date = jan(8);
        missing[1].amount = dec("4.00");
        (void)createAdjustingEntry({"1000", "6100", 1, 1}, missing);
    });
}

// A write that fails is told as the reconciliation tells a file error: the runtime's error text and
// the step's tag, in a box without a caption or an icon. Saving, finishing and cancelling each name
// the statement lines' writes by the state written.
TEST_F(AllOrNothingTest, AFailedWriteIsToldWithItsStepInABoxWithoutCaptionOrIcon) {
    const auto file =
        company.writeFile("jan.ofx", sgmlStatement(sgmlTransaction("20240110", "-3.00", "N1"), "1000.00"));
    LocalRecord<GLRECRecord> stored;  // a reconciliation in progress of another bank account
    stored.rec = company.newReconciliation();
    stored.rec.BankAccountID = "999";
    ASSERT_EQ(stored.file().tryInsert(), 0);
    // Lines in every state of a run: imported and matched, imported, matched, unmarked again.
    auto linesOfARun = [&] {
        for (const GLRECDETRecord& line : company.statementLines()) {
            LocalRecord<GLRECDETRecord> d;
            d.rec.RECORDID = line.RECORDID;
            ASSERT_EQ(d.file().tryFetch("KEYRECORDID"), 0);
            ASSERT_EQ(d.file().tryDeleteRecord(), 0);
        }
        const int states[] = {6, 5, 3, 4};
        for (int i = 0; i < 4; ++i)
            company.statementLine("01/1" + std::to_string(i), "-1.00", "", states[i], "S" + std::to_string(i));
    };
    const struct {
        const char* what;
        std::function<void()> step;
        std::vector<std::string> tags;
    } cases[] = {
        {"saving",
         [&] {
             GLRECRecord r = company.newReconciliation();
             (void)saveReconciliationWork(r, cash, MarkingList{});
         },
         {"|during PUT(GLRecDet), SaveMarked02", "|during PUT(GLRecDet), SaveMarked03"}},
        {"finishing",
         [&] {
             GLRECRecord r = company.newReconciliation();
             (void)finishReconciliation(r, cash, MarkingList{}, dec("1000.00"), 0);
         },
         {" saving GLRecDet, Finish02", " saving GLRecDet, Finish03"}},
        {"importing another account's statement, made the reconciliation's",
         [&] {
             // Copied from the stored record on each run, so an account number changed by one run
             // does not spare the next the question. Both questions must be answered yes to reach
             // the write of the reconciliation record itself.
             GLRECRecord r = stored.rec;
             StatementFileFigures f;
             ImportQuestions yes;
             yes.importOtherAccount = [](const std::string&, const std::string&) { return true; };
             yes.makeDefaultAccount = [](const std::string&) { return true; };
             (void)importStatement(file.string(), r, f, yes);
         },
         {" on file GLRec, RetrieveRecords11", "|during DELETE(GLRecDet), CancelGLRecDet03",
          "|during ACCESS:GLRecDet.Insert, RetrieveRecords09.1"}},
        {"cancelling",
         [&] { (void)cancelReconciliationRun(company.newReconciliation()); },
         {"|during PUT(GLRecDet), CancelGLRecDet01", "|during PUT(GLRecDet), CancelGLRecDet02",
          "|during DELETE(GLRecDet), CancelGLRecDet03"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        linesOfARun();
        // Gathers the boxes of all runs of the step, since each run fails at one write and so
        // shows the tag of that write only. The contents are not compared here, hence the empty
        // check.
        std::vector<MessageBox> shown;
        (void)failEachWriteOf(
            [&] {
                const std::vector<MessageBox> boxes = onDisplay(c.step);
                shown.insert(shown.end(), boxes.begin(), boxes.end());
            },
            [] {});
        ASSERT_FALSE(shown.empty());
        for (const MessageBox& box : shown) {
            EXPECT_EQ(box.title, "") << box.text;
            EXPECT_EQ(box.icon, Icon::None) << box.text;
        }
        for (const std::string& tag : c.tags)
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const MessageBox& box) {
                // The tag must close the text and something must stand before it, namely the error
                // text, whose wording is left open.
                return box.text.size() > tag.size() && box.text.ends_with(tag);
            })) << tag;
    }
}
}  // namespace
