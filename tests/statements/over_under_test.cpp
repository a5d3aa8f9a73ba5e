// Over and under billings: each job's position by the percentage of completion, and the totals of
// the open jobs through the job-cost calculation, limited to the statement's To period.

#include <gtest/gtest.h>

#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "statements/over_under_billings.h"
#include "suite/records/jobcost.h"
#include "suite/records/limits.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/session_globals.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace qrvtest {
namespace {

using qrv::Decimal;

struct JobCase {
    const char* what;
    const char* contract;
    const char* estimate;
    const char* cost;
    const char* billed;
    const char* earnedRevenue;
    const char* over;
    const char* under;
};

TEST(JobPosition, TableOfJobs) {
    const JobCase cases[] = {
        {"over billed", "100000", "80000", "40000", "55000", "50000", "5000", "0"},
        {"under billed", "100000", "80000", "40000", "45000", "50000", "0", "5000"},
        {"a loss takes the whole loss", "100000", "120000", "60000", "50000", "40000", "10000", "0"},
        {"billed as earned", "100000", "80000", "40000", "50000", "50000", "0", "0"},
        {"no estimate: the billings are the earned profit", "2000", "0", "500", "1000", "1500", "0", "500"},
        {"cents", "1000.00", "300.00", "100.00", "0", "333.33", "0", "333.33"},
    };
    for (const JobCase& c : cases) {
        const qrv::JobPosition p = qrv::jobPosition({Decimal::fromString(c.contract), Decimal::fromString(c.estimate),
                                                     Decimal::fromString(c.cost), Decimal::fromString(c.billed)});
        EXPECT_EQ(p.earnedRevenue, Decimal::fromString(c.earnedRevenue)) << c.what;
        EXPECT_EQ(p.overBillings, Decimal::fromString(c.over)) << c.what;
        EXPECT_EQ(p.underBillings, Decimal::fromString(c.under)) << c.what;
    }
}

class OpenJobs : public ::testing::Test {
protected:
    void SetUp() override {
        qrv::setDataFolder(folder.path().string());
        qrv::setControlFolder(folder.path().string());
        qrv::CURRENTFISCALPERIOD = 5;
    }
    static void job(const char* id, const char* contract, const char* billed, bool closed = false,
                    const char* override = "0") {
        qrv::LocalRecord<qrv::JCHEADERRecord> j;
        j.rec.JobID = id;
        j.rec.ContractAmount = Decimal::fromString(contract);
        j.rec.BilledToDate = Decimal::fromString(billed);
        j.rec.Closed = closed ? 1 : 0;
        j.rec.EstimatedCostOverride = Decimal::fromString(override);
        ASSERT_EQ(j.file().tryInsert(), 0);
    }
    static void code(const char* job, const char* code, const char* estimate) {
        qrv::LocalRecord<qrv::JCCOSTRecord> c;
        c.rec.JobID = job;
        c.rec.JobCostCode = qrv::padTo(job, 10) + code;
        c.rec.CodeTypeGroup = code;
        c.rec.EstimatedCost = Decimal::fromString(estimate);
        ASSERT_EQ(c.file().tryInsert(), 0);
    }
    static void posted(const char* job, const char* code, int period, const char* kind, const char* amount) {
        qrv::LocalRecord<qrv::JCTRANSRecord> t;
        t.rec.JobID = job;
        t.rec.JobCostCode = *code ? qrv::padTo(job, 10) + code : std::string();
        t.rec.FiscalPeriod = static_cast<uint16_t>(period);
        t.rec.Kind = kind;
        t.rec.Amount = Decimal::fromString(amount);
        ASSERT_EQ(t.file().tryInsert(), 0);
    }
    qrv::test::ScratchFolder folder;
};

// Job A: contract 100,000, estimates 50,000 + 30,000, costs 25,000 (period 2) and 15,000 (period 5),
// billed 30,000 (period 2) and 25,000 (period 5). Job B is closed. Job C has an override of its
// estimate (90,000) and no billings posted, so its billed-to-date amount stands.
TEST_F(OpenJobs, TotalsOfTheOpenJobsUpToThePeriod) {
    job("A", "100000", "0");
    code("A", "0100", "50000");
    code("A", "0200", "30000");
    posted("A", "0100", 2, "C", "25000");
    posted("A", "0200", 5, "C", "15000");
    posted("A", "", 2, "B", "30000");
    posted("A", "", 5, "B", "25000");
    job("B", "50000", "90000", true);
    code("B", "0100", "10000");
    job("C", "120000", "20000", false, "90000");
    code("C", "0100", "60000");
    posted("C", "0100", 3, "C", "27000");

    std::vector<int> progress;
    const qrv::OverUnderTotals now = qrv::overUnderOfOpenJobs(5, [&](int p) { progress.push_back(p); });
    // A: earned profit 40,000 / 80,000 x 20,000 = 10,000, revenue 50,000, billed 55,000: over 5,000.
    // C: earned profit 27,000 / 90,000 x 30,000 = 9,000, revenue 36,000, billed 20,000: under 16,000.
    EXPECT_EQ(now.over, Decimal(5000));
    EXPECT_EQ(now.under, Decimal(16000));
    EXPECT_EQ(now.difference(), Decimal(11000));
    EXPECT_EQ(progress.back(), 100);

    // To period 2: A has cost 25,000 (profit 6,250, revenue 31,250) and billings 30,000: under
    // 1,250; C has no cost yet: revenue 0, billed 20,000: over 20,000.
    const qrv::OverUnderTotals february = qrv::overUnderOfOpenJobs(2, [](int) {});
    EXPECT_EQ(february.over, Decimal(20000));
    EXPECT_EQ(february.under, Decimal(1250));
    // The period is handed on in memory: no job-cost limit set is written.
    qrv::LocalRecord<qrv::JCLIMITSRecord> sets;
    EXPECT_EQ(sets.file().records(), 0);
}

// A job without an estimate counts what it billed as its earned profit: contract 2,000, cost 500,
// billed 1,000 earns 1,500 and is under billed by 500, as the figures window shows.
TEST_F(OpenJobs, TheFiguresWindowShowsAJobWithoutAnEstimateUnderBilled) {
    job("D", "2000", "1000");
    code("D", "0100", "0");
    posted("D", "0100", 3, "C", "500");
    auto ui = qrv::TestDriver::start([] {
        qrv::GLL = qrv::GLLIMITSRecord{};  // the statement's set, as its print-format list leaves it
        qrv::GLL.FPTO = 5;
        qrv::ProcedureRegistry::instance().call("GETOVERUNDERFIGURES");
    });
    ASSERT_EQ(ui.title(), "Over/Under Billing Figures") << ui.describe();
    EXPECT_EQ(ui.text("?CalculatedUnder"), "500.00");
    EXPECT_EQ(ui.text("?CalculatedOver"), "0.00");
    EXPECT_EQ(ui.text("?CalculatedDifference"), "500.00");
    ui.press("?Proceed");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

TEST_F(OpenJobs, NoJobsGiveNothingAndNoDivisionByZero) {
    std::vector<int> progress;
    const qrv::OverUnderTotals t = qrv::overUnderOfOpenJobs(5, [&](int p) { progress.push_back(p); });
    EXPECT_EQ(t.over, Decimal(0));
    EXPECT_EQ(t.under, Decimal(0));
    EXPECT_EQ(progress, std::vector<int>{100});
}

}  // namespace
}  // namespace qrvtest
