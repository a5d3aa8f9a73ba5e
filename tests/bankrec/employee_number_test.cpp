// A payroll line of employee 70,000: the employee file numbers employees with 16 bits, so the line
// names no employee on file — never employee 4,464 (70,000 less 65,536), who is on file here,
// confidential, and paid on the same check number. Neither the reconciliation's lists nor its
// payroll masking nor its transaction view take that employee for the line's.
#include <gtest/gtest.h>

#include "bankrec/cash_line.h"
#include "bankrec/outstanding_party.h"
#include "ledger/payroll_visibility.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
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
        payRecord(1, kItsLowerBits, "2001", "999.00", "777.00");
        LocalRecord<USERFILERecord> user;
        user.rec.USERID = "ACC";
        user.rec.PayrollAmounts = 1;
        ASSERT_EQ(user.file().tryInsert(), 0);
        line = payrollCheck(kEmployee, "2001", "1250.00");
    }

    static void payRecord(uint32_t id, uint16_t employee, const char* checkNo, const char* gross, const char* net) {
        LocalRecord<PRTRANSRecord> pay;
        pay.rec.TransID = id;
        pay.rec.EmployeeID = employee;
        pay.rec.CheckNo = checkNo;
        pay.rec.PeriodEndDate = makeDate(1, 12, 2024);
        pay.rec.GrossPay = Decimal::fromString(gross);
        pay.rec.NetPay = Decimal::fromString(net);
        ASSERT_EQ(pay.file().tryInsert(), 0);
    }

    // A posted payroll check of the employee number, of January 12.
    GLTRANSRecord payrollCheck(uint32_t employee, const char* checkNo, const char* amount) {
        LocalRecord<GLTRANSRecord> t;
        t.rec.RecordID = company.post({.side = 'C',
                                       .amount = amount,
                                       .date = makeDate(1, 12, 2024),
                                       .checkNo = checkNo,
                                       .journal = "P/R",
                                       .description = "Payroll check"});
        EXPECT_EQ(t.file().tryFetch("KEYRECORDID"), 0);
        t.rec.EmployeeID = employee;
        EXPECT_EQ(t.file().tryUpdate(), 0);
        return t.rec;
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

// A payroll check of employee 9, whom the employee file does not hold: the transaction view lists
// the pay records of that employee number on the check all the same (every second row striped), and
// names the employee by the number alone.
TEST_F(EmployeeNumberTest, TheTransactionViewListsThePayOfAnEmployeeNotOnFile) {
    payRecord(2, 9, "2002", "600.00", "500.00");
    payRecord(3, 9, "2002", "60.00", "50.00");
    payrollCheck(9, "2002", "550.00");

    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next");
    ASSERT_EQ(ui.rowCount("?MarkingList"), 2);
    const int row = ui.cell("?MarkingList", 1, 2) == "2002" ? 1 : 2;
    ui.pick("?MarkingList", row).press("?ViewInformation");
    ASSERT_EQ(ui.title(), "Checking Account Transaction Detail");
    EXPECT_EQ(clip(ui.text("?EMPLOYEEINFO")), "(9)");
    ASSERT_EQ(ui.rowCount("?PRList"), 2);
    EXPECT_EQ(ui.row("?PRList", 1), (std::vector<std::string>{" 1/12/24", "600.00", "500.00"}));
    EXPECT_EQ(ui.row("?PRList", 2), (std::vector<std::string>{" 1/12/24", "60.00", "50.00"}));
    EXPECT_EQ(ui.control("?PRList").model()->cellStyle(2, 1).background, kButtonFaceColour);  // striped
    ui.press("?Close");
    ui.press("?Cancel").answer("&No").press("?Close");
    EXPECT_TRUE(ui.finished());
}

}  // namespace
