// The billing of loan payments through its windows: a month of lender loans into payables
// invoices and of customer and employee loans into receivables invoices, each invoice's lines
// adding up to it and to the schedule; the paid marks and links; a month billed from two windows
// at once leaving one invoice per payment; the company's invoice counter; a payment changed before
// it is billed; the negative final payment; the batch pickers with no batch; and every write of a
// billing made to fail in turn, leaving nothing billed.
#include <gtest/gtest.h>

#include "assets_loans/loan_billing.h"
#include "assets_loans/loan_schedule.h"
#include "data/systems.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/payables.h"
#include "suite/records/receivables.h"
#include "suite/services/session_globals.h"
#include "support/write_faults.h"
#include "tests/assets_loans/loans_fixture.h"

namespace {

using namespace qrv;
using namespace qrvtest;

// Amounts are built from text so that values such as 1472.80 are exact; a double literal could not
// hold them exactly, and the tests compare to the cent.
Decimal dec(const char* t) { return Decimal::fromString(t); }

// Reads a whole table into memory, starting from setRecordOrder and stopping at the first nonzero
// status of tryNext. An empty table gives an empty vector. The tests that compare whole lists rely
// on this order, for example a principal line coming before its interest line.
template <class R>
std::vector<R> all() {
    std::vector<R> rows;
    LocalRecord<R> r;
    r.file().setRecordOrder();
    while (r.file().tryNext() == 0) rows.push_back(r.rec);
    return rows;
}

// Each invoice as "<id> <amount>", each invoice line as "<description> <amount>".
template <class Invoice>
std::vector<std::string> invoiceTexts() {
    std::vector<std::string> texts;
    // The amount has no thousands separators here, unlike in the windows: the same total reads
    // "-3992.22" in these texts and "-3,992.22" in a list cell.
    for (const Invoice& i : all<Invoice>()) texts.push_back(std::to_string(i.InvoiceID) + " " + i.Amount.toString());
    return texts;
}
// Lists the lines of all invoices together without their invoice ids, so it suits tests whose
// table holds a single invoice. With more invoices on file the lines must first be filtered by
// InvoiceID.
template <class Line>
std::vector<std::string> lineTexts() {
    std::vector<std::string> texts;
    for (const Line& l : all<Line>()) texts.push_back(clip(l.Description.str()) + " " + l.Amount.toString());
    return texts;
}

// Adds to the loans fixture the steps that most billing tests share: from a billing window through
// the selection window to the closing message.
class LoanBillingTest : public LoansTest {
protected:
    // Bills the highlighted month from an open billing window, all payments; the icon of the
    // message that reports it is kept in `reportIcon`.
    std::string proceed(TestDriver& ui) {
        // Proceed is pressed twice: the first press opens the "Select Loans..." window, and the
        // second, pressed there with nothing changed, does the billing. The checks are EXPECT
        // rather than ASSERT because googletest's fatal assertions cannot be used in a function
        // that returns a value.
        ui.press("?Proceed");
        EXPECT_EQ(ui.title(), "Select Loans...");
        ui.press("?Proceed");
        // The text and the icon are taken before OK is answered, while the message is still
        // showing. The title is "Process Complete" even when no invoice was created, so callers
        // tell the outcomes apart by the text and the icon.
        const std::string text = ui.message().text;
        EXPECT_EQ(ui.message().title, "Process Complete");
        reportIcon = ui.message().icon;
        ui.answer("OK");
        return text;
    }
    // Overwritten by each call of proceed, so a test must check it before it bills from another
    // window.
    Icon reportIcon = Icon::None;
};

// Checks the three rules as plain functions, without windows or tables; the window tests below
// then meet the same results on stored invoices.
TEST(InvoiceRulesTest, NumbersDescriptionsAndDueDates) {
    // The payment number is padded to three digits and grows when it needs more, as 1234 does. The
    // finished number is then cut at the given width: "LN-2024-00077-005" has 17 characters and
    // keeps 15, so payments 5 and 6 both end up as "LN-2024-00077-0". An invoice number therefore
    // does not identify a payment; the schedule's link to the invoice id does.
    const struct {
        const char* loanNumber;
        int payment;
        size_t width;
        const char* number;
    } numbers[] = {{"B-7734", 5, 30, "B-7734-005"},
                   {"", 5, 30, "Pmt005"},
                   {"", 1234, 30, "Pmt1234"},
                   {"LN-2024-00077", 5, 15, "LN-2024-00077-0"},  // cut to the field: the payment's last digits go
                   {"LN-2024-00077", 6, 15, "LN-2024-00077-0"},
                   {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01", 12, 30, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01-0"}};
    for (const auto& n : numbers) EXPECT_EQ(invoiceNumber(n.loanNumber, n.payment, n.width), n.number) << n.loanNumber;
    EXPECT_EQ(invoiceDescription("B-7734", "Truck note", 5), "Payment #5, Loan #B-7734");
    EXPECT_EQ(invoiceDescription("", "Truck note", 5), "Payment #5, Truck note");
    // 'N' counts days from the payment's date: January 15 plus 30 days is February 14.
    EXPECT_EQ(invoiceDueDate(makeDate(1, 15, 2024), 'N', 30), makeDate(2, 14, 2024));
    // 'D' names a day of the following month, and the year rolls over with it: day 10 after
    // December 15, 2024 is January 10, 2025.
    EXPECT_EQ(invoiceDueDate(makeDate(12, 15, 2024), 'D', 10), makeDate(1, 10, 2025));
    // A day the next month lacks is carried forward rather than clamped: February 2024 has 29
    // days, so its day 31 becomes March 2.
    EXPECT_EQ(invoiceDueDate(makeDate(1, 15, 2024), 'D', 31), makeDate(3, 2, 2024));  // past February's end
}

// Follows one month from the list to the stored rows and checks the money twice: each invoice
// against its own lines, and all invoices together against the schedule.
TEST_F(LoanBillingTest, AMonthOfLenderLoansBecomesBalancedPayablesInvoices) {
    const uint32_t truck = addLoan({.vendor = 17, .loanNumber = "B-7734"});
    const uint32_t crane = addLoan({.description = "Crane note",
                                    .vendor = 18,
                                    .amount = "50000.00",
                                    .rate = "7.25",
                                    .payment = "2245.38",
                                    .term = 24,
                                    .first = makeDate(1, 20, 2024),
                                    .batch = 1});
    // A receivables loan due alongside the others, which the payables window must leave out: the
    // list below has two rows, and no receivables invoice exists at the end.
    addLoan({.type = "AR",
             .description = "Customer note",
             .customer = 5,
             .loanAccount = "1300",
             .interestAccount = "4500"});
    auto ui = TestDriver::start("CREATELOANBATCH");
    EXPECT_EQ(ui.title(), "Create a Group of Loan Payment Invoices");
    EXPECT_EQ(ui.row("?MonthList", 1), (std::vector<std::string>{"01/2024", "January 2024"}));
    EXPECT_EQ(ui.rowCount("?MonthList"), 4);  // January to April: 96 days ahead
    ASSERT_EQ(ui.rowCount("?PaymentList"), 2);
    // The crane loan was added second but is listed first, so the list does not follow the order
    // in which loans were added.
    EXPECT_EQ(ui.cell("?PaymentList", 1, 1), "Crane note");
    EXPECT_EQ(ui.text("?MOD:BATCH"), "1");
    EXPECT_EQ(ui.text("?BatchDescription"), "Loan payments");
    // A repeating batch is refused before the selection window opens. The billing window stays
    // open, so the batch can be corrected and the same window used again.
    ui.type("?MOD:BATCH", "2");
    ui.press("?Proceed");
    EXPECT_EQ(ui.message().title, "Unable to Proceed");
    EXPECT_EQ(
        ui.message().text,
        "Loan Payment Invoices cannot be created in a Repeating Batch.|Please select a different Invoice Batch before "
        "proceeding.");
    ui.answer("OK").type("?MOD:BATCH", "1");
    EXPECT_EQ(proceed(ui),
              "A batch of Accounts Payable Invoices has been created |and is ready for Proof Listing and Posting "
              "through |the "
              "Accounts Payable Invoices menu option.");
    EXPECT_EQ(reportIcon, Icon::Tick);  // every payment billed
    ASSERT_TRUE(ui.finished());

    const std::vector<APINVBRecord> invoices = all<APINVBRecord>();
    const std::vector<APDETBRecord> lines = all<APDETBRecord>();
    ASSERT_EQ(invoices.size(), 2u);
    Decimal billed;
    for (const APINVBRecord& invoice : invoices) {
        Decimal sum;
        // Lines are matched to their invoice by InvoiceID, and each carries its amount in both
        // Amount and Amount2. An invoice with no lines would fail the sum check below unless its
        // amount were zero.
        for (const APDETBRecord& l : lines)
            if (l.InvoiceID == invoice.InvoiceID) {
                sum += l.Amount;
                EXPECT_EQ(l.Amount, l.Amount2);
                EXPECT_EQ(l.DetailType, "G/L Account");
            }
        EXPECT_EQ(sum, invoice.Amount.value());
        billed += invoice.Amount;
        EXPECT_EQ(invoice.BatchNo, "1");
        EXPECT_EQ(invoice.Status, 'O');
    }
    const GLAMORTRecord truckFirst = schedule(truck)[0], craneFirst = schedule(crane)[0];
    EXPECT_EQ(billed, truckFirst.ACTUALAMOUNT.value() + craneFirst.ACTUALAMOUNT.value());
    EXPECT_EQ(truckFirst.PAID, 1);
    // Only the billed month is marked; the loan's next payment stays open for the February run.
    EXPECT_EQ(schedule(truck)[1].PAID, 0);
    // The invoice is found by its vendor, so the checks do not depend on which loan was billed
    // first.
    const APINVBRecord& truckInvoice = invoices[0].VendorID == 17 ? invoices[0] : invoices[1];
    EXPECT_EQ(truckFirst.APInvoiceID, truckInvoice.InvoiceID);
    EXPECT_EQ(truckInvoice.InvoiceNo, "B-7734-001");
    EXPECT_EQ(truckInvoice.Description, "Payment #1, Loan #B-7734");
    EXPECT_EQ(truckInvoice.DueDate, makeDate(2, 14, 2024));
    EXPECT_EQ(truckInvoice.Account1, "2000");  // the vendor names none: the company's
    EXPECT_EQ(truckInvoice.Account2, "2010");
    const APINVBRecord& craneInvoice = invoices[0].VendorID == 18 ? invoices[0] : invoices[1];
    // This loan was added without a loan number, so the invoice number falls back to the "Pmt"
    // form.
    EXPECT_EQ(craneInvoice.InvoiceNo, "Pmt001");
    // The payment falls on January 20, and the invoice is due on the 10th of the next month, as
    // the 'D' rule with day 10 gives.
    EXPECT_EQ(craneInvoice.DueDate, makeDate(2, 10, 2024));
    EXPECT_EQ(rowCount("ARINVB"), 0);

    // Billed payments are never listed again.
    auto again = TestDriver::start("CREATELOANBATCH");
    EXPECT_EQ(again.row("?MonthList", 1), (std::vector<std::string>{"02/2024", "February 2024"}));
    again.press("?Close");
    ASSERT_TRUE(again.finished());
}

// Bills two receivables loans of which only one has a customer. The missing set-up of one loan
// must not hold back the other: the first is billed, and the message reports that some were left
// out.
TEST_F(LoanBillingTest, CustomerLoansAreBilledAndAnEmployeeLoanLacksItsCustomer) {
    const uint32_t customer = addLoan({.type = "AR",
                                       .description = "Customer note",
                                       .customer = 5,
                                       .loanAccount = "1300",
                                       .interestAccount = "4500",
                                       .loanNumber = "LN-2024-00077",
                                       .batch = 2});
    addLoan({.type = "AR",
             .description = "Employee advance",
             .employee = 3,
             .loanAccount = "1300",
             .interestAccount = "4500",
             .amount = "1200.00",
             .rate = "0",
             .payment = "100.00"});
    auto ui = TestDriver::start("CREATEARBATCH");
    EXPECT_EQ(ui.rowCount("?PaymentList"), 2);
    // The numbering box is hidden here, where the test does not switch on AutoNumberAR; the next
    // test switches it on and finds the box checked.
    EXPECT_FALSE(ui.visible("?AUTONUMBER"));
    // The filter goes by the batch typed in the window, so both steps are needed to narrow the
    // list to the customer note. Clearing the filter brings the employee loan back but leaves
    // batch 2 typed, and that is the batch the invoice gets below.
    ui.check("?BATCHFILTER").type("?MOD:BATCH", "2");
    EXPECT_EQ(ui.rowCount("?PaymentList"), 1);  // only the loans of batch 2
    ui.check("?BATCHFILTER", false);
    EXPECT_EQ(ui.rowCount("?PaymentList"), 2);
    EXPECT_EQ(
        proceed(ui),
        "A batch of Accounts Receivable Invoices has |been created and is ready for Proof Listing |and Posting "
        "through the Accounts Receivable |Invoices menu option.  Invoices for one or |more loan payments could not "
        "be created due |to insufficient setup information (each loan |must have a valid Customer ID, Loan Account "
        "|and Interest Account).");
    EXPECT_EQ(reportIcon, Icon::Information);  // some billed, some lacking their set-up
    const std::vector<ARINVBRecord> invoices = all<ARINVBRecord>();
    ASSERT_EQ(invoices.size(), 1u);
    const GLAMORTRecord first = schedule(customer)[0];
    EXPECT_EQ(invoices[0].Amount, first.ACTUALAMOUNT.value());
    EXPECT_EQ(invoices[0].Account1, "1300");
    EXPECT_EQ(invoices[0].Account2, "1210");  // the invoice's own batch names one
    EXPECT_EQ(invoices[0].BatchNo, "2");
    EXPECT_EQ(invoices[0].InvoiceNo, "LN-2024-00077-0");  // cut to its 15 characters
    EXPECT_EQ(invoices[0].InvoiceDay, makeDate(1, 15, 2024).day);
    EXPECT_EQ(first.ARInvoiceID, invoices[0].InvoiceID);
    Decimal sum;
    // Each line is written as a quantity of one at a price equal to its amount, with the price
    // kept as text to two decimals, so quantity times price gives the line's amount.
    for (const ARDETBRecord& l : all<ARDETBRecord>()) {
        sum += l.Amount;
        EXPECT_EQ(l.Quantity, dec("1"));
        EXPECT_EQ(l.PriceText, l.Amount.value().toString(2));
    }
    EXPECT_EQ(sum, invoices[0].Amount.value());
}

TEST_F(LoanBillingTest, TheCompanysCounterNumbersReceivablesInvoices) {
    LocalRecord<SYSTEMSRecord> s;
    s.file().setRecordOrder();
    ASSERT_EQ(s.file().tryNext(), 0);
    // The switch is stored before the window is started, since the window shows it as soon as it
    // opens.
    s.rec.AutoNumberAR = 1;
    ASSERT_EQ(s.file().tryUpdate(), 0);
    for (const char* name : {"Note A", "Note B", "Note C"})
        addLoan({.type = "AR", .description = name, .customer = 5, .loanAccount = "1300", .interestAccount = "4500"});
    auto ui = TestDriver::start("CREATEARBATCH");
    EXPECT_TRUE(ui.checked("?AUTONUMBER"));
    proceed(ui);
    EXPECT_EQ(reportIcon, Icon::Tick);
    std::vector<std::string> numbers;
    for (const ARINVBRecord& i : all<ARINVBRecord>()) numbers.push_back(clip(i.InvoiceNo.str()));
    // The company's numbers take the place of those built from loan and payment: three invoices
    // use 1001 to 1003, each number once, and the counter is left at the next free one, 1004.
    EXPECT_EQ(numbers, (std::vector<std::string>{"1001", "1002", "1003"}));
    // Read afresh from the table, because the record above still holds the values from before the
    // billing.
    LocalRecord<SYSTEMSRecord> after;
    after.file().setRecordOrder();
    ASSERT_EQ(after.file().tryNext(), 0);
    EXPECT_EQ(after.rec.NextARInvoice, 1004u);
}

TEST_F(LoanBillingTest, AMonthBilledFromTwoWindowsAtOnceLeavesOneInvoicePerPayment) {
    addLoan({.vendor = 17});
    addLoan({.description = "Second note", .vendor = 18});
    auto first = TestDriver::start("CREATELOANBATCH");
    // Both windows are opened before either bills, so the second still lists two payments that the
    // first then bills. Billing must therefore go by the payments' state at that moment and not by
    // the window's list; otherwise there would be four invoices.
    auto second = TestDriver::start("CREATELOANBATCH");
    EXPECT_EQ(second.rowCount("?PaymentList"), 2);
    proceed(first);
    EXPECT_EQ(proceed(second), "No Accounts Payable Invoices were created.");
    EXPECT_EQ(reportIcon, Icon::Hand);  // the cross: nothing billed
    EXPECT_EQ(rowCount("APINVB"), 2);
    ASSERT_TRUE(first.finished());
    ASSERT_TRUE(second.finished());
}

TEST_F(LoanBillingTest, APaymentChangedBeforeItIsBilledIsBilledAsChanged) {
    const uint32_t id = addLoan({.vendor = 17});
    auto ui = TestDriver::start("CREATELOANBATCH");
    ui.pick("?PaymentList", 1).press("?ChangePrincipal");
    EXPECT_EQ(ui.title(), "Additional Principal Payment");
    EXPECT_FALSE(ui.visible("?LDQPAID"));
    // The additional principal is worked out from the typed total: 1532.80 less the scheduled
    // 1032.80 leaves 500.00.
    ui.type("?LDQTOTAL", "1532.80").press("?OK");
    EXPECT_EQ(ui.cell("?PaymentList", 1, 5), "500.00");
    EXPECT_EQ(ui.cell("?PaymentList", 1, 6), "1,532.80");
    proceed(ui);
    const std::vector<GLAMORTRecord> rows = schedule(id);
    EXPECT_EQ(rows[0].ACTUALAMOUNT, dec("1532.80"));
    // The total of 1532.80 less 60.00 interest leaves 1472.80 of principal: the scheduled 972.80
    // plus the extra 500.00.
    EXPECT_EQ(rows[0].ACTUALPRINCIPAL, dec("1472.80"));
    // The change also reaches the following payment: half a percent a month on the lower balance
    // is 52.636, rounded to 52.64.
    EXPECT_EQ(rows[1].ACTUALINTEREST, dec("52.64"));  // on 10,527.20
    const std::vector<APINVBRecord> invoices = all<APINVBRecord>();
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices[0].Amount, dec("1532.80"));
    EXPECT_EQ(lineTexts<APDETBRecord>(),
              (std::vector<std::string>{"Principal Payment 1472.80", "Interest Payment 60.00"}));
}

