// Unposted and posted journal lines map to one journal line and back, field by field.
#include "ledger/journal_line.h"

#include <gtest/gtest.h>

namespace {

using namespace qrv;

// Gives the fields values other than their defaults, so that one left out when a record is written
// makes the comparison of journal lines fail.
GLTRANSBRecord unpostedLine() {
    GLTRANSBRecord b;
    b.RECORDID = 41;
    b.GROUPID = 7;
    b.AccountNumber = "10100000";
    b.FISCALPERIOD = 3;
    b.FiscalPeriodLabel = "MAR24";
    b.JournalID = "GJ";
    b.JournalNo = 1207;
    b.LINENO = 2;
    b.TRANSDATE = 81500;
    b.CheckNo = "1001";
    b.DETAILTYPE = "Job";
    b.SubsidiaryID = "J";
    b.SUBSIDIARYCODE = "JOB12-01-100";
    b.JobID = "JOB12";
    b.CodeTypeGroup = "01-100 L";
    b.CostCode = "01-100";
    b.CostType = "L";
    b.EquipmentID = "EQ4";
    b.SUBSIDIARYQUANTITY = Decimal::fromString("12.50");
    b.SUBSIDIARYUNIT = "HR";
    b.Description = "Framing crew, week 12";
    b.CREDITDEBIT = "C";
    b.AMOUNT = Decimal::fromString("1875.25");
    b.VendorID = 88;
    // The largest number sixteen bits can hold, so the round trip covers the upper end; 70000 is
    // refused further down.
    b.EmployeeID = 65535;
    b.CustomerID = 9;
    b.UserID = "ACC";
    b.ItemID = "NAILS";
    b.LOCATIONID = "MAIN";
    b.BinID = "B2";
    b.SerialID = 5;
    b.GLRecDetID = 77;  // the unposted line's own fields stay where they are
    b.SORTID = 3;
    return b;
}

TEST(JournalLine, AnUnpostedLineBecomesAPostedOneAndBackWithEveryField) {
    const GLTRANSBRecord b = unpostedLine();
    const JournalLine line = journalLineOf(b);
    EXPECT_EQ(line.side, DebitCredit::Credit);
    EXPECT_EQ(line.amount, Decimal::fromString("1875.25"));

    GLTRANSRecord posted;
    posted.APInvoiceID = 12;  // a field only the posted line has is left alone
    putJournalLine(line, posted);
    EXPECT_EQ(posted.CreditDebit, "C");
    EXPECT_EQ(posted.ITEMID, "NAILS");
    EXPECT_EQ(posted.EmployeeID, 65535u);
    EXPECT_EQ(posted.APInvoiceID, 12u);
    // Comparing whole journal lines covers the fields that are not checked one by one above.
    EXPECT_EQ(journalLineOf(posted), line);

    GLTRANSBRecord back;
    ASSERT_TRUE(putJournalLine(journalLineOf(posted), back).ok());
    EXPECT_EQ(journalLineOf(back), line);
    // The record started empty and the journal line does not carry this field, so the 77 of the
    // first record must not turn up here.
    EXPECT_EQ(back.GLRecDetID, 0u);
}

TEST(JournalLine, ABlankOrUnknownSideIsNoneAndWritesBlank) {
    // The lower case d shows that the letter's case counts: it is no debit.
    for (const char* letter : {"", "X", "d"}) {
        SCOPED_TRACE(letter);
        GLTRANSRecord t;
        t.CreditDebit = letter;
        const JournalLine line = journalLineOf(t);
        EXPECT_FALSE(line.side.has_value());
        GLTRANSBRecord b;
        // Starts as a debit so that the blank found afterwards must have been written, and is not
        // just the field's default.
        b.CREDITDEBIT = "D";
        ASSERT_TRUE(putJournalLine(line, b).ok());
        EXPECT_EQ(b.CREDITDEBIT, "");
    }
}

TEST(JournalLine, AnEmployeeOrEntryNumberTheUnpostedLineCannotHoldIsRefused) {
    GLTRANSRecord employee;
    employee.EmployeeID = 70000;
    GLTRANSRecord entry;
    entry.GroupID = 70000;  // posted entries are numbered past 65535
    // Each record has one number that is too large, so either of them must be enough for a
    // refusal.
    for (const GLTRANSRecord& t : {employee, entry}) {
        GLTRANSBRecord b = unpostedLine();
        EXPECT_TRUE(putJournalLine(journalLineOf(t), b).failed());
        // A refusal must leave the target whole. If fields were written before the numbers are
        // checked, the caller would hold a line mixed from two.
        EXPECT_EQ(journalLineOf(b), journalLineOf(unpostedLine()));  // unchanged
    }
}

}  // namespace
