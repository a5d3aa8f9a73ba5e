/*
 * Runs the posting of journal batches against a small company on disk and reads the files back.
 * Each test seeds batches with entries and lines, calls postBatches through post(), and checks
 * that unposted entries and lines have become posted ones, that account balances moved in the
 * entry's period and in the running balances after it, and that notes and links followed. For
 * refused or failed postings the tests compare the full contents of the company before and after.
 */
#include "ledger/posting_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/glbatch.h"
#include "data/gldepr.h"
#include "data/glmaster.h"
#include "data/glrec.h"
#include "data/gltrans.h"
#include "data/systems.h"
#include "ledger/batch_entries.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/records/transaction.h"
#include "suite/records/notes.h"
#include "suite/records/receivables.h"
#include "support/balance_rule.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/write_faults.h"

namespace {

using namespace qrvtest;
using qrv::Date;
using qrv::Decimal;
using qrv::LocalRecord;
using qrv::makeDate;

// Twelve periods of 2024 and a small chart: cash, receivables, revenue, rent and the suspense
// account; batches are seeded by each test.
class PostingEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        qrv::setDataFolder(folder.path().string());
        seedMonthlyPeriods(2024, 12);
        seedAccount("1000", "5000.00");  // cash
        seedAccount("1200");  // receivables
        seedAccount("4000");  // revenue
        seedAccount("6000");  // rent
        seedAccount("9999");  // suspense
        // 41 is the last journal number used, so the first entry posted without a number of its
        // own gets 42.
        seedSetup("9999", 41);
    }

    qrv::PostingOutcome post(std::vector<uint16_t> batches, bool acceptUnbalanced = false) {
        // ABC is the user that the posted lines must carry.
        return qrv::postBatches({std::move(batches), "ABC", acceptUnbalanced});
    }

    // (account, period) -> "balance/running balance"
    std::string balance(const std::string& account, int period) {
        LocalRecord<qrv::GLBALRecord> b;
        b.rec.AccountNumber = account;
        b.rec.FiscalPeriod = static_cast<uint16_t>(period);
        // A missing row gives a word that equals no balance, so a comparison fails plainly instead
        // of reading as zero.
        if (b.file().tryFetch("KEYACCOUNTFP") != 0) return "missing";
        return b.rec.Balance.value().toString() + "/" + b.rec.RunningBalance.value().toString();
    }

    template <class R>
    std::vector<R> all(const char* key) {
        // Copies the rows in the order of the key, so a list taken before a posting keeps the old
        // state for comparison afterwards.
        std::vector<R> rows;
        LocalRecord<R> r;
        r.file().set(key);
        while (r.file().tryNext() == 0) rows.push_back(r.rec);
        return rows;
    }

    bool linesOfEntryAreGone(uint16_t entry) {
        for (const auto& l : all<qrv::GLTRANSBRecord>("KEYRECORDID"))
            if (l.GROUPID == entry) return false;
        return true;
    }

    void addNote(const std::string& entity, uint32_t key, const std::string& heading) {
        LocalRecord<qrv::NOTESRecord> n;
        n.rec.FILENAME = entity;
        // A note names its owner by a file name and the record number as text, so lookups must
        // turn the number into text in the same way.
        n.rec.ENTITYID = std::to_string(key);
        n.rec.HEADING = heading;
        ASSERT_EQ(n.file().tryInsert(), 0);
    }
    std::vector<std::string> notesOf(const std::string& entity, uint32_t key) {
        std::vector<std::string> headings;
        for (const auto& n : all<qrv::NOTESRecord>("KEYRECORDID"))
            if (n.FILENAME == entity && n.ENTITYID == std::to_string(key)) headings.push_back(n.HEADING.str());
        return headings;
    }

    qrv::test::ScratchFolder folder;
    // Fixes the time at 14:30 on 15 March 2024 while the test runs, so posting dates and times can
    // be compared exactly.
    qrv::ScopedClock clock{makeDate(3, 15, 2024), qrv::makeTime(14, 30)};
};

const Date kJan10 = makeDate(1, 10, 2024);
const Date kFeb5 = makeDate(2, 5, 2024);

