// Loan billing tried on the demo company as a newcomer tries it: a loan from a lender entered on
// the demo's notes-payable and interest-expense accounts, then "Create AP Invoices" bills its first
// month into the demo's open payables invoice batch.
#include <gtest/gtest.h>

#include "data/glloan.h"
#include "host/installation/demo_job_cost.h"
#include "host/installation/record_work.h"
#include "tests/host/scripted_installation.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/payables.h"

namespace {

using namespace qrv;

using DemoLoanBilling = test::ScriptedInstallation;

TEST_F(DemoLoanBilling, ALenderLoanIsBilledIntoTheOpenPayablesBatch) {
    // Each line is one act, run in order. The monthly payment is only focused, never typed, so its
    // amount comes from the form. The schedule is created before OK, and the loan is finished
    // before the billing starts.
    const int rc = run(R"(start UPDATEGLLOAN insert
type ?GLLO:Description Loader note
type ?GLLO:VENDORID 1001
type ?GLLO:LoanAccount 25000000
type ?GLLO:InterestAccount 68000000
type ?GLLO:LOANAMOUNT 12000
type ?GLLO:INTERESTRATE 6
type ?GLLO:TERMINMONTHS 12
focus ?GLLO:MONTHLYPAYMENT
type ?GLLO:DUEDATE 1/15/25
tab ?Sheet Payment Schedule
press ?CreateSchedule
press ?OK
wait
start CREATELOANBATCH
show
press ?Proceed
press ?Proceed
answer OK
wait
)");
    // Any other result stops the test here, before records of an incomplete run are read.
    ASSERT_EQ(rc, 0) << transcript;
    EXPECT_TRUE(says("entry ?MOD:BATCH \"1\"")) << "the open batch is proposed\n" << transcript;
    EXPECT_TRUE(says("A batch of Accounts Payable Invoices has been created")) << transcript;

    // Fatal checks inside the lambda leave only the lambda, which is enough because nothing
    // follows it.
    runRecordWork(Store::Company, session_.dataFolder.string(), [] {
        LocalRecord<APINVBRecord> invoice;
        invoice.file().setRecordOrder();
        ASSERT_EQ(invoice.file().tryNext(), 0);
        EXPECT_EQ(clip(invoice.rec.BatchNo.str()), std::to_string(kDemoInvoiceBatch));
        EXPECT_EQ(invoice.rec.VendorID, 1001u);
        // 12000 at 6 percent a year is 0.5 percent a month; over 12 months the level payment is 60
        // / (1 - 1.005^-12) = 1032.80. The first month's interest is 60.00, which leaves 972.80 of
        // principal.
        EXPECT_EQ(invoice.rec.Amount.value(), Decimal::fromString("1032.80"));
        EXPECT_NE(invoice.file().tryNext(), 0) << "one payment, one invoice";
        LocalRecord<APDETBRecord> line;
        line.file().setRecordOrder();
        std::vector<std::string> accounts;
        while (line.file().tryNext() == 0) accounts.push_back(clip(line.rec.Account.str()));
        // The order counts: in record order the loan account's line comes before the interest
        // line.
        EXPECT_EQ(accounts, (std::vector<std::string>{"25000000", "68000000"}));
        LocalRecord<GLAMORTRecord> payment;
        payment.file().setRecordOrder();
        // The first payment in record order is the one billed, so it must be marked paid; later
        // payments are not examined.
        ASSERT_EQ(payment.file().tryNext(), 0);
        EXPECT_EQ(payment.rec.PAID, 1);
    });
}

}  // namespace
