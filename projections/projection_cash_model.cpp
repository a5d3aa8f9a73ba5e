/*
 * Finds the ledger balances a projection opens with, then runs through its months to tell what is
 * earned or owed from what is received or paid. openingPosition supplies the receivables and
 * payables that monthlyCash settles first; an empty OpeningPosition leaves the projection's own
 * sales alone. Ledger balances are debit-positive, so payables change sign on the way.
 */
#include "projections/projection_cash_model.h"

namespace qrv {

namespace {

const Decimal* openingOf(const ProjectionLedger& ledger, const std::string& account) {
    auto it = ledger.openingBalances.find(account);
    return it == ledger.openingBalances.end() ? nullptr : &it->second;
}

Decimal percentOf(const Decimal& amount, int percent) { return cents(amount * Decimal(percent) / Decimal(100)); }

// Collections still to come: this month's, next month's and the month after's.
struct CollectionCarries {
    std::array<Decimal, 3> due{};
    // The remaining amounts move up one place, so what was due next month becomes due now.
    Decimal takeCurrent() {
        Decimal now = due[0];
        due = {due[1], due[2], Decimal()};
        return now;
    }
    // Runs after takeCurrent has shifted the array, so element 0 means the following month: credit
    // sales of 1,000 in month 1 at 50, 30 and 20 percent are collected as 500, 300 and 200 in
    // months 2, 3 and 4.
    void spread(const Decimal& credit, const std::array<int, 3>& percents) {
        for (size_t i = 0; i < 3; ++i)
            if (percents[i] != 0) due[i] = cents(due[i] + percentOf(credit, percents[i]));
    }
};

}  // namespace

OpeningPosition openingPosition(const ProjectionPlan& plan, const ProjectionLedger& ledger) {
    OpeningPosition out;
    const bool fromLedger = !plan.zeroOpening && plan.startPeriod > 0;
    for (const ProjectionLineItem& item : ledger.items) {
        if (!item.carriesAmounts) continue;
        if (item.incomeStatement) {
            if (!fromLedger) continue;
            for (const std::string& account : item.accounts)
                if (const Decimal* b = openingOf(ledger, account))
                    out.currentEarnings = cents(out.currentEarnings + *b);
            continue;
        }
        // The entry is made even when the projection starts from zero, because BuildBalanceSheetQ
        // looks each item up with at, which throws on a missing key.
        Decimal& balance = out.itemBalance[item.id];
        if (!fromLedger) continue;
        for (const std::string& account : item.accounts) {
            const Decimal* b = openingOf(ledger, account);
            if (!b) continue;
            if (account == ledger.quickExcludedAccount) out.quickExcluded = cents(out.quickExcluded + *b);
            if (account == ledger.retentionReceivableAccount)
                out.retentionReceivable = cents(out.retentionReceivable + *b);
            balance = cents(balance + *b);
            if (item.id == ledger.receivablesItem) {
                const std::array<int, 3> percents = {plan.collect30, plan.collect60, plan.collect90};
                for (size_t i = 0; i < 3; ++i)
                    out.receivablesDue[i] = cents(out.receivablesDue[i] + percentOf(*b, percents[i]));
            }
            // A payables balance is a credit: what is owed is its opposite.
            if (item.id == ledger.payablesItem) out.payablesDue = -*b;
        }
    }
    return out;
}

MonthlyCash monthlyCash(const ProjectionPlan& plan, const OpeningPosition& opening) {
    MonthlyCash out;
    CollectionCarries carries{opening.receivablesDue};
    Decimal purchasesDue = opening.payablesDue;
    std::vector<Decimal> expensesDue(plan.expenses.size());
    for (const ProjectionMonth& month : plan.months) {
        // The carries move one step for each row accepted here, not by month number, so the rows
        // need to come in month order.
        if (!projectionMonth(month.month)) continue;
        const size_t i = static_cast<size_t>(month.month - 1);
        out.cashSales[i] = month.amountCash;
        out.creditSales[i] = month.totalSales - month.amountCash;
        out.collections[i] = carries.takeCurrent();
        // Purchases and expenses are paid a month after they arise; the first month pays the
        // opening payables and no expenses.
        out.purchasesPaid[i] = purchasesDue;
        out.purchases[i] = month.totalCost;
        purchasesDue = month.totalCost;
        for (size_t e = 0; e < plan.expenses.size(); ++e) {
            out.expensesPaid[i] += expensesDue[e];
            expensesDue[e] = plan.expenses[e].amount[i];
            out.expenses[i] += plan.expenses[e].amount[i];
        }
        carries.spread(out.creditSales[i], {month.percent30, month.percent60, month.percent90});
    }
    return out;
}

}  // namespace qrv
