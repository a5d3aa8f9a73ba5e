/*
 * Reads, builds and rewrites the GLAMORT rows of a loan around the calculations of the loan
 * engine. The functions that change a schedule share one path: readSchedule loads the rows with
 * their record ids, paymentsOf reduces them to the engine's type, reamortize works on that list,
 * takeBack returns the results by position and writeBack saves the rows that differ.
 * CreatePaymentSchedule instead deletes the rows and inserts new ones. Reading and writing happen
 * inside the same UnitOfWork.
 */
#include "assets_loans/loan_schedule.h"

#include "runtime/records/local_record.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

// The one file the units of work here name; loan records are read but not written.
const RecordDesc* scheduleFile() { return &GLAMORTRecord::descriptor(); }

// Walks the loan's rows in payment order, handing each to `visit`.
template <class F>
void forEachRow(LocalRecord<GLAMORTRecord>& row, uint32_t loanId, F visit) {
    // Clears what the buffer held before, so that only the loan number is set when the walk is
    // positioned.
    row.file().clearBuffer();
    row.rec.LOANID = loanId;
    row.file().setAt("KEYLOANID");
    // `visit` works on the row in the buffer, which it may update or delete, and returns false to
    // end the walk early.
    while (row.file().tryNext() == 0 && row.rec.LOANID == loanId)
        if (!visit()) return;
}

// Writes the figures of `rows` (in payment order) over the loan's rows that differ from them.
Result writeBack(uint32_t loanId, const std::vector<StoredPayment>& rows) {
    // `rows` must keep the order readSchedule gave: the index only moves forward, so each row on
    // file is looked for from the last match onwards.
    LocalRecord<GLAMORTRecord> row;
    size_t i = 0;
    Result written;
    forEachRow(row, loanId, [&] {
        while (i < rows.size() && rows[i].recordId != row.rec.RECORDID) ++i;
        if (i == rows.size()) return true;
        GLAMORTRecord before = row.rec;
        putPayment(rows[i].payment, row.rec);
        // Only the actual figures, the additional principal and the paid mark decide whether a row
        // is written. A change to the scheduled figures alone would not be saved, so a new caller
        // that alters those must extend this test.
        if (row.rec.ACTUALPRINCIPAL == before.ACTUALPRINCIPAL && row.rec.ACTUALINTEREST == before.ACTUALINTEREST &&
            row.rec.ACTUALAMOUNT == before.ACTUALAMOUNT && row.rec.ACTUALLOANBALANCE == before.ACTUALLOANBALANCE &&
            row.rec.ADDPRINCIPAL == before.ADDPRINCIPAL && row.rec.PAID == before.PAID)
            return true;
        written = row.file().updated("Saving GLAmort");
        // A failed update ends the walk here, and `written` carries the failure to the unit of
        // work.
        return written.ok();
    });
    return written;
}

std::vector<LoanPayment> paymentsOf(const std::vector<StoredPayment>& stored) {
    std::vector<LoanPayment> payments;
    for (const StoredPayment& s : stored) payments.push_back(s.payment);
    return payments;
}

// Matches by position, so `payments` must have an entry for each stored row, in the same order.
// The record ids and invoice links in `stored` are left alone.
void takeBack(std::vector<StoredPayment>& stored, const std::vector<LoanPayment>& payments) {
    for (size_t i = 0; i < stored.size(); ++i) stored[i].payment = payments[i];
}

}  // namespace

// DUEDATE is the date of the first payment, not the end of the loan, and the monthly payment is
// taken as stored, not worked out from the rate and term.
LoanTerms loanTermsOf(const GLLOANRecord& loan) {
    return {.amount = loan.LOANAMOUNT,
            .annualRate = loan.INTERESTRATE,
            .term = loan.TERMINMONTHS,
            .monthlyPayment = loan.MONTHLYPAYMENT,
            .firstPaymentDate = loan.DUEDATE};
}

