#pragma once
// The arithmetic of a loan and of its payment schedule, in exact decimals and free of windows and
// records: the loan forms, the calculator, the billing and the schedule report work through it, and
// so may anything else that amortises debt.
//
// A schedule row carries two sets of figures: the scheduled ones, fixed when the schedule is made,
// and the actual ones, which start equal to them and then follow additional principal and the
// payments already paid or billed (re-amortisation).
//
// The monthly rate is the annual rate in percent divided by 1200. A row's interest is the balance
// before it times that rate, rounded to the cent (halves away from zero), worked out exactly.
//
// A new schedule pays the level payment every month but the last, which settles what is left: a
// payment larger than the loan needs takes the balance below zero (the interest of a month that
// starts below zero is negative) and leaves a negative last payment. Re-amortisation keeps what
// was paid: additional principal beyond what is left takes the balance below zero, and the next
// payment, the final one, is negative (the amount owed back).

#include <optional>
#include <vector>

#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace qrv {

struct LoanTerms {
    Decimal amount;  // the principal
    Decimal annualRate;  // in percent
    int term = 0;  // the number of monthly payments
    Decimal monthlyPayment;
    Date firstPaymentDate;
};

struct LoanPayment {
    int number = 0;  // 1 .. the term
    Date date;
    // scheduled
    Decimal principal, interest, payment, balance;
    // actual: additional principal included in the principal and the amount
    Decimal actualPrincipal, actualInterest, actualAmount, actualBalance;
    Decimal additionalPrincipal;
    bool paid = false;  // paid or billed: re-amortisation keeps its principal, interest and amount
};

// The level monthly payment that repays the principal at the rate over the term, rounded up to the
// next whole cent (a whole number of cents stays); with a zero rate the principal divided by the
// term. The term must not be 0.
Decimal CalcLoanPayment(const Decimal& principal, const Decimal& annualRate, int term);

// The principal that the monthly payment repays at the rate over the term, rounded to the cent.
// The rate and the term must not be 0.
Decimal CalcLoanAmount(const Decimal& payment, const Decimal& annualRate, int term);

// One month's interest on the balance, rounded to the cent.
Decimal monthlyInterest(const Decimal& balance, const Decimal& annualRate);

// A first payment date typed or picked: days 29 to 31 become the 28th of the month, so that every
// monthly payment date of the schedule exists.
Date firstPaymentDateRule(Date chosen);

// The date of payment `number`: the first payment's day, `number` - 1 months later.
Date paymentDate(Date firstPayment, int number);

// A new schedule: one row per payment, numbered from 1, the actual figures equal to the scheduled
// ones, nothing paid. Each row but the last pays the monthly payment; the last pays what is left
// with its interest and so absorbs the roundings (and any excess of the level payment).
std::vector<LoanPayment> paymentSchedule(const LoanTerms& loan);

// Works the actual figures out again, in payment order, from the loan's current amount, rate and
// monthly payment: a paid row, and a row numbered below `firstPayment`, keeps its figures and only
// takes the balance it leaves; with `additional`, every other row takes it as its additional
// principal (0 clears the row's own) before its figures are worked out. A row whose balance before
// is not above the monthly payment (below zero included) is the final payment and settles it. Rows
// after a balance of exactly zero are zero, their additional principal dropped.
void reamortize(const LoanTerms& loan, std::vector<LoanPayment>& rows, int firstPayment = 1,
                std::optional<Decimal> additional = std::nullopt);

// A payment changed by hand on a loan form: its additional principal, total and paid mark. Only a
// new additional principal or paid mark counts (false, the row untouched, otherwise); the actual
// amount becomes the total and the actual principal the total less the actual interest, so that
// the row's principal and interest always add up to its amount.
bool changePayment(LoanPayment& row, const Decimal& additional, const Decimal& total, bool paid);

// The totals of a schedule's scheduled and actual principal, interest and payment.
struct ScheduleTotals {
    Decimal principal, interest, payment;
    Decimal actualPrincipal, actualInterest, actualAmount;
};
ScheduleTotals scheduleTotals(const std::vector<LoanPayment>& rows);

}  // namespace qrv
