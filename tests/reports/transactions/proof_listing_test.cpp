// The proof listing of tagged batches: lines that pass the set's limits, each entry's running
// balance, and after each batch the totals and difference of the whole run so far.

#include <gtest/gtest.h>

#include "data/glbatch.h"
#include "tests/reports/posted_ledger.h"
#include "reports/transactions/proof_line_limits.h"

namespace qrvtest {
namespace {

using qrv::GLLIMITSRecord;

// Stores two small batches of lines, runs the proof listing over the tagged ones and compares what
// it prints as tab-separated text. SetUp puts the same six lines in place for each fixture test;
// the test then tags batches, adds a limit set under kFamily and passes the set's number to the
// report. The tag queue and REPORTFILTER lie outside the fixture, so they have to be filled before
// the report starts. The limits are also tested without a report, by calling proofLinePasses on
// records built in memory.
constexpr const char* kFamily = "Transaction Edit Listing";

class ProofListing : public PostedLedger {
protected:
    // Entry 1 is out of balance, 500.00 against 450.00, while entries 2 and 3 balance, so the
    // 50.00 difference in the expected rows comes from it alone.
    void SetUp() override {
        PostedLedger::SetUp();
        addBatch(1, "January payroll");
        addBatch(2, "Adjustments");
        addGroup(1, "1");
        addGroup(2, "1");
        addGroup(3, "2");
        addLine(1, 1, "1000", 'D', "500.00", 1024, 1, "Wages");
        addLine(2, 1, "4000", 'C', "450.00", 1024, 2, "Wages");
        addLine(3, 2, "5000", 'D', "100.00", 0, 1, "Crew time");
        addLine(4, 2, "1000", 'C', "100.00", 0, 2, "Crew time");
        addLine(5, 3, "1000", 'D', "200.00", 1030, 1, "Correction");
        addLine(6, 3, "4000", 'C', "200.00", 1030, 2, "Correction");
        qrv::LocalRecord<qrv::GLTRANSBRecord> l;
        l.rec.RECORDID = 3;
        ASSERT_EQ(l.file().tryFetch("KEYRECORDID"), 0);
        l.rec.JobID = "J100";
        l.rec.CostCode = "0100";
        l.rec.CostType = "L";
        l.rec.SUBSIDIARYCODE = "J1000100L";
        ASSERT_EQ(l.file().tryUpdate(), 0);
    }
    static void addBatch(uint16_t id, const char* description) {
        insert<qrv::GLBATCHRecord>([&](qrv::GLBATCHRecord& b) {
            b.BATCHID = id;
            b.SortID = id;
            b.Description = description;
        });
    }
    // A group record holds its batch number as text, a batch record as a number, so "1" here
    // refers to batch 1.
    static void addGroup(uint16_t id, const char* batch) {
        insert<qrv::GLTRANSGROUPRecord>([&](qrv::GLTRANSGROUPRecord& g) {
            g.GROUPID = id;
            g.BATCHID = batch;
        });
    }
    static void addLine(uint32_t id, uint16_t group, const char* account, char side, const char* amount, int journalNo,
                        int line, const char* description) {
        insert<qrv::GLTRANSBRecord>([&](qrv::GLTRANSBRecord& t) {
            t.RECORDID = id;
            t.GROUPID = group;
            t.AccountNumber = account;
            t.CREDITDEBIT = std::string(1, side);
            t.AMOUNT = qrv::Decimal::fromString(amount);
            t.JournalID = "G/J";
            t.JournalNo = journalNo;
            t.LINENO = line;
            t.FISCALPERIOD = 1;
            t.TRANSDATE = qrv::makeDate(1, 15, 2024);
            t.Description = description;
        });
    }
    // Replaces whatever was tagged before and keeps the order given; an empty list leaves nothing
    // tagged.
    static void tag(std::initializer_list<int> batches) {
        auto q = qrv::TAGQUE.lock();
        q->free();
        for (int b : batches) q->add(qrv::TagQueRow{b});
    }
};

TEST_F(ProofListing, DebitAndCreditTotalsRunThroughTheWholeListing) {
    tag({1, 2});
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord&) {});
    const std::vector<std::string> rows = run("PRINTGLPROOF", id);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[1], "General Ledger Batch Proof Listing");
    EXPECT_EQ(rows[3],
              "Reference\tDescription\tCheck #\tFP\tDate\tJournal\tAccount\tSubsidiary\tQuantity\tDebits\tCredits");
    // Totals carry over between batches: 500 + 100 = 600 debits and 450 + 100 = 550 credits, then
    // 200 more on either side gives 800 and 750. The difference stands in the column of the
    // smaller total.
    const std::vector<std::string> expected = {
        "\t\t\t\t\t1 January payroll",
        "",
        "1\tWages\t\t1\t1/15/24\tG/J 1024-1\t1000\t\t0.00\t500.00\t0.00",
        "2\tWages\t\t1\t1/15/24\tG/J 1024-2\t4000\t\t0.00\t0.00\t450.00",
        "",
        "3\tCrew time\t\t1\t1/15/24\tG/J Auto-1\t5000\tJ1000100L\t0.00\t100.00\t0.00",
        "4\tCrew time\t\t1\t1/15/24\tG/J Auto-2\t1000\t\t0.00\t0.00\t100.00",
        "",
        "\t\t\t\t\t\t\t\tTotals:\t600.00\t550.00",
        "\t\t\t\t\t\t\t\tDifference:\t0.00\t50.00",
        "\t\t\t\t\t2 Adjustments",
        "",
        "5\tCorrection\t\t1\t1/15/24\tG/J 1030-1\t1000\t\t0.00\t200.00\t0.00",
        "6\tCorrection\t\t1\t1/15/24\tG/J 1030-2\t4000\t\t0.00\t0.00\t200.00",
        "",
        "\t\t\t\t\t\t\t\tTotals:\t800.00\t750.00",
        "\t\t\t\t\t\t\t\tDifference:\t0.00\t50.00",
    };
    EXPECT_EQ(dataRows(rows), expected);
}

