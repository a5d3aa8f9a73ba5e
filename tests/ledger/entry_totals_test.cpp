// An entry's totals from its lines: a line on neither side counts in no total; what is still
// needed to balance; the side a reversal takes.
#include <gtest/gtest.h>

#include "ledger/entry_totals.h"

namespace {

using namespace qrv;

Decimal d(const char* text) { return Decimal::fromString(text); }

JournalLine line(std::optional<DebitCredit> side, const char* amount) {
    JournalLine l;
    l.side = side;
    l.amount = d(amount);
    return l;
}

TEST(EntryTotals, SidesOtherThanDebitOrCreditCountInNeitherTotal) {
    EntryTotals t = entryTotals({line(DebitCredit::Debit, "100.00"), line(DebitCredit::Credit, "60.00"),
                                 line(std::nullopt, "999.00"), line(DebitCredit::Credit, "15.50")});
    EXPECT_EQ(t.debits, d("100.00"));
    EXPECT_EQ(t.credits, d("75.50"));
    EXPECT_EQ(t.debitCreditDifference(), d("24.50"));
    EXPECT_EQ(t.creditDifference(), d("24.50"));
    EXPECT_EQ(t.debitDifference(), d("0"));
    EXPECT_FALSE(t.balanced());
    EXPECT_TRUE(entryTotals({}).balanced());
}

TEST(EntryTotals, AReversalTakesTheOtherSideAndAnUnknownSideBecomesACredit) {
    EXPECT_EQ(reversedSide(DebitCredit::Credit), DebitCredit::Debit);
    EXPECT_EQ(reversedSide(DebitCredit::Debit), DebitCredit::Credit);
    EXPECT_EQ(reversedSide(std::nullopt), DebitCredit::Credit);
}

}  // namespace