TEST_F(PostingEngineTest, PostsEntriesWithJournalNumbersUserAndTimeAndBalancesEveryLaterPeriod) {
    seedBatch({1});
    seedBatch({2});
    const uint16_t sale = seedEntry({1, 1, kJan10, {{"1200", 'D', "1234.56"}, {"4000", 'C', "1234.56"}}, "Sale"});
    const uint16_t rent = seedEntry({1, 2, kFeb5, {{"6000", 'D', "800.00"}, {"1000", 'C', "800.00"}}, "Rent"});
    // The final 7 is a journal number of the entry's own, which the posting must keep.
    seedEntry({2, 2, kFeb5, {{"1000", 'D', "1234.56"}, {"1200", 'C', "1234.56"}}, "Collection", 7});
    seedBatch({3});
    // Batch 3 is not in the request below; its entry, its lines and its posting date must stay as
    // they are.
    const uint16_t untouched = seedEntry({3, 1, kJan10, {{"6000", 'D', "1.00"}, {"1000", 'C', "1.00"}}});

    const qrv::PostingOutcome done = post({1, 2});
    ASSERT_TRUE(done.posted) << done.failure.text();
    // Three entries of two lines each. Two of them had no journal number and take 42 and 43; the
    // kept 7 does not count toward the first and last numbers reported.
    EXPECT_EQ(done.entries, 3);
    EXPECT_EQ(done.lines, 6);
    EXPECT_EQ(done.firstJournal, 42u);
    EXPECT_EQ(done.lastJournal, 43u);

    const auto entries = all<qrv::GLTGRPPRecord>("KEYGROUPID");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Description, "Sale");
    EXPECT_EQ(entries[0].JournalNo, 42);
    EXPECT_EQ(entries[0].Debits, Decimal::fromString("1234.56"));
    EXPECT_EQ(entries[1].JournalNo, 43);
    EXPECT_EQ(entries[2].JournalNo, 7);  // the entry's own number is kept
    const auto lines = all<qrv::GLTRANSRecord>("KEYRECORDID");
    ASSERT_EQ(lines.size(), 6u);
    for (const auto& l : lines) {
        // What holds for every posted line, whichever batch it came from: the posted mark, the
        // user, and the date and time of the fixed clock.
        EXPECT_EQ(l.Posted, 1);
        EXPECT_EQ(l.UserID, "ABC");
        EXPECT_EQ(l.PostingDate, makeDate(3, 15, 2024));
        EXPECT_EQ(l.PostingTime, qrv::makeTime(14, 30));
    }
    EXPECT_EQ(lines[0].GroupID, entries[0].GroupID);
    EXPECT_EQ(lines[0].JournalNo, 42);
    EXPECT_EQ(lines[5].JournalNo, 7);

    // Cash: 5,000.00 at the start; -800.00 and +1,234.56 in February, carried into every later period.
    EXPECT_EQ(balance("1000", 1), "0.00/5000.00");
    // The period's own balance is 1,234.56 - 800.00 = 434.56, and the running balance adds the
    // 5,000.00 from before.
    EXPECT_EQ(balance("1000", 2), "434.56/5434.56");
    // A later period without lines has a balance of 0.00 but still takes the new running balance.
    EXPECT_EQ(balance("1000", 12), "0.00/5434.56");
    EXPECT_EQ(balance("1200", 1), "1234.56/1234.56");
    // The February credit cancels the January debit: 1,234.56 - 1,234.56 = 0.00.
    EXPECT_EQ(balance("1200", 2), "-1234.56/0.00");
    // Credits count as negative, so revenue runs below zero.
    EXPECT_EQ(balance("4000", 7), "0.00/-1234.56");
    EXPECT_TRUE(balanceRuleBreaches().empty()) << ::testing::PrintToString(balanceRuleBreaches());

    EXPECT_TRUE(linesOfEntryAreGone(sale) && linesOfEntryAreGone(rent));
    EXPECT_EQ(all<qrv::GLTRANSGROUPRecord>("KEYGROUPID").size(), 1u);  // batch 3's entry
    EXPECT_FALSE(linesOfEntryAreGone(untouched));
    // The setup record keeps the highest number handed out, although the entry numbered 7 was
    // posted last.
    EXPECT_EQ(qrv::readSetupRecord()->LastJournalNumber, 43u);
    const auto batches = all<qrv::GLBATCHRecord>("KEYBATCHID");
    EXPECT_EQ(batches[0].DATELASTPOSTING, makeDate(3, 15, 2024));
    EXPECT_EQ(batches[2].DATELASTPOSTING, 0);
}