TEST_F(ProofListing, ARunningBalanceCountsEveryLineOfItsEntryPrintedOrNot) {
    tag({1});
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        // Turns the last two columns from debits and credits into a signed amount and a running
        // balance, with no totals after the batch.
        s.BUDGETARYANALYSIS = 1;
        s.SELECTEDACCOUNTS = 1;
        s.AccountFrom = "4000";
        s.AccountTo = "5000";
    });
    const std::vector<std::string> expected = {
        "\t\t\t\t\t1 January payroll",
        "",
        "2\tWages\t\t1\t1/15/24\tG/J 1024-2\t4000\t\t0.00\t-450.00\t50.00",
        "",
        "3\tCrew time\t\t1\t1/15/24\tG/J Auto-1\t5000\tJ1000100L\t0.00\t100.00\t100.00",
        "",
    };
    EXPECT_EQ(dataRows(run("PRINTGLPROOF", id)), expected);
}

TEST_F(ProofListing, EmptyBatchesSayWhetherTheyHoldNothingOrNothingWithinTheLimits) {
    addBatch(3, "Empty");
    // Batch 3 has no groups; batch 2 has lines, but on 1000 and 4000, below the lower limit. The
    // batches print as tagged, 3 before 2, not by SortID.
    tag({3, 2});
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.SELECTEDACCOUNTS = 1;
        s.AccountFrom = "5000";
    });
    const std::vector<std::string> expected = {
        "\t\t\t\t\t3 Empty",       "", "\t\t\t\t\tNo transactions found in this batch.", "",
        "\t\t\t\t\t2 Adjustments", "", "\t\t\t\t\tNo transactions found within Limits.", ""};
    EXPECT_EQ(dataRows(run("PRINTGLPROOF", id)), expected);
}

