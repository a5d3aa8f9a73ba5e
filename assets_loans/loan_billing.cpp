/*
 * Lists unpaid loan payments that are due and turns a chosen set into payables or receivables
 * invoices. billablePayments joins each payment to its loan, paymentsOfMonth narrows and sorts
 * that list, billPayments writes the invoices inside one unit of work, and billingReport words the
 * outcome. The listed copies only select what to bill: amounts, accounts and the invoice date come
 * from a fresh read in the unit. The company record is read once per billing and carries the
 * running receivables invoice number in memory until the last payment is done.
 */
#include "assets_loans/loan_billing.h"

#include <algorithm>
#include <map>

#include "assets_loans/invoice_batches.h"
#include "data/glloan.h"
#include "data/systems.h"
#include "runtime/values/clock.h"
#include "runtime/values/field_types.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/payables.h"
#include "suite/records/receivables.h"

namespace qrv {

namespace {

// Longer than the longest month, so N months ahead always reach at least the same day N calendar
// months on: two months from 1 January are 64 days and end in early March.
constexpr int kDaysPerMonthAhead = 32;

// A loan whose type is neither AP nor AR belongs to neither side, so its payments are never
// listed.
bool ofSide(const GLLOANRecord& loan, BillingSide side) {
    return clip(loan.Type.str()) == (side == BillingSide::Payables ? "AP" : "AR");
}

// Pads to three digits and never shortens: 7 gives 007, 1234 stays 1234. The size test also keeps
// the unsigned subtraction from wrapping for longer numbers.
std::string paymentDigits(int payment) {
    std::string digits = std::to_string(payment);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

// What one billed payment is made of, read inside the unit.
struct Billing {
    GLLOANRecord loan;
    Decimal total, interest;
    Decimal principal, additional;  // the scheduled and the additional principal
    Date date;
    int number = 0;
};

// The description is a bare pointer that owns nothing. It must point at text that outlives the
// line, as the string literals in invoiceLinesOf do.
struct LineOfInvoice {
    std::string account;
    const char* description;
    Decimal amount;
};

// The principal line, for a payment with a scheduled or an additional principal, carries the
// payment's actual principal (its total less its interest), 0.00 included; the interest line a
// payment's interest that is not 0.00.
std::vector<LineOfInvoice> invoiceLinesOf(const Billing& b) {
    std::vector<LineOfInvoice> lines;
    // Taking total less interest makes the two lines add up to the invoice amount: a total of
    // 500.00 with 120.00 interest gives 380.00 and 120.00. The scheduled and additional principal
    // only decide whether the line appears. With both of them and the interest at 0.00 the invoice
    // gets no lines.
    if (!b.principal.isZero() || !b.additional.isZero())
        lines.push_back({clip(b.loan.LoanAccount.str()), "Principal Payment", b.total - b.interest});
    if (!b.interest.isZero()) lines.push_back({clip(b.loan.InterestAccount.str()), "Interest Payment", b.interest});
    return lines;
}

// A loan's own batch wins over the one chosen in the window; 0 means the loan has none. One
// billing can therefore spread its invoices over several batches.
std::string batchOf(const Billing& b, uint16_t windowBatch) {
    return invoiceBatchText(b.loan.BATCHID != 0 ? b.loan.BATCHID : windowBatch);
}

// Priming the header first supplies the InvoiceID that the lines need, then the lines are
// inserted, and the filled header goes in last. Any failed result is returned at once so that
// billPayments can fail the whole unit. The id goes back through invoiceId to link the payment to
// its invoice.
Result writePayablesInvoice(const Billing& b, const BillingRequest& request, const SYSTEMSRecord& company,
                            uint32_t& invoiceId) {
    LocalRecord<APVENDORRecord> vendor;
    vendor.rec.VENDORID = b.loan.VENDORID;
    // A vendor that is not found does not stop the invoice: it is written without due date or
    // terms, and with the company's accounts.
    const bool vendorFound = vendor.file().tryFetch("KEYVENDORID") == 0;
    LocalRecord<APINVBRecord> invoice;
    if (Result numbered = invoice.file().primed("Autoincrementing APInvB"); numbered.failed()) return numbered;
    invoiceId = invoice.rec.InvoiceID;
    for (const LineOfInvoice& l : invoiceLinesOf(b)) {
        LocalRecord<APDETBRecord> line;
        if (Result numbered = line.file().primed("Autoincrementing APDetB"); numbered.failed()) return numbered;
        line.rec.InvoiceID = invoiceId;
        line.rec.Account = l.account;
        line.rec.DetailType = "G/L Account";
        line.rec.AccountText = "Account " + l.account;
        line.rec.Amount = l.amount;
        line.rec.Amount2 = l.amount;
        line.rec.Description = l.description;
        if (Result added = line.file().inserted("Inserting APDetB"); added.failed()) return added;
    }
    APINVBRecord& r = invoice.rec;
    r.BatchNo = batchOf(b, request.batch);
    r.VendorID = b.loan.VENDORID;
    r.EntryDate = today();
    r.EntryType = 'T';
    r.InvoiceNo = invoiceNumber(clip(b.loan.LoanNumber.str()), b.number, 30);
    r.InvoiceDate = b.date;
    r.Status = 'O';
    r.Description = invoiceDescription(clip(b.loan.LoanNumber.str()), clip(b.loan.Description.str()), b.number);
    r.Amount = b.total;
    if (vendorFound) {
        r.DueDate =
            invoiceDueDate(b.date, vendor.rec.TermsType, static_cast<int>(vendor.rec.TermsDays.value().toLong()));
        r.TermsText = vendor.rec.TermsText;
    }
    // Each account falls back on its own, so a vendor with only Account1 filled keeps it and takes
    // the company's APAccount2 for the other.
    const std::string account1 = vendorFound ? clip(vendor.rec.Account1.str()) : std::string();
    const std::string account2 = vendorFound ? clip(vendor.rec.Account2.str()) : std::string();
    r.Account1 = account1.empty() ? company.APAccount.str() : account1;
    r.Account2 = account2.empty() ? company.APAccount2.str() : account2;
    if (Result added = invoice.file().inserted("Inserting APInvB"); added.failed()) return added;
    return {};
}

// Follows the same order as the payables writer: prime, lines, header. The company record is not
// const here because automatic numbering advances its counter.
Result writeReceivablesInvoice(const Billing& b, const BillingRequest& request, SYSTEMSRecord& company,
                               uint32_t& invoiceId) {
    LocalRecord<ARCUSTRecord> customer;
    customer.rec.CUSTOMERID = b.loan.CUSTOMERID;
    const bool customerFound = customer.file().tryFetch("KEYCUSTOMERID") == 0;
    LocalRecord<ARINVBRecord> invoice;
    if (Result numbered = invoice.file().primed("Autoincrementing ARInvB"); numbered.failed()) return numbered;
    invoiceId = invoice.rec.InvoiceID;
    for (const LineOfInvoice& l : invoiceLinesOf(b)) {
        LocalRecord<ARDETBRecord> line;
        if (Result numbered = line.file().primed("Autoincrementing ARDetB"); numbered.failed()) return numbered;
        line.rec.InvoiceID = invoiceId;
        line.rec.Description = l.description;
        line.rec.Quantity = 1;
        line.rec.Price = l.amount;
        line.rec.Amount = l.amount;
        line.rec.PriceText = l.amount.toString(2);
        line.rec.Account = l.account;
        if (Result added = line.file().inserted("Inserting ARDetB"); added.failed()) return added;
    }
    ARINVBRecord& r = invoice.rec;
    r.BatchNo = batchOf(b, request.batch);
    r.CustomerID = b.loan.CUSTOMERID;
    if (customerFound) {
        r.TermsText = customer.rec.TermsText;
        r.DueDate =
            invoiceDueDate(b.date, customer.rec.TermsType, static_cast<int>(customer.rec.TermsDays.value().toLong()));
    }
    // The counter moves only in memory; billPayments saves it once at the end. Starting at 1041,
    // three invoices get 1041, 1042 and 1043, and 1044 is stored. Without automatic numbering the
    // number is built from the loan number, as on the payables side but cut to 15 characters.
    if (request.autoNumber) {
        r.InvoiceNo = std::to_string(company.NextARInvoice);
        ++company.NextARInvoice;
    } else {
        r.InvoiceNo = invoiceNumber(clip(b.loan.LoanNumber.str()), b.number, 15);
    }
    r.InvoiceDate = b.date;
    // Date.day is a running day count, the one that date arithmetic here adds to, not the day of
    // the month, which dayOf gives.
    r.InvoiceDay = b.date.day;
    r.Amount = b.total;
    r.Account1 = b.loan.LoanAccount;
    LocalRecord<ARBATCHRecord> batch;
    // The same choice as batchOf makes, so the account is looked up in the batch the invoice is
    // filed under.
    batch.rec.BATCHID = b.loan.BATCHID != 0 ? b.loan.BATCHID : request.batch;
    const std::string batchAccount = batch.file().tryFetch("KEYBATCHID") == 0 ? clip(batch.rec.Account.str()) : "";
    const std::string customerAccount = customerFound ? clip(customer.rec.Account.str()) : "";
    // The first account that is not blank wins: the batch's, then the customer's, then the
    // company's.
    r.Account2 = !batchAccount.empty()      ? batchAccount
                 : !customerAccount.empty() ? customerAccount
                                            : clip(company.ARAccount.str());
    if (Result added = invoice.file().inserted("Inserting ARInvB"); added.failed()) return added;
    return {};
}

// The payment and its loan as they are now; none when it was billed meanwhile.
std::optional<Billing> readBilling(const BillablePayment& p, LocalRecord<GLAMORTRecord>& row, bool& lacksSetup) {
    // An empty result has two meanings that the caller must tell apart. With lacksSetup false the
    // payment is gone or already paid and is passed over silently; with it true the loan record
    // was not found, which counts as lacking set-up. On success row still holds the fetched
    // payment, and billPayments updates that same record.
    lacksSetup = false;
    row.rec.RECORDID = p.pointer;
    if (row.file().tryFetch("KEYRECORDID") != 0 || row.rec.PAID != 0) return std::nullopt;
    Billing b;
    b.total = row.rec.ACTUALAMOUNT;
    b.interest = row.rec.ACTUALINTEREST;
    b.principal = row.rec.PRINCIPALAMOUNT;
    b.additional = row.rec.ADDPRINCIPAL;
    b.date = row.rec.Date;
    b.number = row.rec.PAYMENTNUMBER;
    LocalRecord<GLLOANRecord> loan;
    loan.rec.LOANID = row.rec.LOANID;
    if (loan.file().tryFetch("KEYLOANID") != 0) {
        lacksSetup = true;
        return std::nullopt;
    }
    b.loan = loan.rec;
    return b;
}

// Only the party's id is tested, not whether its record exists; the invoice writers cope with a
// missing one. Both accounts are required even when the payment would produce a single line.
bool setUp(const GLLOANRecord& loan, BillingSide side) {
    const uint32_t party = side == BillingSide::Payables ? loan.VENDORID : loan.CUSTOMERID;
    return party != 0 && !clip(loan.LoanAccount.str()).empty() && !clip(loan.InterestAccount.str()).empty();
}

}  // namespace

BillingLists billablePayments(BillingSide side, int futureMonths, Date today) {
    BillingLists lists;
    // Remembers each loan after its first lookup, including those not found as an empty optional,
    // so a loan with hundreds of payments is fetched once.
    std::map<uint32_t, std::optional<GLLOANRecord>> loans;
    // A negative month count is treated as 0, which leaves only payments due today or earlier.
    const Date horizon = today.day + kDaysPerMonthAhead * std::max(futureMonths, 0);
    LocalRecord<GLAMORTRecord> row;
    row.file().setRecordOrder();
    while (row.file().tryNext() == 0) {
        const GLAMORTRecord& a = row.rec;
        // The horizon day itself is included.
        if (a.PAID != 0 || a.Date.day > horizon.day) continue;
        auto found = loans.find(a.LOANID);
        if (found == loans.end()) {
            LocalRecord<GLLOANRecord> loan;
            loan.rec.LOANID = a.LOANID;
            found =
                loans.emplace(a.LOANID, loan.file().tryFetch("KEYLOANID") == 0 ? std::optional(loan.rec) : std::nullopt)
                    .first;
        }
        // Payments whose loan is missing are dropped here without being counted. A loan that
        // exists but lacks a party or an account is still listed, so that billPayments can report
        // it.
        if (!found->second || !ofSide(*found->second, side)) continue;
        const GLLOANRecord& loan = *found->second;
        BillablePayment p;
        p.loanId = loan.LOANID;
        p.description = clip(loan.Description.str());
        p.amount = a.ACTUALAMOUNT;
        p.principal = a.PRINCIPALAMOUNT;
        p.interest = a.ACTUALINTEREST;
        p.additional = a.ADDPRINCIPAL;
        p.date = a.Date;
        p.vendorId = loan.VENDORID;
        p.customerId = loan.CUSTOMERID;
        p.loanAccount = clip(loan.LoanAccount.str());
        p.interestAccount = clip(loan.InterestAccount.str());
        p.number = a.PAYMENTNUMBER;
        p.pointer = a.RECORDID;
        p.batch = loan.BATCHID;
        lists.payments.push_back(p);
        addDueMonth(lists.months, a.Date);
    }
    return lists;
}

// Comparing first days matches month and year together, so any day of the wanted month may be
// passed. A filter of 0 lets every batch through.
std::vector<BillablePayment> paymentsOfMonth(const BillingLists& lists, Date month, uint16_t batchFilter) {
    std::vector<BillablePayment> payments;
    for (const BillablePayment& p : lists.payments)
        if (firstDayOfMonth(p.date) == firstDayOfMonth(month) && (batchFilter == 0 || p.batch == batchFilter))
            payments.push_back(p);
    // The stable sort keeps file order among equal descriptions, so the payments of one loan do
    // not change places.
    std::stable_sort(payments.begin(), payments.end(),
                     [](const BillablePayment& a, const BillablePayment& b) { return a.description < b.description; });
    return payments;
}

// Loan number B-7734 and payment 5 give B-7734-005; a blank loan number gives Pmt005.
std::string invoiceNumber(const std::string& loanNumber, int payment, size_t width) {
    const std::string digits = paymentDigits(payment);
    const std::string loan = clip(loanNumber);
    return cutToChars(loan.empty() ? "Pmt" + digits : loan + "-" + digits, width);
}

// The payment number is not padded here, unlike in invoiceNumber. The loan's description is used
// only when the loan number is blank.
std::string invoiceDescription(const std::string& loanNumber, const std::string& loanDescription, int payment) {
    const std::string loan = clip(loanNumber);
    const std::string start = "Payment #" + std::to_string(payment) + ", ";
    return loan.empty() ? start + clip(loanDescription) : start + "Loan #" + loan;
}

Date invoiceDueDate(Date invoiceDate, uint8_t termsType, int termsDays) {
    // An empty date stays empty; adding terms to it would yield a meaningless early date.
    if (invoiceDate.day == 0) return Date();
    // With 30 days, an invoice of 10 March falls due on 9 April.
    if (termsType == 'N') return invoiceDate.day + termsDays;
    const YMD d = splitDate(invoiceDate);
    // With terms of 10, an invoice of 20 March falls due on 10 April. A December invoice passes
    // month 13, so this relies on makeDate carrying into the next year.
    return makeDate(d.month + 1, termsDays, d.year);
}

BillingOutcome billPayments(const BillingRequest& request, const std::vector<BillablePayment>& payments) {
    const bool payablesSide = request.side == BillingSide::Payables;
    BillingOutcome outcome;
    const Result r =
        UnitOfWork({&APINVBRecord::descriptor(), &APDETBRecord::descriptor(), &ARINVBRecord::descriptor(),
                    &ARDETBRecord::descriptor(), &GLAMORTRecord::descriptor(), &SYSTEMSRecord::descriptor()},
                   "Insert")
            .run([&]() -> Result {
                // Counts start from zero inside the unit, so they would not add up if the body
                // were run more than once.
                outcome = BillingOutcome{};
                LocalRecord<SYSTEMSRecord> company;
                company.file().setRecordOrder();
                const bool companyRead = company.file().tryNext() == 0;
                for (const BillablePayment& p : payments) {
                    // Compares the day of the month on the listed date, before the payment is read
                    // again.
                    if (request.onlyDay && dayOf(p.date) != request.day) continue;
                    LocalRecord<GLAMORTRecord> row;
                    bool lacksSetup = false;
                    const std::optional<Billing> b = readBilling(p, row, lacksSetup);
                    if (!b || !setUp(b->loan, request.side)) {
                        // A loan that is missing or incompletely set up is counted; a payment that
                        // is gone or already paid is not.
                        if (lacksSetup || b) ++outcome.lackingSetup;
                        continue;
                    }
                    uint32_t invoiceId = 0;
                    const Result written = payablesSide ? writePayablesInvoice(*b, request, company.rec, invoiceId)
                                                        : writeReceivablesInvoice(*b, request, company.rec, invoiceId);
                    // Returning the failure, rather than going on to the next payment, is what
                    // makes the unit fail as a whole.
                    if (written.failed()) return written;
                    (payablesSide ? row.rec.APInvoiceID : row.rec.ARInvoiceID) = invoiceId;
                    // This mark is what readBilling tests, so the same payment appearing twice in
                    // the list is billed only once. It is saved in the same unit as the invoice,
                    // so neither can stand without the other.
                    row.rec.PAID = 1;
                    if (Result saved = row.file().updated("Saving GLAmort"); saved.failed()) return saved;
                    ++outcome.created;
                }
                // Saved only when the counter can have moved, and only when the company record was
                // really read, since there is otherwise no record to update.
                if (!payablesSide && request.autoNumber && companyRead && outcome.created > 0)
                    return company.file().updated("Saving Systems");
                return {};
            });
    outcome.written = r.ok();
    // The invoices counted so far were not kept, so the count goes back to zero. Callers tell a
    // failed billing from one with nothing to bill by the written flag.
    if (!outcome.written) outcome.created = 0;
    return outcome;
}

BillingReport billingReport(BillingSide side, const BillingOutcome& outcome) {
    const bool payablesSide = side == BillingSide::Payables;
    BillingReport report;
    // Both flags are false for a mixed result: 3 created and 1 lacking set-up is neither a success
    // nor nothing.
    report.success = outcome.created > 0 && outcome.lackingSetup == 0;
    report.nothing = outcome.created == 0;
    if (payablesSide) {
        if (outcome.created > 0 && outcome.lackingSetup == 0)
            report.text =
                "A batch of Accounts Payable Invoices has been created |and is ready for Proof Listing and "
                "Posting through |the Accounts Payable Invoices menu option.";
        else if (outcome.created == 0 && outcome.lackingSetup == 0)
            report.text = "No Accounts Payable Invoices were created.";
        else if (outcome.created > 0)
            report.text =
                "A batch of Accounts Payable Invoices has been created |and is ready for Proof Listing and "
                "Posting through the Accounts Payable Invoices menu option.  Invoices |for one or more loan "
                "payments could not be created |due to insufficient setup information (each loan must |have a "
                "valid Vendor ID, Loan Account and Interest Account).";
        else
            report.text =
                "No Accounts Payable Invoices were created due to insufficient |setup information (each loan "
                "must have a valid Vendor ID, |Loan Account and Interest Account).";
        return report;
    }
    // The same four cases as for payables, told apart by whether invoices were created and whether
    // payments lacked set-up; the texts name the customer instead of the vendor.
    if (outcome.created > 0 && outcome.lackingSetup == 0)
        report.text =
            "A batch of Accounts Receivable Invoices has |been created and is ready for Proof Listing |and "
            "Posting through the Accounts Receivable |Invoices menu option.";
    else if (outcome.created == 0 && outcome.lackingSetup == 0)
        report.text = "No Accounts Receivable Invoices were created.";
    else if (outcome.created > 0)
        report.text =
            "A batch of Accounts Receivable Invoices has |been created and is ready for Proof Listing |and "
            "Posting through the Accounts Receivable |Invoices menu option.  Invoices for one or |more loan "
            "payments could not be created due |to insufficient setup information (each loan |must have a "
            "valid Customer ID, Loan Account |and Interest Account).";
    else
        report.text =
            "No Accounts Receivable Invoices were created |due to insufficient setup information (each |loan "
            "must have a valid Customer ID, Loan Account |and Interest Account).";
    return report;
}

}  // namespace qrv
