// The loan engine against figures worked out independently here: the level payment from the
// standard annuity formula in long double, rounded up to the cent, and every row of the schedule in
// whole cents (interest rounded half away from zero), for a table of loans; then re-amortisation
// after additional principal, a payoff, paid rows and a changed payment, and the hand-worked
// figures of the examples users quote.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assets_loans/loan_engine.h"

namespace {

using namespace qrv;

__extension__ typedef __int128 wide;

Decimal money(long long cents) { return Decimal::fromParts(cents, 2); }
Decimal dec(const char* text) { return Decimal::fromString(text); }
long long centsOf(const Decimal& d) { return static_cast<long long>(d.rounded(2).mantissa()); }

// Interest in cents: balance x rate (in ten-thousandths of a percent) / 1200, halves away from zero.
long long interestCents(long long balance, long long rate4) {
    const wide num = static_cast<wide>(balance) * rate4, den = 1200 * 10000LL;
    const wide q = num / den, r = num % den;
    const wide twice = (r < 0 ? -r : r) * 2;
    return static_cast<long long>(twice >= den ? q + (num < 0 ? -1 : 1) : q);
}

long long annuityPaymentCents(long long principal, long long rate4, int term) {
    if (rate4 == 0) return (principal + term - 1) / term;
    const long double r = static_cast<long double>(rate4) / 10000.0L / 1200.0L;
    const long double exact = principal / 100.0L * r / (1.0L - std::pow(1.0L + r, -static_cast<long double>(term)));
    return static_cast<long long>(std::ceil(exact * 100.0L - 1e-6L));
}

struct Row {
    long long principal, interest, payment, balance;
};

// The scheduled rows, worked in whole cents: every payment but the last is the level payment.
std::vector<Row> scheduleInCents(long long principal, long long rate4, int term, long long payment) {
    std::vector<Row> rows;
    long long b = principal;
    for (int k = 1; k <= term; ++k) {
        const long long i = interestCents(b, rate4);
        if (k < term) {
            rows.push_back({payment - i, i, payment, b - (payment - i)});
            b -= payment - i;
        } else {
            rows.push_back({b, i, b + i, 0});
        }
    }
    return rows;
}

struct LoanCase {
    const char* name;
    long long principal;  // cents
    long long rate4;  // percent x 10000
    int term;
};

const LoanCase kLoans[] = {
    {"a truck note of 12,000.00 at 6% over a year", 1200000, 60000, 12},
    {"10,000.00 at 12% over a year", 1000000, 120000, 12},
    {"a mortgage of 250,000.00 at 6.5% over 30 years", 25000000, 65000, 360},
    {"an odd rate of 7.125% over 5 years", 4321099, 71250, 60},
    {"a rate of 8.3333% over 7 months", 99999, 83333, 7},
    {"a term of one month", 500000, 90000, 1},
    {"no interest: 1,000.00 over 3 months", 100000, 0, 3},
    {"no interest over 7 months", 123456, 0, 7},
    {"an equipment loan of 1,250,000.00 at 4.75% over 84 months", 125000000, 47500, 84},
};

TEST(LoanEngineTest, SchedulesAgreeWithTheAnnuityFormulaRowByRowToTheCent) {
    for (const LoanCase& c : kLoans) {
        SCOPED_TRACE(c.name);
        const Decimal rate = Decimal::fromParts(c.rate4, 4);
        const long long payment = annuityPaymentCents(c.principal, c.rate4, c.term);
        ASSERT_EQ(centsOf(CalcLoanPayment(money(c.principal), rate, c.term)), payment);
        const std::vector<Row> expected = scheduleInCents(c.principal, c.rate4, c.term, payment);
        const std::vector<LoanPayment> rows = paymentSchedule({.amount = money(c.principal),
                                                               .annualRate = rate,
                                                               .term = c.term,
                                                               .monthlyPayment = money(payment),
                                                               .firstPaymentDate = makeDate(1, 15, 2024)});
        ASSERT_EQ(rows.size(), expected.size());
        long long principalTotal = 0;
        for (size_t k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE("payment " + std::to_string(k + 1));
            EXPECT_EQ(rows[k].number, static_cast<int>(k + 1));
            EXPECT_EQ(centsOf(rows[k].principal), expected[k].principal);
            EXPECT_EQ(centsOf(rows[k].interest), expected[k].interest);
            EXPECT_EQ(centsOf(rows[k].payment), expected[k].payment);
            EXPECT_EQ(centsOf(rows[k].balance), expected[k].balance);
            EXPECT_EQ(rows[k].actualAmount, rows[k].payment);
            EXPECT_EQ(rows[k].actualBalance, rows[k].balance);
            EXPECT_FALSE(rows[k].paid);
            principalTotal += centsOf(rows[k].principal);
        }
        EXPECT_EQ(principalTotal, c.principal);  // the last payment absorbs every rounding
    }
}

TEST(LoanEngineTest, TheFiguresUsersQuote) {
    EXPECT_EQ(CalcLoanPayment(dec("12000.00"), dec("6"), 12), dec("1032.80"));
    EXPECT_EQ(CalcLoanPayment(dec("10000.00"), dec("12"), 12), dec("888.49"));
    EXPECT_EQ(CalcLoanAmount(dec("888.49"), dec("12"), 12), dec("10000.02"));
    EXPECT_EQ(CalcLoanPayment(dec("1000.00"), dec("0"), 3), dec("333.34"));
    EXPECT_EQ(CalcLoanPayment(dec("1200.00"), dec("0"), 12), dec("100.00"));
    // A payment of exactly so many cents is not raised by a cent.
    EXPECT_EQ(CalcLoanPayment(dec("100.00"), dec("6"), 1), dec("100.50"));

    const std::vector<LoanPayment> rows =
        paymentSchedule({dec("12000.00"), dec("6"), 12, dec("1032.80"), makeDate(1, 15, 2024)});
    EXPECT_EQ(rows[0].interest, dec("60.00"));
    EXPECT_EQ(rows[0].principal, dec("972.80"));
    EXPECT_EQ(rows[0].balance, dec("11027.20"));
    EXPECT_EQ(rows[11].interest, dec("5.14"));
    EXPECT_EQ(rows[11].principal, dec("1027.64"));
    EXPECT_EQ(rows[11].payment, dec("1032.78"));

    const std::vector<LoanPayment> free =
        paymentSchedule({dec("1000.00"), dec("0"), 3, dec("333.34"), makeDate(1, 15, 2024)});
    EXPECT_EQ(free[2].payment, dec("333.32"));
    EXPECT_EQ(free[1].interest, dec("0.00"));
}

TEST(LoanEngineTest, PaymentDatesKeepTheDayAndRunIntoTheNextYear) {
    EXPECT_EQ(firstPaymentDateRule(makeDate(1, 31, 2024)), makeDate(1, 28, 2024));
    EXPECT_EQ(firstPaymentDateRule(makeDate(3, 29, 2024)), makeDate(3, 28, 2024));
    EXPECT_EQ(firstPaymentDateRule(makeDate(3, 28, 2024)), makeDate(3, 28, 2024));
    EXPECT_EQ(firstPaymentDateRule(Date()), Date());
    const std::vector<LoanPayment> rows =
        paymentSchedule({dec("3000.00"), dec("5"), 14, dec("220.00"), makeDate(11, 28, 2024)});
    EXPECT_EQ(rows[0].date, makeDate(11, 28, 2024));
    EXPECT_EQ(rows[1].date, makeDate(12, 28, 2024));
    EXPECT_EQ(rows[2].date, makeDate(1, 28, 2025));
    EXPECT_EQ(rows[13].date, makeDate(12, 28, 2025));
}

// A payment far larger than the loan needs takes the balance below zero: the interest of a month
// that starts below zero is negative, and the last payment, negative too, brings it back to 0.
TEST(LoanEngineTest, AnOversizedPaymentTakesTheBalanceBelowZeroAndTheLastPaymentBringsItBack) {
    const std::vector<LoanPayment> rows =
        paymentSchedule({dec("1000.00"), dec("12"), 6, dec("600.00"), makeDate(1, 1, 2024)});
    ASSERT_EQ(rows.size(), 6u);
    const struct {
        const char *interest, *principal, *payment, *balance;
    } expected[] = {{"10.00", "590.00", "600.00", "410.00"},    {"4.10", "595.90", "600.00", "-185.90"},
                    {"-1.86", "601.86", "600.00", "-787.76"},   {"-7.88", "607.88", "600.00", "-1395.64"},
                    {"-13.96", "613.96", "600.00", "-2009.60"}, {"-20.10", "-2009.60", "-2029.70", "0"}};
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(rows[k].interest, dec(expected[k].interest));
        EXPECT_EQ(rows[k].principal, dec(expected[k].principal));
        EXPECT_EQ(rows[k].payment, dec(expected[k].payment));
        EXPECT_EQ(rows[k].balance, dec(expected[k].balance));
        EXPECT_EQ(rows[k].actualAmount, rows[k].payment);
    }
    // A payment smaller than the interest lets the balance grow, and the last row repays it all.
    const std::vector<LoanPayment> small =
        paymentSchedule({dec("1000.00"), dec("12"), 3, dec("5.00"), makeDate(1, 1, 2024)});
    EXPECT_EQ(small[0].balance, dec("1005.00"));
    EXPECT_EQ(small[2].principal, dec("1010.05"));
}

