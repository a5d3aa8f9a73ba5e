#pragma once
// The billing of loan payments: a month's unpaid payments of loans from lenders become unposted
// payables invoices (APINVB with APDETB lines), those of loans to customers unposted receivables
// invoices (ARINVB with ARDETB lines); each billed payment is marked paid and linked to its invoice.
//
// A billing is one unit of work: every invoice, line, paid mark and invoice number of it is written,
// or (after a failed write, which is shown) none. Each payment is read again inside the unit and
// passed over when it is paid by then, so a month billed twice, or by two stations at once, leaves
// exactly one invoice per payment. Every unpaid payment is billed as it stands: one of 0.00 (after a
// payoff) as an invoice of 0.00, a negative one (the final payment owing back additional principal
// paid beyond the balance) as a negative invoice, its lines negative too.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets_loans/due_months.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace qrv {

enum class BillingSide { Payables, Receivables };

// A payment due, as the billing lists it (the rows of the suite's LoanQ).
struct BillablePayment {
    uint32_t loanId = 0;
    std::string description;
    Decimal amount;  // the actual payment
    Decimal principal;  // the scheduled principal
    Decimal interest;  // the actual interest
    Decimal additional;  // the additional principal
    Date date;
    uint32_t vendorId = 0, customerId = 0;
    std::string loanAccount, interestAccount;
    int number = 0;
    uint32_t pointer = 0;  // GLA:RECORDID
    uint16_t batch = 0;  // the loan's own invoice batch
};

struct BillingLists {
    std::vector<DueMonth> months;  // in date order
    std::vector<BillablePayment> payments;  // in file order
};

// The unpaid payments of the side's loans due up to 32 days a month ahead of today (older ones
// however old), and the months they fall in.
BillingLists billablePayments(BillingSide side, int futureMonths, Date today);

// The payments of one month, in description order; with a batch, only those of loans of that batch.
std::vector<BillablePayment> paymentsOfMonth(const BillingLists& lists, Date month, uint16_t batchFilter = 0);

// "<loan number>-NNN", or "PmtNNN" without a loan number (NNN: the payment number in three digits
// at least), cut to `width` characters.
std::string invoiceNumber(const std::string& loanNumber, int payment, size_t width);
// "Payment #5, Loan #B-7734", or "Payment #5, Truck note" without a loan number.
std::string invoiceDescription(const std::string& loanNumber, const std::string& loanDescription, int payment);
// Terms 'N': so many days after the invoice date; other terms: that day of the next month.
Date invoiceDueDate(Date invoiceDate, uint8_t termsType, int termsDays);

struct BillingRequest {
    BillingSide side = BillingSide::Payables;
    uint16_t batch = 0;  // the window's invoice batch
    bool onlyDay = false;  // bill only the payments due on `day`
    int day = 15;
    bool autoNumber = false;  // receivables: number the invoices from the company's counter
};

struct BillingOutcome {
    bool written = false;  // the unit of work was committed
    int created = 0;  // invoices written
    int lackingSetup = 0;  // payments whose loan lacks a party or an account
};

BillingOutcome billPayments(const BillingRequest& request, const std::vector<BillablePayment>& payments);

// The closing message of a billing: its caption is "Process Complete".
struct BillingReport {
    std::string text;
    bool success = false;  // some invoices were written and no payment lacked set-up
    bool nothing = false;  // no invoice was written
};
BillingReport billingReport(BillingSide side, const BillingOutcome& outcome);

}  // namespace qrv