TEST_F(PostingEngineTest, ALineOnAMissingAccountGoesToTheSuspenseAccount) {
    seedBatch({1});
    seedEntry({1, 3, makeDate(3, 1, 2024), {{"1000", 'D', "10.00"}, {"7777", 'C', "10.00"}}});
    ASSERT_TRUE(post({1}).posted);
    const auto lines = all<qrv::GLTRANSRecord>("KEYRECORDID");
    // The line itself is moved to the suspense account, not just its amount.
    EXPECT_EQ(lines[1].AccountNumber, "9999");
    EXPECT_EQ(balance("9999", 3), "-10.00/-10.00");
    EXPECT_TRUE(balanceRuleBreaches().empty());
}

// Whatever refuses a posting leaves every file exactly as it was, and says why.
TEST_F(PostingEngineTest, ARefusedPostingChangesNothingAndSaysWhy) {
    // seed adds the fault to a company that is otherwise in order; title and says are what the
    // refusal must show, says being a part of the longer text.
    struct Case {
        const char* name;
        std::function<void()> seed;
        std::vector<uint16_t> batches;
        const char* title;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"the stored totals claim a balance the lines do not have",
         [] {
             // The last two values are the entry's stored totals, 100.00 on both sides. The
             // refusal must come from adding up the lines, which give 99.99 in credits.
             seedEntry(
                 {1, 1, kJan10, {{"1000", 'D', "100.00"}, {"4000", 'C', "99.99"}}, "Short", 0, "100.00", "100.00"});
         },
         {1},
         "Entry Out of Balance",
         "does not balance: debits 100.00, credits 99.99"},
        {"a line with no side",
         [] {
             // Both amounts are equal, so the blank side of the second line is what is wrong here.
             seedEntry({1, 1, kJan10, {{"1000", 'D', "5.00"}, {"4000", ' ', "5.00"}}});
         },
         {1},
         "Invalid Journal Line",
         "Line 2 of Journal entry"},
        {"a period that does not exist",
         [] {
             // SetUp's twelve periods are seeded for each case too, so 13 is the first number
             // without a period.
             seedEntry({1, 13, kJan10, {{"1000", 'D', "5.00"}, {"4000", 'C', "5.00"}}});
         },
         {1},
         "Invalid Fiscal Period",
         "falls in fiscal period 13, which does not exist"},
        {"a locked period",
         [] {
             setPeriodStatus(4, "L");
             seedEntry({1, 4, kJan10, {{"1000", 'D', "5.00"}, {"4000", 'C', "5.00"}}});
         },
         {1},
         "Invalid Fiscal Period",
         "which is locked"},
        {"a closed period",
         [] {
             setPeriodStatus(5, "C");
             seedEntry({1, 5, kJan10, {{"1000", 'D', "5.00"}, {"4000", 'C', "5.00"}}});
         },
         {1},
         "Invalid Fiscal Period",
         "which is closed"},
        {"a batch that is gone", [] {}, {1, 8}, "Missing Batch", "Batch 8 is no longer on file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a company of its own in place of the fixture's, so the fault of one case
        // cannot cause the refusal of the next.
        qrv::test::ScratchFolder company;
        qrv::setDataFolder(company.path().string());
        seedMonthlyPeriods(2024, 12);
        seedAccount("1000");
        seedAccount("4000");
        seedSetup("9999");  // the suspense account is not in the chart
        seedBatch({1});
        // The posting meets this entry before the faulty one, so the comparison below also shows
        // that nothing of a good entry is left behind by the refusal.
        seedEntry({1, 1, kJan10, {{"1000", 'D', "1.00"}, {"4000", 'C', "1.00"}}});  // a good entry first
        c.seed();
        // Taken after the seeding and right before the posting, so any difference found later
        // comes from the posting.
        const auto before = companyContents();
        const qrv::PostingOutcome refused = post(c.batches);
        EXPECT_FALSE(refused.posted);
        EXPECT_EQ(refused.failure.title(), c.title);
        EXPECT_NE(refused.failure.text().find(c.says), std::string::npos) << refused.failure.text();
        EXPECT_EQ(companyContents(), before);
    }
}

