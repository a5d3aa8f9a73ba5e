// The sales each department's percents are taken against: the sales accounts of the format's
// account lines, by the line item's department ("nodep" without departments), and "CON" for them
// all; a consolidated statement's, every gathered sales account. Sales are credits: the actual
// figures are turned positive, the budgets keep their sign.
#include "statements/statement_engine_state.h"

namespace qrv {

namespace {

// The growth of an account's balance from the end of the period before `from` to the end of `to`;
// nothing when either balance row is missing.
Decimal balanceGrowth(const StatementSource& source, const std::string& account, int from, int to) {
    const PeriodFigures* atTo = source.figures(account, to);
    const PeriodFigures* before = source.figures(account, from - 1);
    return atTo && before ? atTo->running - before->running : Decimal();
}

}  // namespace

// The gathered companies' sales: every sales account gathered, whether or not the format names it.
void StatementEngine::Impl::workOutConsolidatedSales() {
    SalesFigures s;
    for (const StatementAccount& a : source.accounts()) {
        if (a.type != AccountType::Sales) continue;
        if (const PeriodFigures* atTo = source.figures(a.number, options.fpTo)) s.year += atTo->running;
        s.period += balanceGrowth(source, a.number, options.fpFrom, options.fpTo);
        if (options.compare) {
            if (const PeriodFigures* f = source.figures(a.number, options.compareFrom)) s.year2 += f->running;
            s.period2 += balanceGrowth(source, a.number, options.compareFrom, options.compareFrom);
        }
    }
    for (Decimal* actual : {&s.year, &s.period, &s.year2, &s.period2}) *actual = -*actual;
    sales[kNoDepartment] = s;
}

void StatementEngine::Impl::workOutSales() {
    sales.clear();
    if (options.multiCompany) return workOutConsolidatedSales();
    SalesFigures all;
    for (const StatementLineItem& item : format.items()) {
        if (!item.accountLine()) continue;
        if (company.useDepartments && item.department.empty()) continue;
        const std::string key = company.useDepartments ? item.department : std::string(kNoDepartment);
        if (key == kConsolidation) continue;
        for (const std::string& account : item.accounts) {
            const StatementAccount* a = source.account(account);
            if (!a || a->type != AccountType::Sales) continue;
            const PeriodFigures* atTo = source.figures(account, options.fpTo);
            if (!atTo) continue;
            SalesFigures& s = sales[key];
            const Decimal cut = cutOffOf(account);
            s.year += atTo->running - cut;
            // The period's sales are the balance's growth since the period before From; an account
            // without a balance row for that period adds nothing.
            if (const PeriodFigures* before = source.figures(account, options.fpFrom - 1))
                s.period += atTo->running - cut - before->running;
            s.budgetPeriod += source.budget(account, options.fpFrom, options.fpTo);
            if (options.compare) {
                s.year2 += source.endingBalances(account, options.compareFrom, options.compareTo);
                s.period2 += source.activity(account, options.compareFrom, options.compareTo);
            }
        }
    }
    for (auto& [key, s] : sales) {
        all.year += s.year;
        all.period += s.period;
        all.year2 += s.year2;
        all.period2 += s.period2;
        all.budgetPeriod += s.budgetPeriod;
        for (Decimal* actual : {&s.year, &s.period, &s.year2, &s.period2}) *actual = -*actual;
    }
    for (Decimal* actual : {&all.year, &all.period, &all.year2, &all.period2}) *actual = -*actual;
    SalesFigures& con = sales[kConsolidation];
    con.year += all.year;
    con.period += all.period;
    con.year2 += all.year2;
    con.period2 += all.period2;
    con.budgetPeriod += all.budgetPeriod;
}

// The budgeted sales of the year, by each sales account's own department.
void StatementEngine::Impl::workOutBudgetedYearSales() {
    Decimal all;
    for (const StatementLineItem& item : format.items()) {
        if (!item.accountLine()) continue;
        for (const std::string& account : item.accounts) {
            const StatementAccount* a = source.account(account);
            if (!a || a->type != AccountType::Sales) continue;
            if (company.useDepartments && a->department.empty()) continue;
            const std::string key = company.useDepartments ? a->department : std::string(kNoDepartment);
            if (key == kConsolidation) continue;
            const Decimal b = source.budget(account, options.ytdBudgetFrom, options.ytdBudgetTo);
            sales[key].budgetYear += b;
            all += b;
        }
    }
    sales[kConsolidation].budgetYear += all;
}

const SalesFigures* StatementEngine::Impl::salesOf(const std::string& department) const {
    const auto at = sales.find(department);
    return at == sales.end() ? nullptr : &at->second;
}

}  // namespace qrv