LoanPayment paymentOf(const GLAMORTRecord& r) {
    LoanPayment p;
    p.number = r.PAYMENTNUMBER;
    p.date = r.Date;
    p.principal = r.PRINCIPALAMOUNT;
    p.interest = r.INTERESTAMOUNT;
    p.payment = r.PAYMENTAMOUNT;
    p.balance = r.LOANBALANCE;
    p.actualPrincipal = r.ACTUALPRINCIPAL;
    p.actualInterest = r.ACTUALINTEREST;
    p.actualAmount = r.ACTUALAMOUNT;
    p.actualBalance = r.ACTUALLOANBALANCE;
    p.additionalPrincipal = r.ADDPRINCIPAL;
    // Any value but zero reads as paid; putPayment writes back 1 or 0.
    p.paid = r.PAID != 0;
    return p;
}

void putPayment(const LoanPayment& p, GLAMORTRecord& r) {
    r.PAYMENTNUMBER = static_cast<uint16_t>(p.number);
    r.Date = p.date;
    // Month and Year repeat the date in fields of their own and are set along with it so that the
    // three agree: 15 March 2024 gives 3 and 2024.
    r.Month = static_cast<uint8_t>(monthOf(p.date));
    r.Year = static_cast<uint16_t>(yearOf(p.date));
    r.PRINCIPALAMOUNT = p.principal;
    r.INTERESTAMOUNT = p.interest;
    r.PAYMENTAMOUNT = p.payment;
    r.LOANBALANCE = p.balance;
    r.ACTUALPRINCIPAL = p.actualPrincipal;
    r.ACTUALINTEREST = p.actualInterest;
    r.ACTUALAMOUNT = p.actualAmount;
    r.ACTUALLOANBALANCE = p.actualBalance;
    r.ADDPRINCIPAL = p.additionalPrincipal;
    r.PAID = p.paid ? 1 : 0;
}

std::vector<StoredPayment> readSchedule(uint32_t loanId) {
    std::vector<StoredPayment> rows;
    LocalRecord<GLAMORTRecord> row;
    forEachRow(row, loanId, [&] {
        rows.push_back({row.rec.RECORDID, paymentOf(row.rec), row.rec.APInvoiceID, row.rec.ARInvoiceID});
        // Returning true keeps the walk going to the loan's last row; a loan without rows gives an
        // empty list.
        return true;
    });
    return rows;
}

// The checks run in order and the first that fails is the one reported: a loan lacking both its
// origination date and its term is refused for the date. The interest rate is not tested, so a
// zero rate does not cause a refusal.
std::optional<ScheduleRefusal> scheduleRefusal(const GLLOANRecord& loan) {
    if (loan.LOANAMOUNT <= 0)
        return ScheduleRefusal{"Missing Loan Amount", "Please supply a Loan Amount.", "?GLLO:LOANAMOUNT"};
    if (loan.LOANDATE.day == 0)
        return ScheduleRefusal{"Missing Loan Date", "Please supply a Loan Origination Date.", "?GLLO:LOANDATE"};
    if (loan.DUEDATE.day == 0)
        return ScheduleRefusal{"Missing Payment Date", "Please supply a First Payment Date.", "?GLLO:DUEDATE"};
    if (loan.TERMINMONTHS == 0)
        return ScheduleRefusal{"Missing Loan Term", "Please supply a Loan Term.", "?GLLO:TERMINMONTHS"};
    if (loan.MONTHLYPAYMENT == 0)
        return ScheduleRefusal{"Missing Monthly Payment Amount", "Please supply a Monthly Payment Amount.",
                               "?GLLO:MONTHLYPAYMENT"};
    return std::nullopt;
}

bool CreatePaymentSchedule(const GLLOANRecord& loan) {
    return UnitOfWork({scheduleFile()}, "Insert")
        .run([&]() -> Result {
            LocalRecord<GLAMORTRecord> row;
            // Kept outside the lambda because forEachRow returns nothing; a failed delete stops
            // the walk and is picked up after it.
            Result removed;
            forEachRow(row, loan.LOANID, [&] {
                removed = row.file().deleted("Deleting GLAmort");
                return removed.ok();
            });
            // The old rows are deleted in the same unit as the inserts, so a failed insert does
            // not leave the loan with half a schedule.
            if (removed.failed()) return removed;
            for (const LoanPayment& p : paymentSchedule(loanTermsOf(loan))) {
                // The clear wipes the previous payment, its loan number and invoice links
                // included. The loan number must therefore be set again for each row, and the
                // links stay blank because putPayment does not touch them.
                row.file().clearBuffer();
                if (Result numbered = row.file().primed("Autoincrementing GLAmort"); numbered.failed()) return numbered;
                row.rec.LOANID = loan.LOANID;
                putPayment(p, row.rec);
                if (Result added = row.file().inserted("Inserting GLAmort"); added.failed()) return added;
            }
            return {};
        })
        .ok();
}