TEST_F(PostingEngineTest, AMissingAccountWithoutASuspenseAccountRefusesThePosting) {
    LocalRecord<qrv::SYSTEMSRecord> s;
    // Reads the first setup record in file order, to change it in place.
    s.file().setRecordOrder();
    ASSERT_EQ(s.file().tryNext(), 0);
    // 8888 is not in the chart, so there is nowhere to put the line on account 7777.
    s.rec.SuspenseAccount = "8888";
    ASSERT_EQ(s.file().tryUpdate(), 0);
    seedBatch({1});
    seedEntry({1, 1, kJan10, {{"1000", 'D', "5.00"}, {"7777", 'C', "5.00"}}});
    const auto before = companyContents();
    const qrv::PostingOutcome refused = post({1});
    EXPECT_EQ(refused.failure.title(), "Invalid Account");
    EXPECT_NE(refused.failure.text().find("names account 7777, which does not exist"), std::string::npos);
    EXPECT_EQ(companyContents(), before);
}

TEST_F(PostingEngineTest, AnEntryOutOfBalanceIsPostedOnlyWhenTheRequestAcceptsIt) {
    seedBatch({1});
    seedEntry({1, 1, kJan10, {{"1000", 'D', "100.00"}, {"4000", 'C', "99.99"}}});
    // This refusal leaves the batch in place, which is why the same batch can be looked at and
    // posted below.
    EXPECT_FALSE(post({1}).posted);
    ASSERT_EQ(qrv::entriesOutOfBalance({1}).size(), 1u);
    EXPECT_EQ(qrv::entriesOutOfBalance({1})[0].credits, Decimal::fromString("99.99"));
    // The second argument accepts the cent of difference; nothing else about the request has
    // changed.
    ASSERT_TRUE(post({1}, true).posted);
    // The posted entry carries the true total of its credit lines, not one rounded up to match the
    // debits.
    EXPECT_EQ(all<qrv::GLTGRPPRecord>("KEYGROUPID")[0].Credits, Decimal::fromString("99.99"));
    EXPECT_TRUE(balanceRuleBreaches().empty());
}