TEST_F(ProofListing, NoBatchTaggedPrintsNothingAndCountsTheUnpostedLines) {
    tag({});
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord&) {});
    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(id)));
    // Started through the driver, so that the test can read the message and answer it before the
    // program ends.
    auto ui = qrv::TestDriver::start("PRINTGLPROOF");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Your Limits have excluded all 6 records!");
    ui.answer(1);
    EXPECT_TRUE(ui.finished());
}

TEST(ProofLineLimits, EachLimitLeavesOutWhatItNames) {
    // The type flags are ticked first because a flag at 0 shuts out its lines, as the labor and
    // income cases show.
    GLLIMITSRecord all;
    for (auto flag : {&GLLIMITSRecord::TYPEL, &GLLIMITSRecord::TYPEM, &GLLIMITSRecord::TYPES, &GLLIMITSRecord::TYPEE,
                      &GLLIMITSRecord::TYPEG, &GLLIMITSRecord::TYPEB, &GLLIMITSRecord::TYPEINCOME})
        all.*flag = 1;
    qrv::GLTRANSBRecord labor;
    labor.JobID = "J100";
    labor.CostCode = "0100";
    labor.CostType = "L";
    labor.JournalID = "G/J";
    labor.AMOUNT = 150;
    qrv::GLTRANSBRecord plain;
    plain.JournalID = "A/P";
    plain.AMOUNT = 99;
    struct Case {
        const char* what;
        void (*change)(GLLIMITSRecord&);
        bool laborPasses, plainPasses;
    };
    const Case cases[] = {
        {"labor unticked, jobs not selected", [](GLLIMITSRecord& s) { s.TYPEL = 0; }, false, true},
        {"income unticked leaves a blank cost code alone", [](GLLIMITSRecord& s) { s.TYPEINCOME = 0; }, true, true},
        {"amounts from 100 with the To open",
         [](GLLIMITSRecord& s) {
             s.SELECTEDAMOUNTS = 1;
             // With no upper amount set, 150 passes and 99 fails.
             s.AMOUNTFROM = 100;
         },
         true, false},
        {"journal codes written together", [](GLLIMITSRecord& s) { s.JournalType = "G/JA/P"; }, true, true},
        {"journal code A/P only", [](GLLIMITSRecord& s) { s.JournalType = "A/P"; }, false, true},
        {"no jobs", [](GLLIMITSRecord& s) { s.NOJOBS = 1; }, false, true},
        {"jobs J100 to J200",
         [](GLLIMITSRecord& s) {
             s.SELECTEDJOBS = 1;
             s.JobFrom = "J100";
             s.JobTo = "J200";
         },
         true, false},
    };
    for (const Case& c : cases) {
        // Each case changes a fresh copy, so no limit carries over into the next one.
        GLLIMITSRecord s = all;
        c.change(s);
        EXPECT_EQ(qrv::proofLinePasses(s, labor), c.laborPasses) << c.what;
        EXPECT_EQ(qrv::proofLinePasses(s, plain), c.plainPasses) << c.what;
    }
    qrv::GLTRANSBRecord income;
    // The income flag governs this code of ten zeros, whereas the blank code of the plain line
    // passes without it.
    income.CostCode = "0000000000";
    GLLIMITSRecord noIncome = all;
    noIncome.TYPEINCOME = 0;
    EXPECT_FALSE(qrv::proofLinePasses(noIncome, income));
}

// While it scans its family's limit sets, the progress window counts the sets read.
TEST_F(ProofListing, TheProgressCountsTheSetsRead) {
    tag({1, 2});
    addLimitSet(kFamily, [](GLLIMITSRecord&) {});
    // Both sets are counted though the report prints just this one, and the printed lines add no
    // counts of their own.
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord&) {});
    EXPECT_EQ(scanProgressTexts("PRINTGLPROOF", id),
              (std::vector<std::string>{"% Completed", "1  Records Read", "2  Records Read"}));
}

}  // namespace
}  // namespace qrvtest