LoanTerms truckNote() { return {dec("12000.00"), dec("6"), 12, dec("1032.80"), makeDate(1, 15, 2024)}; }

// Re-amortisation worked in cents: rows before `first` and paid rows keep their principal.
std::vector<long long> balancesInCents(const std::vector<LoanPayment>& rows) {
    std::vector<long long> b;
    for (const LoanPayment& r : rows) b.push_back(centsOf(r.actualBalance));
    return b;
}

TEST(LoanEngineTest, AdditionalPrincipalReamortisesTheRemainingPaymentsAndPaysTheLoanOffEarly) {
    const LoanTerms loan = truckNote();
    std::vector<LoanPayment> rows = paymentSchedule(loan);
    reamortize(loan, rows, 5, dec("1000.00"));
    // Payments 1 to 4 keep their figures; from 5 on each pays 1,000.00 more principal.
    long long b = 1200000;
    for (int k = 0; k < 4; ++k) b -= centsOf(rows[k].actualPrincipal);
    EXPECT_EQ(centsOf(rows[3].actualBalance), b);
    EXPECT_EQ(rows[3].additionalPrincipal, dec("0"));
    int k = 4;
    for (; b != 0; ++k) {
        ASSERT_LT(k, 12);
        const long long i = interestCents(b, 60000);
        EXPECT_EQ(centsOf(rows[k].actualInterest), i);
        if (b > 103280) {  // the whole payment and the additional principal, whatever is left
            EXPECT_EQ(centsOf(rows[k].actualAmount), 203280);
            b -= 103280 - i + 100000;
        } else {
            EXPECT_EQ(centsOf(rows[k].actualAmount), b + i);  // the final payment settles what is left
            b = 0;
        }
        EXPECT_EQ(centsOf(rows[k].actualBalance), b);
    }
    EXPECT_EQ(k, 9);  // paid off with payment 9
    for (; k < 12; ++k) {
        EXPECT_EQ(rows[k].actualAmount, dec("0"));
        EXPECT_EQ(rows[k].additionalPrincipal, dec("0"));
        EXPECT_EQ(rows[k].actualBalance, dec("0"));
    }
    for (const LoanPayment& r : rows) EXPECT_EQ(r.actualAmount, r.actualPrincipal + r.actualInterest);
    // The scheduled figures never move.
    EXPECT_EQ(rows[8].payment, dec("1032.80"));

    // No additional principal on the same rows puts the schedule back as it was made.
    reamortize(loan, rows, 1, dec("0"));
    const std::vector<LoanPayment> fresh = paymentSchedule(loan);
    EXPECT_EQ(balancesInCents(rows), balancesInCents(fresh));
}

