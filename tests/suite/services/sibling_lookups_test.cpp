// The sibling modules' stand-ins the ledger's line forms and instant checks call: the pick lists of
// jobs, cost codes, equipment and inventory, the job-name pick list, the currency text and the check
// printer's amount in words.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "suite/services/check_printer.h"
#include "suite/records/jobcost.h"
#include "suite/services/edit_currency.h"
#include "suite/services/call_globals.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/queues.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

TEST(EditCurrency, AnAmountReadsAsDollarsAndCents) {
    EXPECT_EQ(EDITCURRENCY(Decimal::fromString("1250"), "Amount", ""), "$1,250.00");
    // The minus sign goes before the dollar sign, and a lone decimal digit is filled to two: -50.5
    // gives -$50.50.
    EXPECT_EQ(EDITCURRENCY(Decimal::fromString("-50.5")), "-$50.50");
    EXPECT_EQ(EDITCURRENCY(Decimal()), "$0.00");
}

TEST(CheckPrinter, TheAmountIsWrittenOutInWords) {
    // Cents are written as two digits over 100, so 42.5 ends in 50/100, and the sign is dropped:
    // -85 reads as 85 would.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "Zero and 00/100"},
        {"7.05", "Seven and 05/100"},
        {"19", "Nineteen and 00/100"},
        {"42.5", "Forty-Two and 50/100"},
        {"300", "Three Hundred and 00/100"},
        {"1250", "One Thousand Two Hundred Fifty and 00/100"},
        {"1000000.99", "One Million and 99/100"},
        {"-85", "Eighty-Five and 00/100"},
    };
    for (auto [amount, words] : cases) EXPECT_EQ(amountInWords(Decimal::fromString(amount)), words) << amount;
}

class SiblingLookupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(folder.path().string());
        // Two codes belong to J100 and one to J200, which repeats 100M, so a list that did not
        // keep to its job would show a third row.
        for (auto [job, code, description] : {std::tuple{"J100", "100M", "Concrete"},
                                              {"J100", "200L", "Framing"},
                                              {"J200", "100M", "Other job's concrete"}}) {
            LocalRecord<JCCOSTRecord> c;
            c.rec.JobID = job;
            c.rec.CodeTypeGroup = code;
            // Job and code joined, as J100100M and J200100M, keep the two jobs' 100M apart.
            c.rec.JobCostCode = std::string(job) + code;
            c.rec.Description = description;
            ASSERT_EQ(c.file().tryInsert(), 0);
        }
    }
    void TearDown() override { JOBFIELD.set(Str<10>()); }
    test::ScratchFolder folder;
};

TEST_F(SiblingLookupsTest, TheCostCodeListShowsTheJobsCodesAndAnswersTheChosenOne) {
    // Shared with the procedure's lambda, so the text lives until both the test and the procedure
    // are done with it.
    auto chosen = std::make_shared<std::string>();
    auto ui = TestDriver::start([chosen] {
        JOBFIELD.set(Str<10>("J100"));
        JCC.CodeTypeGroup = "200L";
        globalRequest() = SelectRecord;
        ProcedureRegistry::instance().call("BROWSEJCCOST");
        // Copied only when a row was chosen; a list closed without a choice would leave the text
        // empty.
        if (globalResponse() == RequestCompleted) *chosen = JCC.CodeTypeGroup.str();
    });
    EXPECT_EQ(ui.title(), "Select a Cost Code");
    // J200's 100M is left out; the remaining rows stand as 100M, then 200L, which is why the
    // caller's 200L is row 2 below.
    EXPECT_EQ(ui.rowCount("?Browse:1"), 2);
    EXPECT_EQ(ui.selectedRow("?Browse:1"), 2);  // opened on the caller's code
    ui.pick("?Browse:1", 1).press("?Select");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(*chosen, "100M");
}

TEST_F(SiblingLookupsTest, TheJobNamePickListLeavesTheChosenRowOrABlankOne) {
    // RXQUEUE is the caller's own: the list runs on the caller's thread and leaves its answer there.
    auto pickOn = [](auto act) {
        // Differs from both answers expected below, so a procedure that never got as far as
        // reading the queue shows up.
        auto left = std::make_shared<std::string>("untouched");
        auto ui = TestDriver::start([left] {
            {
                // The inner block gives up the queue's lock before the list is called, which needs
                // the queue itself.
                auto q = RXQUEUE.lock();
                q->free();
                for (const char* row : {"J100 - Main Street Office", "J300 - Main Street Annex"}) {
                    q->row.Line = row;
                    q->add();
                }
            }
            globalRequest() = SelectRecord;
            ProcedureRegistry::instance().call("SELECTJOBBYNAME");
            *left = RXQUEUE.lock()->row.Line.str();
        });
        act(ui);
        EXPECT_TRUE(ui.finished());
        return *left;
    };
    EXPECT_EQ(pickOn([](TestDriver& ui) { ui.pick("?List", 2).press("?Select"); }), "J300 - Main Street Annex");
    EXPECT_EQ(pickOn([](TestDriver& ui) { ui.press("?Close"); }), "");
}

}  // namespace