TEST_F(PostingEngineTest, ARepeatingBatchKeepsItsEntriesAndMovesThemToTheirNextDate) {
    seedBatch({1, true, 1, 0, 1});  // monthly
    seedBatch({2, true, 0, 14, 0});  // every fourteen days
    seedBatch({3, true, 0, 0, 3});  // repeating, but the chosen interval (days) is 0
    seedBatch({4, true, 1, 0, 1});
    // February 2024 has 29 days, so 31 January plus a month runs two days over and becomes 2
    // March.
    const uint16_t monthly =
        seedEntry({1, 1, makeDate(1, 31, 2024), {{"6000", 'D', "800.00"}, {"1000", 'C', "800.00"}}});
    // Fourteen days after 20 February 2024 is 5 March, which also moves the entry from period 2 to
    // period 3.
    const uint16_t fortnightly =
        seedEntry({2, 2, makeDate(2, 20, 2024), {{"6000", 'D', "5.00"}, {"1000", 'C', "5.00"}}});
    const uint16_t still = seedEntry({3, 2, makeDate(2, 20, 2024), {{"6000", 'D', "5.00"}, {"1000", 'C', "5.00"}}});
    // A month later is 15 January 2025, beyond the twelve periods on file.
    const uint16_t lastPeriod =
        seedEntry({4, 12, makeDate(12, 15, 2024), {{"6000", 'D', "5.00"}, {"1000", 'C', "5.00"}}});
    ASSERT_TRUE(post({1, 2, 3, 4}).posted);

    auto entry = [&](uint16_t id) {
        for (const auto& g : all<qrv::GLTRANSGROUPRecord>("KEYGROUPID"))
            if (g.GROUPID == id) return g;
        // Reports the missing entry and returns an empty record, so the checks after it still run.
        ADD_FAILURE() << "entry " << id << " is gone";
        return qrv::GLTRANSGROUPRecord{};
    };
    auto lineDates = [&](uint16_t id) {
        std::vector<std::pair<Date, int>> dates;
        for (const auto& l : all<qrv::GLTRANSBRecord>("KEYRECORDID"))
            if (l.GROUPID == id) dates.emplace_back(l.TRANSDATE, int(l.FISCALPERIOD.value().toLong()));
        return dates;
    };
    EXPECT_EQ(entry(monthly).DATE, makeDate(3, 2, 2024));  // 31 January plus a month, in a leap year
    EXPECT_EQ(entry(monthly).FISCALPERIOD, 3);
    EXPECT_EQ(entry(monthly).FPLABEL, "MAR24");
    // The lines must move with their entry; a line left at its old date or period would disagree
    // with the entry's header at the next posting.
    EXPECT_EQ(lineDates(monthly),
              (std::vector<std::pair<Date, int>>{{makeDate(3, 2, 2024), 3}, {makeDate(3, 2, 2024), 3}}));
    EXPECT_EQ(entry(fortnightly).DATE, makeDate(3, 5, 2024));
    EXPECT_EQ(entry(fortnightly).FISCALPERIOD, 3);
    EXPECT_EQ(entry(still).DATE, makeDate(2, 20, 2024));  // kept, not moved
    EXPECT_EQ(entry(lastPeriod).DATE, makeDate(1, 15, 2025));
    // The entry keeps period 12 although its date has moved on.
    EXPECT_EQ(entry(lastPeriod).FISCALPERIOD, 12);  // no period encloses the new date
    // Four entries of two lines each were posted, the one that does not move included.
    EXPECT_EQ(all<qrv::GLTRANSRecord>("KEYRECORDID").size(), 8u);
    EXPECT_TRUE(balanceRuleBreaches().empty());

    // Posted again, the entries post at their new dates.
    ASSERT_TRUE(post({1}).posted);
    // The first figure is March alone, the second the running balance: 800 in January, 10 in
    // February, 800 now. The 5.00 of batch 4 fell in period 12 and does not count here.
    EXPECT_EQ(balance("6000", 3), "800.00/1610.00");  // 800 + 5 + 5 before, 800 now
    // The next month is counted from 2 March, where the first posting had moved the entry, and not
    // from the first date of 31 January.
    EXPECT_EQ(entry(monthly).DATE, makeDate(4, 2, 2024));
}

