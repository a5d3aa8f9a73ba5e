// Balances over a range of periods for every account, as the reports read them: the balance rows
// (opening, net and closing of a range, a missing row told apart from a zero one) and the debits
// and credits of the posted lines, summed apart.
#include <gtest/gtest.h>

#include "data/glmaster.h"
#include "data/gltrans.h"
#include "ledger/balance_table.h"
#include "ledger/posted_activity.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "support/scratch_folder.h"

namespace {

using namespace qrv;

Decimal d(const char* text) { return Decimal::fromString(text); }

class BalanceReaders : public ::testing::Test {
protected:
    void SetUp() override { setDataFolder(folder.path().string()); }

    static void balance(const char* account, uint16_t period, const char* activity, const char* closing,
                        const char* budget = "0") {
        LocalRecord<GLBALRecord> b;
        b.rec.AccountNumber = account;
        b.rec.FiscalPeriod = period;
        b.rec.Balance = d(activity);
        b.rec.RunningBalance = d(closing);
        b.rec.Budget = d(budget);
        ASSERT_EQ(b.file().tryInsert(), 0) << b.file().errorText();
    }
    static void line(const char* account, int period, const char* side, const char* amount) {
        LocalRecord<GLTRANSRecord> t;
        t.rec.AccountNumber = account;
        t.rec.FiscalPeriod = period;
        t.rec.CreditDebit = side;
        t.rec.Amount = d(amount);
        t.rec.Posted = 1;
        ASSERT_EQ(t.file().tryInsert(), 0) << t.file().errorText();
    }

    static BalanceTable balances(PeriodSpan span) {
        BalanceTable t;
        EXPECT_TRUE(BalanceTable::read(span, t).ok());
        return t;
    }
    static PostedActivity activity(PeriodSpan span) {
        PostedActivity a;
        EXPECT_TRUE(PostedActivity::read(span, a).ok());
        return a;
    }

    test::ScratchFolder folder;
};

TEST_F(BalanceReaders, ARangeOpensAtItsFirstPeriodAndClosesAtItsLast) {
    balance("1000", 1, "100.00", "600.00", "50.00");  // began the year at 500.00
    balance("1000", 2, "-40.00", "560.00", "50.00");
    balance("1000", 3, "25.00", "585.00", "60.00");
    balance("4000", 2, "-10.00", "-10.00");
    const BalanceTable all = balances({});
    EXPECT_EQ(all.rowCount(), 4u);
    EXPECT_EQ(all.accounts(), (std::vector<std::string>{"1000", "4000"}));

    const RangeBalance r = all.range("1000", 2, 3);
    EXPECT_EQ(r.opening, d("600.00"));
    EXPECT_EQ(r.activity, d("-15.00"));
    EXPECT_EQ(r.closing, d("585.00"));
    EXPECT_EQ(r.opening + r.activity, r.closing);
    EXPECT_EQ(r.budget, d("110.00"));
    EXPECT_TRUE(r.hasFirst && r.hasLast);

    // An account without a row for a bound is told apart from one whose figures are zero.
    const RangeBalance missing = all.range("4000", 1, 3);
    EXPECT_FALSE(missing.hasFirst);
    EXPECT_FALSE(missing.hasLast);
    EXPECT_EQ(missing.activity, d("-10.00"));
    EXPECT_EQ(all.row("4000", 1), nullptr);
    ASSERT_NE(all.row("4000", 2), nullptr);
    EXPECT_EQ(all.row("4000", 2)->opening(), d("0"));
    EXPECT_FALSE(all.range("9999", 1, 3).hasLast);

    // Reading a span keeps only its periods.
    const BalanceTable span = balances({.first = 2, .last = 2});
    EXPECT_EQ(span.rowCount(), 2u);
    EXPECT_EQ(span.row("1000", 1), nullptr);
    EXPECT_EQ(balances({.first = 3, .last = std::nullopt}).rowCount(), 1u);
}

TEST_F(BalanceReaders, PostedDebitsAndCreditsAreSummedApartOverTheSpan) {
    line("1000", 1, "D", "100.00");
    line("1000", 2, "D", "40.00");
    line("1000", 2, "C", "15.00");
    line("1000", 3, "C", "5.00");
    line("4000", 2, "C", "25.00");
    line("4000", 2, "X", "999.00");  // neither side: in no total
    const PostedActivity a = activity({.first = 2, .last = 3});
    EXPECT_EQ(a.of("1000").debits, d("40.00"));
    EXPECT_EQ(a.of("1000").credits, d("20.00"));
    EXPECT_EQ(a.of("1000").debitCreditDifference(), d("20.00"));
    EXPECT_EQ(a.of("4000").debits, d("0"));
    EXPECT_EQ(a.of("4000").credits, d("25.00"));
    EXPECT_TRUE(a.of("5000").none());
    EXPECT_EQ(activity({}).of("1000").debits, d("140.00"));
}

}  // namespace
