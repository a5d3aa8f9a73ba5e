#include "projections/new_debt_schedule.h"

#include <set>

#include "assets_loans/loan_engine.h"

namespace qrv {

DebtSchedule newDebtSchedule(const ProjectionPlan& plan) {
    std::set<int> months;
    for (const ProjectionMonth& m : plan.months) months.insert(m.month);
    return [months = std::move(months)](const DiscretionaryItem& debt) {
        std::vector<DebtRepayment> out;
        if (debt.term <= 0 || !months.contains(debt.month)) return out;
        const Decimal payment = CalcLoanPayment(cents(debt.amount), debt.rate, debt.term);
        Decimal balance = cents(debt.amount);
        // The month whose balance is not above the payment pays that balance, without interest, and
        // ends the debt, whatever its interest would have been.
        for (int month = debt.month + 1; balance > Decimal(); ++month) {
            if (balance <= payment) {
                out.push_back({month, balance, cents(Decimal())});
                break;
            }
            const Decimal interest = monthlyInterest(balance, debt.rate);
            out.push_back({month, payment - interest, interest});
            balance -= payment - interest;
        }
        return out;
    };
}

}  // namespace qrv