TEST_F(PostingEngineTest, NotesAndLinksFollowThePostedRecords) {
    seedBatch({1});
    seedBatch({2, true, 1, 0, 1});
    const uint16_t deposit = seedEntry({1, 1, kJan10, {{"1000", 'D', "300.00"}, {"1200", 'C', "300.00"}}});
    const uint16_t repeating = seedEntry({2, 1, kJan10, {{"6000", 'D', "800.00"}, {"1000", 'C', "800.00"}}});
    const auto unposted = all<qrv::GLTRANSBRecord>("KEYRECORDID");
    addNote("GLTG", deposit, "entry note");
    addNote("GLTransB", unposted[0].RECORDID, "line note");
    addNote("GLTG", repeating, "repeating note");

    LocalRecord<qrv::GLRECDETRecord> statement;
    statement.rec.BatchLineID = unposted[0].RECORDID;
    ASSERT_EQ(statement.file().tryInsert(), 0);
    LocalRecord<qrv::GLTRANSBRecord> line;
    line.rec.RECORDID = unposted[0].RECORDID;
    ASSERT_EQ(line.file().tryFetch("KEYRECORDID"), 0);
    // The link runs both ways: the statement row names the unposted line, and the line names the
    // statement row.
    line.rec.GLRecDetID = statement.rec.RECORDID;
    ASSERT_EQ(line.file().tryUpdate(), 0);
    LocalRecord<qrv::GLDEPRRecord> depreciation;
    depreciation.rec.BatchLineID = unposted[2].RECORDID;
    ASSERT_EQ(depreciation.file().tryInsert(), 0);
    LocalRecord<qrv::ARRCPTRecord> receipt;
    receipt.rec.RECEIPTNUMBER = 55;
    // The receipt names the unposted entry and line, while the entry names the receipt by its
    // number, 55, set further down.
    receipt.rec.GLEntryGroupID = deposit;
    receipt.rec.GLEntryLineID = unposted[0].RECORDID;
    receipt.rec.GLEntryAmount = Decimal(300);
    ASSERT_EQ(receipt.file().tryInsert(), 0);
    LocalRecord<qrv::GLTRANSGROUPRecord> group;
    group.rec.GROUPID = deposit;
    ASSERT_EQ(group.file().tryFetch("KEYGROUPID"), 0);
    group.rec.ReceiptNumber = 55;
    ASSERT_EQ(group.file().tryUpdate(), 0);

    ASSERT_TRUE(post({1, 2}).posted);
    const auto entries = all<qrv::GLTGRPPRecord>("KEYGROUPID");
    const auto lines = all<qrv::GLTRANSRecord>("KEYRECORDID");
    // The deposit's batch comes first in the request, so its entry and lines are first among the
    // posted ones.
    EXPECT_EQ(notesOf("GLTP", entries[0].GroupID), std::vector<std::string>{"entry note"});
    EXPECT_EQ(notesOf("GLTrans", lines[0].RecordID), std::vector<std::string>{"line note"});
    // The deposit's entry is gone after posting, so its note moves instead of being copied.
    EXPECT_TRUE(notesOf("GLTG", deposit).empty());
    EXPECT_EQ(notesOf("GLTP", entries[1].GroupID), std::vector<std::string>{"repeating note"});  // copied ...
    EXPECT_EQ(notesOf("GLTG", repeating), std::vector<std::string>{"repeating note"});  // ... and kept

    // The record in memory still holds the values from before the posting, so it is fetched again
    // by its own number.
    ASSERT_EQ(statement.file().tryFetch("KEYRECORDID"), 0);
    EXPECT_EQ(statement.rec.GLTransID, lines[0].RecordID);
    // The unposted line no longer exists, so the link to it goes back to 0 once the posted line is
    // named.
    EXPECT_EQ(statement.rec.BatchLineID, 0u);
    ASSERT_EQ(depreciation.file().tryFetch("KEYRECORDID"), 0);
    EXPECT_EQ(depreciation.rec.POSTED, 1);
    EXPECT_EQ(depreciation.rec.ACTUALAMOUNT, Decimal(800));
    EXPECT_EQ(depreciation.rec.FPPOSTED, 1);
    EXPECT_EQ(depreciation.rec.FPPOSTEDLABEL, "JAN24");
    ASSERT_EQ(receipt.file().tryFetch("KEYRECEIPTNUMBER"), 0);
    EXPECT_EQ(receipt.rec.GLTRecordID, lines[0].RecordID);
    EXPECT_EQ(receipt.rec.FPPosted, 1);
    // Both links to unposted records are cleared, and GLTRecordID above takes their place.
    EXPECT_EQ(receipt.rec.GLEntryGroupID, 0u);
    EXPECT_EQ(receipt.rec.GLEntryLineID, 0u);
}

