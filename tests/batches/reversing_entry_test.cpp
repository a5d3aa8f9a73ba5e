// The reversal of a posted journal made into an entry and posted: every balance it touched is back
// where it was before the journal.
#include "batches/reversing_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/glmaster.h"
#include "data/gltrans.h"
#include "ledger/posting_engine.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"
#include "support/balance_rule.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;
using namespace qrvtest;

// Checks that addReversalOfJournal() fills an empty entry with the mirror image of a posted
// journal, and that posting this entry undoes the journal. SetUp posts a sale from batch 1 as
// journal 42 and leaves an empty entry in batch 2, whose id is kept in `reversal`. The tests call
// the function on that pair, then read the result back from the files through entry(), lines() and
// balance().
class ReversingEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(folder.path().string());
        USERID.set(Str<3>("ACC"));
        seedMonthlyPeriods(2024, 12);
        seedAccount("1000", "5000.00");
        seedAccount("4000");
        seedSetup("1000", 41);
        seedBatch({1});
        seedBatch({2});
        // One debit against two credits to the same account, 1200.00 + 34.56 = 1234.56, so the
        // tests can see that lines are turned one by one and not merged.
        seedEntry({1,
                   2,
                   makeDate(2, 5, 2024),
                   {{"1000", 'D', "1234.56"}, {"4000", 'C', "1200.00"}, {"4000", 'C', "34.56"}},
                   "Sale"});
        ASSERT_TRUE(postBatches({{1}, "ACC", false}).posted);  // journal 42
        // Dated 2 January in period 1, unlike the journal's 5 February in period 2, so a value
        // taken over from the journal shows.
        reversal = seedEntry({2, 1, makeDate(1, 2, 2024), {}, ""});
    }
    void TearDown() override { USERID.set(Str<3>()); }

    GLTRANSGROUPRecord entry() {
        LocalRecord<GLTRANSGROUPRecord> g;
        g.rec.GROUPID = reversal;
        EXPECT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        return g.rec;
    }
    // Reads the file in record id order and keeps the lines of the reversal, so they come back in
    // the order they were added.
    std::vector<GLTRANSBRecord> lines() {
        std::vector<GLTRANSBRecord> found;
        LocalRecord<GLTRANSBRecord> l;
        l.file().set("KEYRECORDID");
        while (l.file().tryNext() == 0)
            if (l.rec.GROUPID == reversal) found.push_back(l.rec);
        return found;
    }
    // Gives the period's own balance and the running balance as one text, such as "0.00/5000.00",
    // or "missing" when the account has no row for the period.
    std::string balance(const std::string& account, int period) {
        LocalRecord<GLBALRecord> b;
        b.rec.AccountNumber = account;
        b.rec.FiscalPeriod = static_cast<uint16_t>(period);
        if (b.file().tryFetch("KEYACCOUNTFP") != 0) return "missing";
        return b.rec.Balance.value().toString() + "/" + b.rec.RunningBalance.value().toString();
    }

    qrv::test::ScratchFolder folder;
    ScopedClock clock{makeDate(3, 15, 2024), makeTime(9, 45)};
    uint16_t reversal = 0;
};

TEST_F(ReversingEntryTest, TheReversalTurnsEveryLineAndPostsTheBalancesBack) {
    int added = 0;
    const Result made = addReversalOfJournal(42, reversal, added);
    ASSERT_TRUE(made.ok()) << made.text();
    EXPECT_EQ(added, 3);
    const GLTRANSGROUPRecord e = entry();
    EXPECT_EQ(e.FISCALPERIOD, 2);
    EXPECT_EQ(e.FPLABEL, "FEB24");
    EXPECT_EQ(e.DATE, makeDate(2, 5, 2024));
    EXPECT_EQ(clip(e.JournalID.str()), "G/J");
    EXPECT_EQ(e.Description, "Reversal of Journal G/J 42");
    EXPECT_EQ(e.AUTOASSIGNJOURNAL, 1);
    EXPECT_EQ(e.DEBITS.value(), Decimal::fromString("1234.56"));
    EXPECT_EQ(e.CREDITS.value(), Decimal::fromString("1234.56"));
    const auto l = lines();
    ASSERT_EQ(l.size(), 3u);
    // The journal's sides D, C, C come back as C, D, D with the amounts unchanged and positive.
    EXPECT_EQ(l[0].CREDITDEBIT, "C");
    EXPECT_EQ(l[1].CREDITDEBIT, "D");
    EXPECT_EQ(l[2].CREDITDEBIT, "D");
    EXPECT_EQ(l[0].AMOUNT.value(), Decimal::fromString("1234.56"));
    // rfind() with position 0 matches only at the start, so this tests the prefix and leaves the
    // reference after it open.
    EXPECT_EQ(l[0].Description.str().rfind("Reversal: Journal 42, Ref ", 0), 0u) << l[0].Description.str();
    EXPECT_EQ(l[2].LINENO, 3);
    EXPECT_EQ(clip(l[0].UserID.str()), "ACC");

    ASSERT_TRUE(postBatches({{2}, "ACC", false}).posted);
    // In February 1234.56 - 1234.56 leaves 0.00, and the running balance is the opening 5000.00
    // again.
    EXPECT_EQ(balance("1000", 2), "0.00/5000.00");
    // Period 12 is read to show that the running balances after February were put back too.
    EXPECT_EQ(balance("4000", 12), "0.00/0.00");
    EXPECT_TRUE(balanceRuleBreaches().empty());
}

TEST_F(ReversingEntryTest, AJournalWithoutItsPostedEntryTakesItsFirstLinesPeriodAndPostingDate) {
    LocalRecord<GLTGRPPRecord> p;
    p.file().setRecordOrder();
    // SetUp posted a single entry, so the first record is the one that belongs to journal 42.
    ASSERT_EQ(p.file().tryNext(), 0);
    ASSERT_EQ(p.file().tryDeleteRecord(), 0);
    int added = 0;
    ASSERT_TRUE(addReversalOfJournal(42, reversal, added).ok());
    EXPECT_EQ(entry().DATE, makeDate(3, 15, 2024));  // the posting date
    EXPECT_EQ(entry().FISCALPERIOD, 2);
    EXPECT_EQ(entry().Description, "Reversal of Journal G/J 42");
}

TEST_F(ReversingEntryTest, AJournalNeverPostedOrAFailedWriteChangesNothing) {
    const auto before = companyContents();
    int added = 0;
    const Result none = addReversalOfJournal(99, reversal, added);
    EXPECT_TRUE(none.failed());
    EXPECT_EQ(none.text(), "Journal 99 has no posted lines to reverse.");
    EXPECT_EQ(companyContents(), before);

    Result last;
    // The call is repeated with a different write failing each time, and the second function
    // checks after each failure that nothing was left behind.
    const int failures = failEachWriteOf([&] { last = addReversalOfJournal(42, reversal, added); },
                                         [&] {
                                             EXPECT_TRUE(last.failed());
                                             EXPECT_EQ(companyContents(), before);
                                         });
    // At least four writes can fail: the entry and its three lines.
    EXPECT_GE(failures, 4);
    // The last run meets no failing write and must succeed, which shows that the earlier failures
    // did no lasting harm.
    EXPECT_TRUE(last.ok());
}

}  // namespace