// Additional principal beyond what is left is kept as paid: the balance goes below zero and the
// next payment, the final one, pays the excess back with the interest on it.
TEST(LoanEngineTest, AdditionalPrincipalBeyondTheBalanceIsKeptAndTheNextPaymentOwesItBack) {
    const LoanTerms loan = truckNote();
    std::vector<LoanPayment> rows = paymentSchedule(loan);
    ASSERT_TRUE(changePayment(rows[10], dec("5000.00"), dec("6032.80"), false));
    reamortize(loan, rows);
    EXPECT_EQ(rows[9].actualBalance, dec("2050.19"));
    EXPECT_EQ(rows[10].additionalPrincipal, dec("5000.00"));
    EXPECT_EQ(rows[10].actualInterest, dec("10.25"));
    EXPECT_EQ(rows[10].actualPrincipal, dec("6022.55"));
    EXPECT_EQ(rows[10].actualAmount, dec("6032.80"));
    EXPECT_EQ(rows[10].actualBalance, dec("-3972.36"));
    EXPECT_EQ(rows[11].actualInterest, dec("-19.86"));
    EXPECT_EQ(rows[11].actualPrincipal, dec("-3972.36"));
    EXPECT_EQ(rows[11].actualAmount, dec("-3992.22"));
    EXPECT_EQ(rows[11].actualBalance, dec("0"));
    const ScheduleTotals t = scheduleTotals(rows);
    EXPECT_EQ(t.actualPrincipal, dec("12000.00"));

    // Paid past the loan in one payment of three: the next owes it back, the one after is zero.
    LoanTerms shortLoan = loan;
    shortLoan.term = 3;
    std::vector<LoanPayment> three = paymentSchedule(shortLoan);
    reamortize(shortLoan, three, 1, dec("20000.00"));
    EXPECT_EQ(three[0].actualAmount, dec("21032.80"));
    EXPECT_EQ(three[0].actualBalance, dec("-8972.80"));
    EXPECT_EQ(three[1].actualAmount, dec("-9017.66"));  // -8,972.80 and its interest of -44.86
    EXPECT_EQ(three[1].additionalPrincipal, dec("20000.00"));  // kept on the row, not added to its payment
    EXPECT_EQ(three[1].actualBalance, dec("0"));
    EXPECT_EQ(three[2].actualAmount, dec("0"));
    EXPECT_EQ(three[2].additionalPrincipal, dec("0"));
}