// A payment with a principal, scheduled or additional, is billed with its principal line even when
// that line carries nothing: a payment changed to its interest alone, and a payment of 0.00 after the
// loan was paid off early (listed and billed as it stands).
TEST_F(LoanBillingTest, APaymentWithAPrincipalKeepsItsPrincipalLineWhenItCarriesNothing) {
    const uint32_t id = addLoan({.vendor = 17});
    auto ui = TestDriver::start("CREATELOANBATCH");
    ui.pick("?PaymentList", 1).press("?ChangePrincipal");
    ui.type("?LDQTOTAL", "60.00");
    // The additional principal may be negative: 60.00 less 1032.80 is -972.80, which cancels the
    // scheduled principal of 972.80 and leaves a principal line of 0.00.
    EXPECT_EQ(ui.text("?LDQADDPRINCIPAL"), "-972.80");
    ui.press("?OK");
    EXPECT_EQ(ui.cell("?PaymentList", 1, 6), "60.00");
    proceed(ui);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(invoiceTexts<APINVBRecord>(),
              (std::vector<std::string>{std::to_string(schedule(id)[0].APInvoiceID) + " 60.00"}));
    EXPECT_EQ(lineTexts<APDETBRecord>(),
              (std::vector<std::string>{"Principal Payment 0.00", "Interest Payment 60.00"}));

    const uint32_t paidOff = addLoan({.description = "Paid off note", .vendor = 18});
    // Changed directly in the schedule, without the window. The first argument of money is the
    // additional principal and the second the new total: 1032.80 plus 12000.00 is 13032.80. Index
    // 0 is payment 1.
    ASSERT_TRUE(
        changeScheduledPayment(loan(paidOff), schedule(paidOff)[0].RECORDID, dec("12000.00"), dec("13032.80"), false));
    ASSERT_EQ(schedule(paidOff)[2].ACTUALAMOUNT, dec("0"));
    auto later = TestDriver::start("CREATELOANBATCH");
    ASSERT_EQ(later.row("?MonthList", 3), (std::vector<std::string>{"03/2024", "March 2024"}));
    // A later month can be billed while earlier ones are still open: this note's January and
    // February payments have not been billed at this point.
    later.pick("?MonthList", 3);
    ASSERT_EQ(later.rowCount("?PaymentList"), 2);  // the paid-off note's and the truck note's
    EXPECT_EQ(later.row("?PaymentList", 1)[0], "Paid off note");
    EXPECT_EQ(later.cell("?PaymentList", 1, 6), "0.00");
    proceed(later);
    ASSERT_TRUE(later.finished());
    const GLAMORTRecord march = schedule(paidOff)[2];
    EXPECT_EQ(march.PAID, 1);
    std::vector<std::string> lines;
    // The truck note's lines are in the same table, so only those of the March invoice are kept.
    for (const APDETBRecord& l : all<APDETBRecord>())
        if (l.InvoiceID == march.APInvoiceID) lines.push_back(clip(l.Description.str()) + " " + l.Amount.toString());
    // The interest of this payment is zero as well, but unlike the principal it gets no line.
    EXPECT_EQ(lines, std::vector<std::string>{"Principal Payment 0.00"});
}