// Batches entered in turns: a batch with hundreds of entries is posted in several runs, whose
// spans of entry numbers hold other batches' entries too or jump over a long stretch of them.
TEST_F(PostingEngineTest, BatchesEnteredInTurnsArePostedEachEntryWithItsOwnLinesAndEveryBalanceToTheCent) {
    const std::vector<std::string> accounts = {"1000", "1200", "4000", "6000"};
    // "E17" -> its lines as "account side amount", in line order
    std::map<std::string, std::vector<std::string>> entered;
    std::map<uint16_t, std::vector<std::string>> enteredByBatch;
    auto enter = [&](uint16_t batch, int i) {
        // Entries go round the twelve periods: entry 17 falls in period 6, entry 24 in period 1.
        const int period = 1 + i % 12;
        const std::string name = "E" + std::to_string(i);
        // Amounts run from 1.00 up to at most 90.99: entry 17 gets (100 + 629) / 100 = 7.29. They
        // stay above 0.01, so the split below leaves a positive credit.
        const Decimal amount = Decimal(100 + (i * 37) % 9000) / Decimal(100);
        std::vector<SeedLine> lines = {{accounts[size_t(i) % 4], 'D', amount.toString(2)}};
        if (i % 2) {
            lines.push_back({accounts[size_t(i + 1) % 4], 'C', amount.toString(2)});
        } else {  // a third line, so entries do not all have as many lines
            // Entry 2, for example, debits 1.74 to 4000 and credits 1.73 to 6000 and 0.01 to 1000,
            // so it still balances.
            lines.push_back({accounts[size_t(i + 1) % 4], 'C', (amount - Decimal::fromString("0.01")).toString(2)});
            lines.push_back({accounts[size_t(i + 2) % 4], 'C', "0.01"});
        }
        for (const SeedLine& l : lines) entered[name].push_back(l.account + " " + l.side + " " + l.amount);
        enteredByBatch[batch].push_back(name);
        // The name is stored as the entry's description, which is how a posted entry is matched to
        // its entered lines later, when its number has changed.
        seedEntry({batch, period, makeDate(period, 10, 2024), lines, name});
    };
    {
        // Puts all the seeding into one transaction, and the block ends it before the first
        // posting starts.
        qrv::Transaction seeding({&qrv::GLTRANSGROUPRecord::descriptor(), &qrv::GLTRANSBRecord::descriptor(),
                                  &qrv::GLBATCHRecord::descriptor()});
        ASSERT_TRUE(seeding.opened());
        for (uint16_t batch : {1, 2, 3}) seedBatch({batch});
        int i = 0;
        // Numbers divisible by 3 go to batch 2, the others to batch 1, so 200 and 400 entries
        // alternate here.
        for (; i < 600; ++i) enter(i % 3 ? 1 : 2, i);  // batches 1 and 2 in turns
        for (; i < 1300; ++i) enter(3, i);  // a long stretch of batch 3
        for (; i < 1350; ++i) enter(1, i);  // batch 1 again
        ASSERT_EQ(seeding.commit(), 0);
    }
    // 400 entries from the alternating stretch and 50 from the end.
    ASSERT_EQ(enteredByBatch[1].size(), 450u);

    // What each balance row must become: the rows before plus the posted batches' lines.
    std::map<std::pair<std::string, int>, std::pair<Decimal, Decimal>> expected;
    for (const auto& row : all<qrv::GLBALRecord>("KEYACCOUNTFP"))
        expected[{row.AccountNumber.str(), row.FiscalPeriod}] = {row.Balance.value(), row.RunningBalance.value()};
    // Works out the expected balances apart from the engine, from the entered texts alone. It adds
    // to what expected already holds, so the results of the two postings build on each other.
    auto expectPosted = [&](const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            const int i = std::stoi(name.substr(1));
            for (const std::string& line : entered[name]) {
                // In "1000 D 7.29" the account is the first four characters, the side is at index
                // 5 and the amount starts at index 7. Longer account numbers would break this
                // reading.
                const std::string account = line.substr(0, 4);
                Decimal amount = Decimal::fromString(line.substr(7));
                if (line[5] == 'C') amount = -amount;
                expected[{account, 1 + i % 12}].first += amount;
                // An amount counts in the running balance of its own period and of each later one
                // up to 12.
                for (int later = 1 + i % 12; later <= 12; ++later) expected[{account, later}].second += amount;
            }
        }
    };
    // Gathers the posted lines by entry and compares them with the entered ones in order, so a
    // line lost, doubled, swapped or given to another entry is found. Then every expected balance
    // row is checked.
    auto checkLedger = [&](size_t postedEntries) {
        std::map<uint32_t, std::vector<std::string>> postedLines;
        for (const auto& l : all<qrv::GLTRANSRecord>("KEYRECORDID"))
            postedLines[l.GroupID].push_back(l.AccountNumber.str() + " " + l.CreditDebit.str() + " " +
                                             l.Amount.value().toString(2));
        const auto posted = all<qrv::GLTGRPPRecord>("KEYGROUPID");
        ASSERT_EQ(posted.size(), postedEntries);
        for (const auto& e : posted)
            EXPECT_EQ(postedLines[e.GroupID], entered[e.Description.str()]) << e.Description.str();
        for (const auto& [key, sums] : expected)
            EXPECT_EQ(balance(key.first, key.second), sums.first.toString(2) + "/" + sums.second.toString(2))
                << key.first << " period " << key.second;
        EXPECT_TRUE(balanceRuleBreaches().empty()) << ::testing::PrintToString(balanceRuleBreaches());
    };

    const qrv::PostingOutcome first = post({1});
    ASSERT_TRUE(first.posted) << first.failure.text();
    EXPECT_EQ(first.entries, 450);
    EXPECT_EQ(first.firstJournal, 42u);
    // 450 entries numbered from 42 end at 42 + 449 = 491.
    EXPECT_EQ(first.lastJournal, 491u);
    expectPosted(enteredByBatch[1]);
    checkLedger(450);
    // The entries of batch 1 were posted in the order entered; batches 2 and 3 are as they were.
    const auto postedFirst = all<qrv::GLTGRPPRecord>("KEYGROUPID");
    for (size_t n = 0; n < postedFirst.size(); ++n) {
        EXPECT_EQ(postedFirst[n].Description.str(), enteredByBatch[1][n]);
        EXPECT_EQ(postedFirst[n].JournalNo, Decimal(static_cast<int64_t>(42 + n)));
    }
    const auto waiting = all<qrv::GLTRANSGROUPRecord>("KEYGROUPID");
    // 200 entries of batch 2 and 700 of batch 3 are still waiting.
    ASSERT_EQ(waiting.size(), 900u);
    for (const auto& e : waiting) {
        std::vector<std::string> lines;
        for (const auto& l : qrv::linesOfEntry(e.GROUPID))
            lines.push_back(l.AccountNumber.str() + " " + l.CREDITDEBIT.str() + " " + l.AMOUNT.value().toString(2));
        EXPECT_EQ(lines, entered[e.Description.str()]) << e.Description.str();
    }

    // The batches are named out of order; totals and balances must come out the same.
    const qrv::PostingOutcome second = post({3, 2});
    ASSERT_TRUE(second.posted) << second.failure.text();
    EXPECT_EQ(second.entries, 900);
    expectPosted(enteredByBatch[2]);
    expectPosted(enteredByBatch[3]);
    // 450 from the first posting and 900 from this one.
    checkLedger(1350);
    EXPECT_TRUE(all<qrv::GLTRANSBRecord>("KEYRECORDID").empty());
    EXPECT_TRUE(all<qrv::GLTRANSGROUPRecord>("KEYGROUPID").empty());
}