TEST(LoanEngineTest, PaidRowsKeepTheirFiguresAndOnlyTheirBalancesFollow) {
    const LoanTerms loan = truckNote();
    std::vector<LoanPayment> rows = paymentSchedule(loan);
    for (LoanPayment& r : rows) r.paid = true;
    rows[0].actualPrincipal = dec("1972.80");  // paid with 1,000.00 more
    rows[0].actualAmount = dec("2032.80");
    reamortize(loan, rows);
    EXPECT_EQ(rows[0].actualBalance, dec("10027.20"));
    EXPECT_EQ(rows[1].actualPrincipal, rows[1].principal);
    EXPECT_EQ(rows[1].actualBalance, dec("10027.20") - rows[1].principal);
    EXPECT_EQ(rows[11].actualAmount, dec("1032.78"));
    EXPECT_EQ(rows[11].actualBalance, dec("-1000.00"));
}

TEST(LoanEngineTest, AChangedPaymentKeepsItsAmountsAndTheLaterPaymentsFollowIt) {
    const LoanTerms loan = truckNote();
    std::vector<LoanPayment> rows = paymentSchedule(loan);
    // Nothing but a new interest figure is no change.
    EXPECT_FALSE(changePayment(rows[2], rows[2].additionalPrincipal, rows[2].actualAmount, false));
    // Payment 3 paid with 200.00 more.
    ASSERT_TRUE(changePayment(rows[2], dec("200.00"), dec("1232.80"), true));
    reamortize(loan, rows);
    EXPECT_EQ(rows[2].actualAmount, dec("1232.80"));
    EXPECT_EQ(rows[2].actualPrincipal, dec("1232.80") - rows[2].actualInterest);
    const Decimal after3 = rows[1].actualBalance - rows[2].actualPrincipal;
    EXPECT_EQ(rows[2].actualBalance, after3);
    EXPECT_EQ(rows[3].actualInterest, monthlyInterest(after3, dec("6")));
    // The final payment shrinks by the extra principal and its interest saved.
    EXPECT_LT(rows[11].actualAmount, rows[11].payment - dec("190.00"));
    EXPECT_EQ(rows[11].actualBalance, dec("0"));

    // Marking the final payment paid keeps its principal at the balance it pays.
    std::vector<LoanPayment> plain = paymentSchedule(loan);
    ASSERT_TRUE(changePayment(plain[11], dec("0"), plain[11].actualAmount, true));
    reamortize(loan, plain);
    EXPECT_EQ(plain[11].actualPrincipal, dec("1027.64"));
    EXPECT_EQ(plain[11].actualBalance, dec("0"));
}

TEST(LoanEngineTest, ANewRateReachesOnlyTheActualFigures) {
    LoanTerms loan = truckNote();
    std::vector<LoanPayment> rows = paymentSchedule(loan);
    loan.annualRate = dec("9");
    reamortize(loan, rows);
    EXPECT_EQ(rows[0].actualInterest, dec("90.00"));
    EXPECT_EQ(rows[0].interest, dec("60.00"));
    // The level payment no longer suffices: the last row keeps a balance.
    EXPECT_GT(rows[11].actualBalance, dec("0"));
    const ScheduleTotals t = scheduleTotals(rows);
    EXPECT_EQ(t.principal, dec("12000.00"));
    EXPECT_EQ(t.actualPrincipal + rows[11].actualBalance, dec("12000.00"));
}

}  // namespace