bool ReamortizeLoan(const GLLOANRecord& loan, int firstPayment, std::optional<Decimal> additional) {
    return UnitOfWork({scheduleFile()}, "Change")
        .run([&] {
            std::vector<StoredPayment> stored = readSchedule(loan.LOANID);
            std::vector<LoanPayment> payments = paymentsOf(stored);
            reamortize(loanTermsOf(loan), payments, firstPayment, additional);
            takeBack(stored, payments);
            // When no figure changes, no row is updated and the result is still a success, unlike
            // changeScheduledPayment, which reports false when the payment itself did not change.
            return writeBack(loan.LOANID, stored);
        })
        .ok();
}

bool changeScheduledPayment(const GLLOANRecord& loan, uint32_t recordId, const Decimal& additional,
                            const Decimal& total, bool paid) {
    return UnitOfWork({scheduleFile()}, "Change")
        .run([&] {
            std::vector<StoredPayment> stored = readSchedule(loan.LOANID);
            std::vector<LoanPayment> payments = paymentsOf(stored);
            // Stays false when the record id is not in this loan's schedule, or when changePayment
            // reports no change.
            bool changed = false;
            for (size_t i = 0; i < stored.size(); ++i)
                if (stored[i].recordId == recordId) changed = changePayment(payments[i], additional, total, paid);
            // Ends the unit without success, so the caller gets false although no write failed.
            if (!changed) return Result::told();  // nothing to write
            // The changed payment is settled in `payments` first, so that one writeBack saves both
            // it and its effect on the others.
            reamortize(loanTermsOf(loan), payments);
            takeBack(stored, payments);
            return writeBack(loan.LOANID, stored);
        })
        .ok();
}

bool changeDuePayment(uint32_t recordId, const Decimal& interest, const Decimal& additional, const Decimal& total) {
    return UnitOfWork({scheduleFile()}, "Change")
        .run([&] {
            LocalRecord<GLAMORTRecord> row;
            row.rec.RECORDID = recordId;
            LocalRecord<GLLOANRecord> loan;
            // The caller knows only the payment, so the loan is found through the payment's row.
            // If either is missing, the loan number stays or is reset to 0, which the test below
            // treats as nothing to write.
            if (row.file().tryFetch("KEYRECORDID") == 0) {
                loan.rec.LOANID = row.rec.LOANID;
                if (loan.file().tryFetch("KEYLOANID") != 0) loan.file().clearBuffer();
            }
            // The principal is compared as well: with interest 41.67 and total 500.00, a row whose
            // actual principal is not 458.33 counts as changed even if the other three figures
            // match.
            const bool unchanged =
                loan.rec.LOANID == 0 || (row.rec.ACTUALINTEREST == interest && row.rec.ADDPRINCIPAL == additional &&
                                         row.rec.ACTUALAMOUNT == total && row.rec.ACTUALPRINCIPAL == total - interest);
            if (unchanged) return Result::told();  // nothing to write
            std::vector<StoredPayment> stored = readSchedule(loan.rec.LOANID);
            std::vector<LoanPayment> payments = paymentsOf(stored);
            int number = 0;
            for (size_t i = 0; i < stored.size(); ++i)
                if (stored[i].recordId == recordId) {
                    LoanPayment& p = payments[i];
                    p.actualInterest = interest.rounded(2);
                    p.additionalPrincipal = additional.rounded(2);
                    p.actualAmount = total.rounded(2);
                    // Taken from the rounded figures, so that principal and interest add up to the
                    // amount to the cent: a total of 500.00 with interest 41.666 stores 41.67 and
                    // 458.33.
                    p.actualPrincipal = p.actualAmount - p.actualInterest;
                    number = p.number;
                }
            // Starts after the changed payment, so that the figures just entered are not
            // recalculated: a change to payment 5 re-amortises from payment 6.
            reamortize(loanTermsOf(loan.rec), payments, number + 1);
            takeBack(stored, payments);
            return writeBack(loan.rec.LOANID, stored);
        })
        .ok();
}

}  // namespace qrv
