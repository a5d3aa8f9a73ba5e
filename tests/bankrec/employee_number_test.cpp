// A payroll line of employee 70,000: the employee file numbers employees with 16 bits, so the line
// names no employee on file — never employee 4,464 (70,000 less 65,536), who is on file here,
// confidential, and paid on the same check number. Neither the reconciliation's lists nor its
// payroll masking nor its transaction view take that employee for the line's.
#include <gtest/gtest.h>

#include "bankrec/cash_line.h"
#include "bankrec/outstanding_party.h"
#include "ledger/payroll_visibility.h"
#include "runtime/records/local_record.h"
#include "suite/records/installation_files.h"
#include "suite/records/payroll.h"
#include "suite/services/session_globals.h"
#include "support/test_driver.h"
#include "tests/bankrec/bank_company.h"

namespace {

using namespace qrv;
using namespace qrvtest;

constexpr uint32_t kEmployee = 70000;
constexpr uint16_t kItsLowerBits = 70000 - 65536;

class EmployeeNumberTest : public ::testing::Test {
protected:
    void SetUp() override {
        CURRENTFISCALPERIOD = 1;
        LocalRecord<PREMPRecord> e;
        e.rec.EMPLOYEEID = kItsLowerBits;
        e.rec.FirstName = "Wrong";
        e.rec.LastName = "Person";
        e.rec.FULLNAME = "Wrong Person";
        e.rec.Confidential = 1;
        ASSERT_EQ(e.file().tryInsert(), 0);
        LocalRecord<PRTRANSRecord> pay;
        pay.rec.EmployeeID = kItsLowerBits;
        pay.rec.CheckNo = "2001";
        pay.rec.GrossPay = Decimal::fromString("999.00");
        pay.rec.NetPay = Decimal::fromString("777.00");
        ASSERT_EQ(pay.file().tryInsert(), 0);
        LocalRecord<USERFILERecord> user;
        user.rec.USERID = "ACC";
        user.rec.PayrollAmounts = 1;
        ASSERT_EQ(user.file().tryInsert(), 0);

        const uint32_t id = company.post({.side = 'C',
                                          .amount = "1250.00",
                                          .date = makeDate(1, 12, 2024),
                                          .checkNo = "2001",
                                          .journal = "P/R",
                                          .description = "Payroll check"});
        LocalRecord<GLTRANSRecord> t;
        t.rec.RecordID = id;
        ASSERT_EQ(t.file().tryFetch("KEYRECORDID"), 0);
        t.rec.EmployeeID = kEmployee;
        ASSERT_EQ(t.file().tryUpdate(), 0);
        line = t.rec;
    }

    BankCompany company;
    GLTRANSRecord line;
};

TEST_F(EmployeeNumberTest, TheListsAndTheMaskingTakeNoOtherEmployeeForTheLines) {
    PayeeNames payees;
    EXPECT_EQ(payees.of(line), "");
    EXPECT_EQ(cashLineDescription(line, 40, payees), "Payroll check");
    EXPECT_EQ(outstandingDescription(line), "CK#2001- - Payroll check");
    EXPECT_TRUE(PayrollVisibility(PayrollRule::FinishedReconciliation)
                    .shows(line.EmployeeID));  // no confidential employee of that number

    GLTRANSRecord fits = line;  // the same line of the employee whose number fits is masked
    fits.EmployeeID = kItsLowerBits;
    EXPECT_EQ(payees.of(fits), "Wrong Person (4464)");
    EXPECT_FALSE(PayrollVisibility(PayrollRule::FinishedReconciliation).shows(fits.EmployeeID));
}

TEST_F(EmployeeNumberTest, TheTransactionViewSaysTheEmployeeIsNotOnFile) {
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next");
    ASSERT_EQ(ui.rowCount("?MarkingList"), 1);
    EXPECT_EQ(ui.cell("?MarkingList", 1, 6), "Payroll check");
    ui.pick("?MarkingList", 1).press("?ViewInformation");
    ASSERT_EQ(ui.title(), "Checking Account Transaction Detail");
    EXPECT_EQ(ui.text("?EMPLOYEEINFO"), "(70000) not on file: the employee file numbers employees up to 65,535");
    EXPECT_EQ(ui.rowCount("?PRList"), 0);  // not the pay of employee 4,464 on that check
    ui.press("?Close");
    ui.press("?Cancel").answer("&No").press("?Close");
    EXPECT_TRUE(ui.finished());
}

}  // namespace