// 5,000.00 more with payment 11 of 12, when only 2,050.19 was left: payment 12 owes 3,992.22 back
// and is billed like any other, as a negative invoice whose lines add up to it.
TEST_F(LoanBillingTest, TheFinalPaymentOwingAdditionalPrincipalBackIsBilledNegative) {
    const struct {
        const char* window;
        LoanSeed loan;
        // The list's column for the payment's total, 6 in the payables window and 5 in the
        // receivables one. The test also uses it below to tell which of the two cases is running.
        int totalColumn;
    } cases[] = {
        {"CREATELOANBATCH", {.vendor = 17, .first = makeDate(3, 15, 2023)}, 6},
        {"CREATEARBATCH",
         {.type = "AR",
          .description = "Customer note",
          .customer = 5,
          .loanAccount = "1300",
          .interestAccount = "4500",
          .first = makeDate(3, 15, 2023)},
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // The first case's loan stays on file during the second. It does not disturb the counts,
        // because each window lists only loans of its own type and the two kinds of invoice have
        // separate tables.
        const uint32_t id = addLoan(c.loan);
        ASSERT_TRUE(changeScheduledPayment(loan(id), schedule(id)[10].RECORDID, dec("5000.00"), dec("6032.80"), false));
        // Payment 11 carries 10.25 interest on 2,050.19, so 1,022.55 of its 1,032.80 is principal
        // and 1,027.64 remains. Less the extra 5,000.00 that is -3,972.36; half a percent interest
        // on it is -19.86, and together they make -3,992.22.
        ASSERT_EQ(schedule(id)[11].ACTUALAMOUNT, dec("-3992.22"));

        auto ui = TestDriver::start(c.window);
        // The first payment is in March 2023, so the twelfth falls in February 2024, and with
        // nothing billed yet it is the twelfth month listed.
        ASSERT_EQ(ui.row("?MonthList", 12), (std::vector<std::string>{"02/2024", "February 2024"}));
        ui.pick("?MonthList", 12);
        ASSERT_EQ(ui.rowCount("?PaymentList"), 1);
        EXPECT_EQ(ui.cell("?PaymentList", 1, c.totalColumn), "-3,992.22");
        EXPECT_EQ(ui.text("?TOTALAMOUNT"), "-3,992.22");
        // Finding the text at position 0 makes this a prefix test, needed because the two windows
        // continue the message differently.
        EXPECT_EQ(proceed(ui).rfind("A batch of Accounts", 0), 0u);
        ASSERT_TRUE(ui.finished());

        const GLAMORTRecord last = schedule(id)[11];
        EXPECT_EQ(last.PAID, 1);
        const bool payables = c.totalColumn == 6;
        const uint32_t link = payables ? last.APInvoiceID : last.ARInvoiceID;
        EXPECT_EQ(payables ? invoiceTexts<APINVBRecord>() : invoiceTexts<ARINVBRecord>(),
                  (std::vector<std::string>{std::to_string(link) + " -3992.22"}));
        const std::vector<std::string> lines = payables ? lineTexts<APDETBRecord>() : lineTexts<ARDETBRecord>();
        EXPECT_EQ(lines, (std::vector<std::string>{"Principal Payment -3972.36", "Interest Payment -19.86"}));
    }
}

// Repeats the same billing with a different write failing each time and compares the company's
// whole contents with those from before, so a leftover invoice, line or paid mark would show.
TEST_F(LoanBillingTest, AFailedWriteAnywhereLeavesNothingBilled) {
    addLoan({.vendor = 17});
    addLoan({.description = "Second note", .vendor = 18});
    GLO_LOGUSERACTIVITY = 0;
    const auto before = companyContents();
    bool billed = false;
    const int failures = failEachWriteOf(
        [&] {
            auto ui = TestDriver::start("CREATELOANBATCH");
            // The proceed helper is not used here, since it expects the "Process Complete"
            // message, which a failed run does not show.
            ui.press("?Proceed").press("?Proceed");
            billed = ui.message().title == "Process Complete";
            while (ui.showsMessage()) ui.answer(1);
            // A completed billing closes the window by itself; after a failed one it is still open
            // and must be closed for the driver to finish.
            if (!billed) ui.press("?Close");
            EXPECT_TRUE(ui.finished());
        },
        [&] {
            EXPECT_FALSE(billed);
            EXPECT_EQ(companyContents(), before);
        });
    EXPECT_GE(failures, 6);  // two invoices, four lines, two paid marks
    EXPECT_TRUE(billed);
    // Just the two invoices of the run that succeeded; the failed runs before it added none.
    EXPECT_EQ(rowCount("APINVB"), 2);
}

// With no invoice batch on file the pickers show their empty list; closed without a choice they
// answer cancelled and the billing window's batch stays unchosen.
TEST_F(LoanBillingTest, WithNoInvoiceBatchThePickerShowsItsEmptyListAndClosingItChoosesNothing) {
    const struct {
        const char* window;
        const char* picker;
    } cases[] = {{"CREATELOANBATCH", "SELECTAPBATCH"}, {"CREATEARBATCH", "SELECTARBATCH"}};
    // The condition goes back to the start of the table before each read, so every pass deletes
    // the first row that is left, and the loop ends when no row can be read.
    for (LocalRecord<APBATCHRecord> b; b.file().setRecordOrder(), b.file().tryNext() == 0;)
        ASSERT_EQ(b.file().tryDeleteRecord(), 0);
    for (LocalRecord<ARBATCHRecord> b; b.file().setRecordOrder(), b.file().tryNext() == 0;)
        ASSERT_EQ(b.file().tryDeleteRecord(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        auto ui = TestDriver::start(c.window);
        const std::string title = ui.title();
        ui.press("?BatchLookup");
        // The message text after the check is evaluated only when the check fails, so it is not
        // asked for while no message is showing.
        EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
        ASSERT_EQ(ui.title(), "Select an Invoice Batch");
        EXPECT_EQ(ui.rowCount("?Browse:1"), 0);
        ui.press("?Select");  // nothing to choose
        EXPECT_EQ(ui.title(), "Select an Invoice Batch");
        ui.press("?Close");
        EXPECT_EQ(ui.title(), title) << "the billing window stays, its batch unchosen";
        EXPECT_EQ(ui.text("?MOD:BATCH"), "");
        ui.press("?Close");
        ASSERT_TRUE(ui.finished());

        // The picker is also started by itself with a selection request, since its response can
        // then be read directly. A close without a choice must be reported as cancelled, so that a
        // caller does not take it for a selection.
        auto picker = TestDriver::start(c.picker, SelectRecord);
        EXPECT_EQ(picker.rowCount("?Browse:1"), 0);
        picker.press("?Close");
        ASSERT_TRUE(picker.finished());
        EXPECT_EQ(picker.response(), RequestCancelled);
    }
}

}  // namespace
