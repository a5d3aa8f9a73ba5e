#include "projections/new_debt_schedule.h"

#include <map>

#include "assets_loans/loan_engine.h"

namespace qrv {

DebtSchedule newDebtSchedule(const ProjectionPlan& plan) {
    std::map<int, Date> dates;
    for (const ProjectionMonth& m : plan.months) dates[m.month] = m.date;
    return [dates = std::move(dates)](const DiscretionaryItem& debt) {
        std::vector<DebtRepayment> out;
        const auto taken = dates.find(debt.month);
        if (debt.term <= 0 || taken == dates.end()) return out;
        LoanTerms loan;
        loan.amount = cents(debt.amount);
        loan.annualRate = debt.rate;
        loan.term = debt.term;
        loan.monthlyPayment = CalcLoanPayment(loan.amount, loan.annualRate, loan.term);
        loan.firstPaymentDate = paymentDate(taken->second, 2);
        for (const LoanPayment& p : paymentSchedule(loan))
            out.push_back({debt.month + p.number, p.principal, p.interest});
        return out;
    };
}

}  // namespace qrv