// Each write of the posting made to fail in turn: the ledger is exactly as before every time, and
// the posting that finally goes through is whole.
TEST_F(PostingEngineTest, AFailedWriteAnywhereLeavesTheLedgerAsBefore) {
    seedBatch({1});
    // A repeating batch brings in the writes that move an entry to its next date and copy its
    // note.
    seedBatch({2, true, 1, 0, 1});
    seedEntry({1, 1, kJan10, {{"1200", 'D', "10.00"}, {"4000", 'C', "10.00"}}});
    // Account 7777 is missing, so the posting also goes by way of the suspense account.
    seedEntry({1, 2, kFeb5, {{"1000", 'D', "10.00"}, {"7777", 'C', "10.00"}}});
    const uint16_t repeating = seedEntry({2, 1, kJan10, {{"6000", 'D', "1.00"}, {"1000", 'C', "1.00"}}});
    addNote("GLTG", repeating, "note");
    const auto before = companyContents();
    // Declared outside both functions below: the first stores each outcome in it, and the second
    // examines it after a failure.
    qrv::PostingOutcome last;
    const int failures = failEachWriteOf(
        [&] {
            last = post({1, 2});
        },
        [&] {
            EXPECT_FALSE(last.posted);
            EXPECT_EQ(last.failure.title(), "Posting Failed");
            EXPECT_EQ(companyContents(), before);
        });
    // Shows that failures were tried well into the posting and not just at its first writes.
    EXPECT_GT(failures, 20);
    // After the failing rounds, last holds the outcome of the run in which no write failed.
    EXPECT_TRUE(last.posted);
    EXPECT_TRUE(balanceRuleBreaches().empty());
}

}  // namespace
