#include "assets_loans/loan_engine.h"

namespace qrv {

namespace {

constexpr int kWorkingScale = 18;
const Decimal kCent = Decimal::fromParts(1, 2);
// How far above a whole cent a worked-out payment may lie and still be that cent: the annuity is
// worked to 18 places, so a payment of exactly so many cents is never raised by a rounding of the
// last places.
const Decimal kRoundUpTolerance = Decimal::fromParts(1, 9);

Decimal monthlyRate(const Decimal& annualRate) { return Decimal::divide(annualRate, 1200, kWorkingScale); }

// x to the power n, each product kept to the working scale.
Decimal power(Decimal x, int n) {
    Decimal result = 1;
    while (n > 0) {
        if (n & 1) result = (result * x).rounded(kWorkingScale);
        n >>= 1;
        if (n > 0) x = (x * x).rounded(kWorkingScale);
    }
    return result;
}

// The present value of 1 due after `term` months at the monthly rate: (1 + r) to the power -term.
Decimal discountFactor(const Decimal& rate, int term) {
    return power(Decimal::divide(1, Decimal(1) + rate, kWorkingScale), term);
}

Decimal roundUpToCent(const Decimal& value) {
    Decimal cents = value.rounded(2);
    if (value - cents > kRoundUpTolerance) cents += kCent;
    return cents;
}

void zeroActuals(LoanPayment& row) {
    row.actualPrincipal = row.actualInterest = row.actualAmount = row.actualBalance = Decimal::fromParts(0, 2);
    row.additionalPrincipal = Decimal::fromParts(0, 2);
}

}  // namespace

Decimal CalcLoanPayment(const Decimal& principal, const Decimal& annualRate, int term) {
    if (term <= 0) return Decimal::fromParts(0, 2);
    const Decimal rate = monthlyRate(annualRate);
    const Decimal owed = Decimal(1) - discountFactor(rate, term);
    if (rate.isZero() || owed.isZero()) return roundUpToCent(Decimal::divide(principal, term, kWorkingScale));
    const Decimal perUnit = Decimal::divide(rate, owed, 16);
    return roundUpToCent((principal * perUnit).rounded(kWorkingScale));
}

Decimal CalcLoanAmount(const Decimal& payment, const Decimal& annualRate, int term) {
    const Decimal rate = monthlyRate(annualRate);
    if (term <= 0 || rate.isZero()) return Decimal::fromParts(0, 2);
    const Decimal perUnit = Decimal::divide(Decimal(1) - discountFactor(rate, term), rate, 16);
    return (payment * perUnit).rounded(2);
}

Decimal monthlyInterest(const Decimal& balance, const Decimal& annualRate) {
    return Decimal::divide(balance * annualRate, 1200, 2);
}

Date firstPaymentDateRule(Date chosen) {
    if (chosen.day == 0) return chosen;
    const YMD d = splitDate(chosen);
    return d.day > 28 ? makeDate(d.month, 28, d.year) : chosen;
}

Date paymentDate(Date firstPayment, int number) { return addMonths(firstPayment, number - 1); }

std::vector<LoanPayment> paymentSchedule(const LoanTerms& loan) {
    std::vector<LoanPayment> rows;
    Decimal balance = loan.amount.rounded(2);
    const Decimal payment = loan.monthlyPayment.rounded(2);
    for (int k = 1; k <= loan.term; ++k) {
        LoanPayment row;
        row.number = k;
        row.date = paymentDate(loan.firstPaymentDate, k);
        row.interest = monthlyInterest(balance, loan.annualRate);
        if (k < loan.term) {
            row.principal = payment - row.interest;
            row.payment = payment;
            balance -= row.principal;
        } else {  // the last payment settles what is left, whatever its size or sign
            row.principal = balance;
            row.payment = balance + row.interest;
            balance = Decimal::fromParts(0, 2);
        }
        row.balance = balance;
        row.actualPrincipal = row.principal;
        row.actualInterest = row.interest;
        row.actualAmount = row.payment;
        row.actualBalance = row.balance;
        row.additionalPrincipal = Decimal::fromParts(0, 2);
        rows.push_back(row);
    }
    return rows;
}

void reamortize(const LoanTerms& loan, std::vector<LoanPayment>& rows, int firstPayment,
                std::optional<Decimal> additional) {
    Decimal balance = loan.amount.rounded(2);
    const Decimal payment = loan.monthlyPayment.rounded(2);
    for (LoanPayment& row : rows) {
        if (row.paid || row.number < firstPayment) {
            balance -= row.actualPrincipal;
            row.actualBalance = balance;
            continue;
        }
        if (balance.isZero()) {  // repaid already
            zeroActuals(row);
            continue;
        }
        if (additional) row.additionalPrincipal = additional->rounded(2);
        row.actualInterest = monthlyInterest(balance, loan.annualRate);
        if (balance > payment) {  // the additional principal may take the balance below zero
            row.actualPrincipal = payment - row.actualInterest + row.additionalPrincipal;
            row.actualAmount = payment + row.additionalPrincipal;
            balance -= row.actualPrincipal;
        } else {  // the final payment: what is left with its interest, owed back when below zero
            row.actualPrincipal = balance;
            row.actualAmount = balance + row.actualInterest;
            balance = Decimal::fromParts(0, 2);
        }
        row.actualBalance = balance;
    }
}

bool changePayment(LoanPayment& row, const Decimal& additional, const Decimal& total, bool paid) {
    if (additional == row.additionalPrincipal && paid == row.paid) return false;
    row.additionalPrincipal = additional.rounded(2);
    row.actualAmount = total.rounded(2);
    row.paid = paid;
    row.actualPrincipal = row.actualAmount - row.actualInterest;
    return true;
}

ScheduleTotals scheduleTotals(const std::vector<LoanPayment>& rows) {
    ScheduleTotals t;
    for (Decimal* d : {&t.principal, &t.interest, &t.payment, &t.actualPrincipal, &t.actualInterest, &t.actualAmount})
        *d = Decimal::fromParts(0, 2);
    for (const LoanPayment& r : rows) {
        t.principal += r.principal;
        t.interest += r.interest;
        t.payment += r.payment;
        t.actualPrincipal += r.actualPrincipal;
        t.actualInterest += r.actualInterest;
        t.actualAmount += r.actualAmount;
    }
    return t;
}

}  // namespace qrv
